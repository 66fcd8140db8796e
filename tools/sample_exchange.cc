/*
 * Generates the exchange files other boards would send this board: .AXP ad files and .MXP message
 * files as record files, plus the category list FMEXPORT.CAT. Each incoming record gets its
 * content from the sample generators, a number from IncomingNumber, export flag 'Y' and
 * kVersionMark. WriteSampleExchange writes a fixed set with repeats, old version marks and an
 * empty file. WriteExchangeLoad writes many files for the benchmark. Both copy records out of the
 * board's own ad and message databases through StoredAds and StoredMessages, so those databases
 * must already be written.
 */
#include "tools/sample_exchange.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/files/files.h"
#include "common/records/version_mark.h"

namespace fm {

namespace {

// Subjects for incoming messages. PutText puts them in the first 45 columns of door1.
const char* const kSubjects[] = {
    "Still have the Commodore 64?", "Re: Oak roll-top desk",    "Will you ship to Ohio?",
    "Trade for a 9600 baud modem?", "Is the price firm?",       "Sold, please remove it",
    "Got your ad from our board",   "Any more of those disks?",
};

// Writes `text` into `width` bytes starting at `offset`, blank-padding a short text and cutting a
// long one. offset + width must not exceed N.
template <size_t N>
void PutText(std::array<uint8_t, N>& bytes, size_t offset, size_t width, std::string_view text) {
  for (size_t i = 0; i < width; ++i)
    bytes[offset + i] = i < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
}

// Board 2, serial 7 gives 250007. Serials below 50000 stay inside the board's own block of 100000.
double IncomingNumber(int board, int serial) { return board * 100000.0 + 50000 + serial; }

// The name another board's export gives its files: 6 characters of the
// board's name and a suffix.
std::string ExchangeName(int board, int suffix, const char* extension) {
  std::string base;
  // Keeps only letters and digits, upper-cased, up to six: "The Swap Shop BBS" gives "THESWA" and
  // "Lakeside Exchange" gives "LAKESI". HexText of the suffix and the extension follow.
  for (const char* p = kSampleBoards[board]; *p && base.size() < 6; ++p) {
    const char ch = *p;
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'))
      base += static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  }
  return base + HexText(static_cast<uint32_t>(suffix)) + extension;
}

template <typename Record, typename Write>
void WriteRecords(const std::string& name, int record_size, const std::vector<Record>& records,
                  Write write) {
  // Starts the file empty, so any earlier contents are replaced.
  RecordFile file(name, record_size, Share::kPlain, RecordFile::Start::kEmpty);
  // Records are numbered from 1 in vector order.
  for (size_t i = 0; i < records.size(); ++i) write(file, static_cast<int>(i + 1), records[i]);
  file.Close();
}

void WriteAds(const std::string& name, const std::vector<AdRecord>& ads) {
  WriteRecords(name, kAdRecordSize, ads, WriteAd);
}

void WriteMessages(const std::string& name, const std::vector<MessageRecord>& messages) {
  WriteRecords(name, kMessageRecordSize, messages, WriteMessage);
}

// The first `count` records of a board database, as another board that got
// them earlier would send them again.
std::vector<AdRecord> StoredAds(int count) {
  // If the database holds fewer than `count` records, all of them are returned.
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kShared);
  std::vector<AdRecord> ads;
  for (int r = 1; r <= std::min(count, data.Count()); ++r) {
    AdRecord ad = ReadAd(data, r);
    // Clearing the deleted mark and setting the export flag and version mark makes the copy look
    // like another board's export, even when the board's own copy is deleted.
    ad.deleted = 0;
    ad.export_flag = 'Y';
    SetText(ad.version, kVersionMark);
    ads.push_back(ad);
  }
  return ads;
}

// The message counterpart of StoredAds, with the same limit and the same resets.
std::vector<MessageRecord> StoredMessages(int count) {
  RecordFile data(kMessageDataFile, kMessageRecordSize, Share::kShared);
  std::vector<MessageRecord> messages;
  for (int r = 1; r <= std::min(count, data.Count()); ++r) {
    MessageRecord message = ReadMessage(data, r);
    message.deleted = 0;
    message.export_flag = 'Y';
    SetText(message.version, kVersionMark);
    messages.push_back(message);
  }
  return messages;
}

}  // namespace

