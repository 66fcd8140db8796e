// FMMSG.DAT and FMMSG.INX of the sample board.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/records/version_mark.h"
#include "tools/fmsample.h"

namespace fm {

namespace {

// Subjects drawn uniformly for the 45-column subject area of door1.
const char* const kSubjects[] = {
    "Is the Ranger still for sale?", "Re: Amiga 500 with 1MB",
    "Would you take $50 for it?",    "Paid ad waiting for approval",
    "Trade for a 2400 baud modem?",  "Thanks, picked it up today",
    "Can you hold it until Friday?", "Do you still have the manuals?",
    "Meet at the hamfest Saturday?", "Price on the oak table?",
};

// The door's bytes: a subject and a date before the message number, the
// text after it, the board of origin after the export flag.
template <size_t N>
void PutText(std::array<uint8_t, N>& bytes, size_t offset, size_t width, std::string_view text) {
  // Copies `text` into `width` bytes starting at `offset`, cutting what does not fit and filling
  // the rest with blanks. offset + width must not exceed N.
  for (size_t i = 0; i < width; ++i)
    bytes[offset + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
}

// Statuses that required messages receive; kRandom keeps the random mix.
enum class Case {
  kRandom,
  kLive,
  kDeletedOne,
  kDeletedTwo,
  kExported,
  kExportZeroByte,
  kExportSmallY,
  kNonWholeNumber,
  kDuplicate
};
// Spread through the file as the ads are, so 100 messages put these at 1, 13, 26, 38, 51, 63, 76
// and 88.
constexpr Case kRequired[] = {Case::kLive,           Case::kDeletedOne,     Case::kDeletedTwo,
                              Case::kExported,       Case::kExportZeroByte, Case::kExportSmallY,
                              Case::kNonWholeNumber, Case::kDuplicate};
constexpr int kRequiredCount = sizeof kRequired / sizeof kRequired[0];

}  // namespace

// Builds each message field by field from the single "messages" stream, lets a required case
// override its status, then writes record n and its index record.
void WriteSampleMessages(const SampleOptions& options) {
  SampleRandom random(options.seed, "messages");
  std::vector<Case> plan(options.messages + 1, Case::kRandom);
  int required = std::min(options.messages, kRequiredCount);
  for (int j = 0; j < required; ++j) {
    int position =
        options.messages >= kRequiredCount ? 1 + j * options.messages / kRequiredCount : j + 1;
    plan[position] = kRequired[j];
  }
  // Numbers of original messages, whole and fractional alike.
  std::vector<double> numbers;

  RecordFile data(kMessageDataFile, kMessageRecordSize, Share::kPlain, RecordFile::Start::kEmpty);
  RecordFile index(kMessageIndexFile, kMessageIndexRecordSize, Share::kPlain,
                   RecordFile::Start::kEmpty);
  for (int n = 1; n <= options.messages; ++n) {
    Case c = plan[n];
    MessageRecord message;
    // 60 messages in 100 come from this board.
    int board = random.Percent(60) ? 0 : random.Between(1, kSampleBoardCount - 1);
    // One sender in ten is SYSOP; a caller name is drawn only for the others.
    SetText(message.field_a, random.Percent(10) ? "SYSOP" : SampleCallerName(random));
    SetText(message.field_b, SampleCallerName(random));
    PutText(message.door1, 0, 45, random.Pick(kSubjects));
    // A date from 0 to 90 days back, in the 10 columns right after the subject.
    PutText(message.door1, 45, 10, PaddedDate(AddDays(options.today, -random.Between(0, 90))));
    std::vector<std::string> lines = SampleTextLines(random, random.Between(1, 8), 75, 15);
    // All 15 rows of 75 columns are written, and rows after the last line of text are blank.
    for (size_t k = 0; k < 15; ++k)
      PutText(message.door2, 75 * k, 75, k < lines.size() ? lines[k] : "");
    PutText(message.door3, 0, 35, kSampleBoards[board]);
    message.door4.fill(' ');
    SetText(message.version, kVersionMark);

    // A duplicate copies only the number, while the rest of the message is freshly drawn. The
    // first message becomes an original because numbers is still empty.
    bool duplicate = (c == Case::kDuplicate || (c == Case::kRandom && random.Percent(2)));
    if (duplicate && !numbers.empty()) {
      message.number = numbers[random.Below(static_cast<int>(numbers.size()))];
    } else {
      message.number = board * 100000.0 + 1000 + n;
      if (c == Case::kNonWholeNumber || random.Percent(5)) message.number += 0.5;
      numbers.push_back(message.number);
    }

    // Deleted out of 100: 8 are 1 and 2 are 2. The export flag then goes 45 'Y', 43 blank, 7 zero
    // byte and 5 'y'.
    int roll = random.Below(100);
    message.deleted = roll < 8 ? 1 : roll < 10 ? 2 : 0;
    roll = random.Below(100);
    message.export_flag = roll < 45 ? 'Y' : roll < 88 ? ' ' : roll < 95 ? '\0' : 'y';
    // Required cases override the draws. kDeletedOne and kDeletedTwo keep the drawn export flag,
    // and kNonWholeNumber and kDuplicate act only through the number above.
    switch (c) {
      case Case::kLive:
        message.deleted = 0;
        message.export_flag = ' ';
        break;
      case Case::kDeletedOne: message.deleted = 1; break;
      case Case::kDeletedTwo: message.deleted = 2; break;
      case Case::kExported:
        message.deleted = 0;
        message.export_flag = 'Y';
        break;
      case Case::kExportZeroByte:
        message.deleted = 0;
        message.export_flag = '\0';
        break;
      case Case::kExportSmallY:
        message.deleted = 0;
        message.export_flag = 'y';
        break;
      default: break;
    }

    WriteMessage(data, n, message);
    WriteMessageIndex(index, n,
                      MakeMessageIndex(message, static_cast<int16_t>(n), message.deleted));
  }
  data.Close();
  index.Close();
}

}  // namespace fm
