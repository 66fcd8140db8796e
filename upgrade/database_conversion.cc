#include "upgrade/database_conversion.h"

#include <array>
#include <string>

#include "common/config/category.h"
#include "common/console/console.h"
#include "common/files/files.h"
#include "common/files/pending_pair.h"
#include "common/records/ad_record.h"
#include "common/records/version_mark.h"
#include "upgrade/ad_conversion.h"
#include "upgrade/old_ad.h"

namespace fm {
namespace {

enum class Choice { kContinue, kAbort };

constexpr Style kSubtitle{10, 0};
// The files to back up, standing out in the warning.
constexpr Style kBackupList{14, 4};
// The closing words of a run.
constexpr Style kDoneBar{15, 5};

// The question screen, shown again until the answer is C or A.
Choice AskToConvert(Console& console, int16_t days) {
  for (;;) {
    console.ClearScreen();
    console.MoveCursor(2, 20);
    console.SetColor(kSubtitle);
    console.WriteLine(" Swapmarket Ads Conversion From v1.8/1.9 to v3.0 ");

    console.MoveCursor(10, 10);
    console.SetColor(kNoticeBar);
    console.WriteLine(
        " This program will convert/expand the Swapmarket Ads database. In addition ");
    console.WriteLine(
        " it will delete the existing Swapmarket Ads Message database. We suggest   ");
    console.WriteLine(
        " that you backup the following files to be on the safe side:               ");
    console.WriteLine(std::string(75, ' '));
    console.SetColor(kBackupList);
    console.WriteLine(
        "        FLEAMART.DAT    FLEAMART.USR     FMMSG.DAT     FMMSG.INX           ");
    console.WriteLine();
    console.SetColor(kExplanation);
    console.WriteLine("       All PAID ads will have an expiration date" + NumberText(days) +
                      " days from today.          ");
    console.WriteLine(
        " You can change the number of days by placing the number on the command line  ");
    console.WriteLine(
        " like this:     FMUPGRD  20    replace the 20 with any number you wish        ");

    console.MoveCursor(24, 14);
    console.SetColor(kKeyWaitBar);
    console.Write("      (C)ontinue    or   (A)bort Conversion      ");
    console.SetColor(kTypedAnswer);
    const std::string answer = UpperCase(console.ReadLine());
    console.SetColor(kPlainText);
    if (answer == "A") return Choice::kAbort;
    if (answer == "C") return Choice::kContinue;
  }
}

void DrawConversionScreen(Console& console) {
  console.ClearScreen();
  console.MoveCursor(1, 1);
  console.SetColor(kTitleBar);
  console.Write(" Swapmarket Ads v1.9 to v3.0 Conversion ");
  console.SetColor(kFieldLabel);
  console.MoveCursor(3, 1);
  console.Write("Total   Ads   :");
  console.MoveCursor(4, 1);
  console.Write("Incoming Ads  :");
  console.MoveCursor(5, 1);
  console.Write("Deleted Ads   :");
  console.MoveCursor(6, 1);
  console.Write("Converted Ads :");
  console.SetColor(kFieldValue);
}

// Old records stream from FLEAMART.DAT into FLEAMART.NEW; FLEAMART.DAT
// stays as it is until the new index is written too.
void ConvertAds(Console& console, const std::string& expiration, RecordFile& new_file) {
  RecordFile old_file(kAdDataFile, kOldAdRecordSize, Share::kShared);
  int total = old_file.Count();  // more than 32,767 stops here, nothing made
  ShowNumberAt(console, 3, 16, total);

  std::array<uint8_t, kOldAdRecordSize> old_bytes;
  std::array<uint8_t, kAdRecordSize> new_bytes;
  int deleted = 0;
  int converted = 0;
  for (int incoming = 1; incoming <= total; ++incoming) {
    ShowNumberAt(console, 4, 16, incoming);
    old_file.Read(incoming, old_bytes);
    OldAdRecord old = DecodeOldAd(old_bytes);
    if (old.deleted != 0) {
      ++deleted;
      ShowNumberAt(console, 5, 17, deleted);
      continue;
    }
    EncodeAd(ConvertOldAd(old, expiration), new_bytes);
    ++converted;
    new_file.Write(converted, new_bytes);
    ShowNumberAt(console, 6, 17, converted);
  }
  new_file.Sync();
  old_file.Close();
}

// Index entry r points to ad record r of the new data file.
void RebuildIndex(Console& console, RecordFile& data, RecordFile& index) {
  console.MoveCursor(22, 1);
  console.SetColor(kFieldLabel);
  console.Write("Indexing   Ad #:");
  console.SetColor(kFieldValue);
  int count = data.Count();
  for (int r = 1; r <= count; ++r) {
    AdRecord ad = ReadAd(data, r);
    ShowNumberAt(console, 22, 17, r);
    WriteAdIndex(index, r, MakeAdIndex(ad, static_cast<int16_t>(r), ad.deleted));
  }
  index.Sync();
}

// True when FLEAMART.DAT already holds current records: a second run would
// read them as old ones and destroy the database.
bool HoldsCurrentRecords() {
  int64_t length = FileLength(kAdDataFile);
  if (length < kAdRecordSize || length % kAdRecordSize != 0) return false;
  RecordFile file(kAdDataFile, kAdRecordSize, Share::kShared);
  const AdRecord first = ReadAd(file, 1);
  file.Close();
  return first.version == MakeText<3>(kVersionMark);
}

}  // namespace

void RunDatabaseConversion(Console& console, const Clock& clock, int16_t days) {
  if (AskToConvert(console, days) == Choice::kAbort) return;

  // A missing category file stops the run here, before any data file is
  // opened. The conversion itself takes nothing from the categories.
  LoadCategoryTexts();

  // The work files are ours before FLEAMART.DAT is looked at: a second run
  // started meanwhile waits here, and then finds the database converted.
  RecordFile new_file(kAdNewFile, kAdRecordSize, Share::kPlain, RecordFile::Start::kWork);
  RecordFile new_index(kAdNewIndexFile, kAdIndexRecordSize, Share::kPlain,
                       RecordFile::Start::kWork);
  if (HoldsCurrentRecords()) {
    throw FatalError("FLEAMART.DAT already holds v3.0 records; nothing was changed");
  }

  DrawConversionScreen(console);
  ConvertAds(console, PaddedDate(AddDays(TodayDate(clock), days)), new_file);
  RebuildIndex(console, new_file, new_index);

  // The old files go before the new database takes its place: a run
  // stopped before that place is taken is run again from the start, and
  // one stopped after it has left nothing to do (see CompletePendingPair),
  // so a board holding the new database is always a finished one.
  DeleteFile("FLEAMART.USR");
  DeleteFile("FMMSG.DAT");
  DeleteFile("FMMSG.INX");
  new_file.Keep();
  new_index.Keep();
  PairReplace({{kAdNewFile, kAdDataFile}, {kAdNewIndexFile, kAdIndexFile}}).Complete();
  new_file.Close();
  new_index.Close();

  console.MoveCursor(10, 1);
  console.SetColor(kDoneBar);
  console.WriteLine(" Conversion Complete ");
  console.WriteLine(" Only Run This Once! ");
  console.SetColor(kPlainText);
}

}  // namespace fm