AdRecord SampleIncomingAd(SampleRandom& random, Date today, int board, int serial) {
  // SampleAd supplies the content. Only origin, number, flag and version are overwritten.
  AdRecord ad = SampleAd(random, today);
  SetText(ad.origin, kSampleBoards[board]);
  ad.ad_number = IncomingNumber(board, serial);
  ad.export_flag = 'Y';
  SetText(ad.version, kVersionMark);
  return ad;
}

MessageRecord SampleIncomingMessage(SampleRandom& random, Date today, int board, int serial) {
  MessageRecord message;
  // Two independent random names go into field_a and field_b.
  SetText(message.field_a, SampleCallerName(random));
  SetText(message.field_b, SampleCallerName(random));
  PutText(message.door1, 0, 45, random.Pick(kSubjects));
  // Columns 45 to 54 of door1 hold a date between 0 and 30 days before today.
  PutText(message.door1, 45, 10, PaddedDate(AddDays(today, -random.Between(0, 30))));
  // One to six sentences, wrapped at 75 columns to at most 15 lines. This matches the 15 slots of
  // 75 bytes written into door2 below, and unused slots are blank-filled.
  std::vector<std::string> lines = SampleTextLines(random, random.Between(1, 6), 75, 15);
  for (size_t k = 0; k < 15; ++k)
    PutText(message.door2, 75 * k, 75, k < lines.size() ? lines[k] : "");
  // The sending board's name, blank-padded to 35 columns.
  PutText(message.door3, 0, 35, kSampleBoards[board]);
  message.door4.fill(' ');
  message.number = IncomingNumber(board, serial);
  message.export_flag = 'Y';
  SetText(message.version, kVersionMark);
  return message;
}

void WriteSampleExchange(const SampleOptions& options) {
  // Each good pair shares a suffix, so a board's .AXP and .MXP differ only in extension.
  const std::string swap_ads = ExchangeName(1, 0x3A, ".AXP");
  const std::string swap_messages = ExchangeName(1, 0x3A, ".MXP");
  const std::string lake_ads = ExchangeName(2, 0x7F, ".AXP");
  const std::string lake_messages = ExchangeName(2, 0x7F, ".MXP");
  const std::string old_ads = ExchangeName(3, 0x12, ".AXP");
  const std::string old_messages = ExchangeName(3, 0x12, ".MXP");
  const std::string empty_ads = ExchangeName(4, 0x5, ".AXP");
  CheckNotPresent(options, {swap_ads, swap_messages, lake_ads, lake_messages, old_ads, old_messages,
                            empty_ads, "FMEXPORT.CAT"});
  SampleRandom random(options.seed, "exchange");
  // One ad per 20 board ads, kept between 3 and 500: 1000 ads give 50, and 20 ads give 1, raised
  // to 3. The minimum of 3 guarantees front() and [1] below.
  const int ad_count = std::clamp(options.ads / 20, 3, 500);
  const int message_count = std::clamp(options.messages / 10, 3, 500);

  std::vector<AdRecord> swap, lake;
  for (int k = 1; k <= ad_count; ++k) swap.push_back(SampleIncomingAd(random, options.today, 1, k));
  for (int k = 1; k <= ad_count; ++k) lake.push_back(SampleIncomingAd(random, options.today, 2, k));
  // The same pattern is used for mail below: a repeat inside swap, swap's second record inside
  // lake, then two records the board already holds.
  swap.push_back(swap.front());  // twice in one file
  lake.push_back(swap[1]);       // in both files
  for (const AdRecord& ad : StoredAds(2)) lake.push_back(ad);
  WriteAds(swap_ads, swap);
  WriteAds(lake_ads, lake);

  std::vector<MessageRecord> swap_mail, lake_mail;
  for (int k = 1; k <= message_count; ++k)
    swap_mail.push_back(SampleIncomingMessage(random, options.today, 1, k));
  for (int k = 1; k <= message_count; ++k)
    lake_mail.push_back(SampleIncomingMessage(random, options.today, 2, k));
  swap_mail.push_back(swap_mail.front());
  lake_mail.push_back(swap_mail[1]);
  for (const MessageRecord& message : StoredMessages(2)) lake_mail.push_back(message);
  WriteMessages(swap_messages, swap_mail);
  WriteMessages(lake_messages, lake_mail);

  // A board still sending records of the old layout: refused from the
  // first record without "V30".
  std::vector<AdRecord> old;
  for (int k = 1; k <= 3; ++k) old.push_back(SampleIncomingAd(random, options.today, 3, k));
  // The first record keeps the current mark and the second carries "V20".
  SetText(old[1].version, "V20");
  WriteAds(old_ads, old);
  std::vector<MessageRecord> old_mail;
  for (int k = 1; k <= 2; ++k)
    old_mail.push_back(SampleIncomingMessage(random, options.today, 3, k));
  // Here the very first message has a blank version mark.
  SetText(old_mail[0].version, "   ");
  WriteMessages(old_messages, old_mail);
  // Board 4 sends a zero-length ad file and no message file.
  WriteFileAtomically(empty_ads, "");

  // Categories 17 and 18, one per CR LF line. The second line has a leading blank.
  WriteFileAtomically("FMEXPORT.CAT", "17\r\n 18\r\n");
}

void WriteExchangeLoad(const SampleOptions& options, int files, int per_file) {
  SampleRandom random(options.seed, "exchange load");
  // Up to options.ads stored ads and options.messages stored messages are candidates for board
  // repeats.
  const std::vector<AdRecord> stored_ads = StoredAds(options.ads);
  const std::vector<MessageRecord> stored_messages = StoredMessages(options.messages);
  // Repeats come by turns from the board and from the file before.
  std::vector<AdRecord> previous_ads;
  std::vector<MessageRecord> previous_messages;
  for (int f = 0; f < files; ++f) {
    // Cycles through boards 1 to kSampleBoardCount - 1 and never uses index 0. File 0 goes to
    // board 1, and file 8 goes to board 1 again.
    const int board = 1 + f % (kSampleBoardCount - 1);
    std::vector<AdRecord> ads;
    std::vector<MessageRecord> messages;
    for (int k = 0; k < per_file; ++k) {
      // Positions run in groups of three, alternating between the board and the previous file: k 0
      // to 2 use the board, k 3 to 5 the previous file. The first file always uses the board
      // because there is no previous file yet.
      const bool from_board = (k / 3) % 2 == 0 || previous_ads.empty();
      // Only k 2, 5, 8 and so on repeat. A board repeat with an empty ad or message database falls
      // back to a fresh record.
      const bool repeat = k % 3 == 2 && !(from_board && stored_ads.empty()) &&
                          !(from_board && stored_messages.empty());
      if (repeat && from_board) {
        ads.push_back(stored_ads[random.Below(static_cast<int>(stored_ads.size()))]);
        messages.push_back(stored_messages[random.Below(static_cast<int>(stored_messages.size()))]);
      } else if (repeat) {
        ads.push_back(previous_ads[random.Below(static_cast<int>(previous_ads.size()))]);
        messages.push_back(
            previous_messages[random.Below(static_cast<int>(previous_messages.size()))]);
      } else {
        // Serials run on across files (file 1 of 100 starts at 101), so every fresh number is
        // distinct.
        const int serial = f * per_file + k + 1;
        ads.push_back(SampleIncomingAd(random, options.today, board, serial));
        messages.push_back(SampleIncomingMessage(random, options.today, board, serial));
      }
    }
    // The suffix stays in 1 to 168. Because 17 and 168 share no factor, files 0 to 167 all get
    // different suffixes; file 10 gives 1 + 170 % 168 = 3.
    const int suffix = 1 + (f * 17) % 168;
    WriteAds(ExchangeName(board, suffix, ".AXP"), ads);
    WriteMessages(ExchangeName(board, suffix, ".MXP"), messages);
    // The next file draws its "previous file" repeats from this file's records.
    previous_ads = std::move(ads);
    previous_messages = std::move(messages);
  }
}

}  // namespace fm
