// Paid-ads review (main menu choice 3): the ads that wait with visible flag
// "N" are shown one at a time, to be passed over, approved or deleted.
#include <optional>
#include <string>

#include "admin/admin.h"
#include "admin/functions.h"
#include "admin/review_dates.h"
#include "common/console/console.h"
#include "common/console/program.h"
#include "common/files/files.h"
#include "common/records/ad_record.h"

namespace fm {
namespace {

constexpr char kTitle[] = " Swapmarket Pay-To-Advertise Maintenance ";
constexpr char kSearching[] = " Searching Database.... ";
constexpr char kCommands[] =
    "(Enter) to ByPass  (V)isible   (D)elete  (2)nd Screen  (R)eDisplay  (Q)uit ";
constexpr char kAreYouSure[] = " Are You Sure? <Y/N> - It is Irreversible! ";

const std::string kBlankLine(kAdLineWidth, ' ');

// An ad is shown as its fields' values and its text lines.
constexpr Style kAdValue{11, 0};
constexpr Style kAdText{14, 0};

void ShowTitle(Console& console) {
  console.ClearScreen();
  console.SetColor(kTitleBar);
  CenterText(console, 1, kTitle);
  CenterText(console, 2, VersionLine());
  console.SetColor(kPlainText);
}

void ShowSearchNotice(Console& console) {
  console.SetColor(kNoticeBar);
  CenterText(console, 12, kSearching);
}

void ShowField(Console& console, std::string_view label, std::string_view value) {
  console.SetColor(kFieldLabel);
  console.Write(label);
  console.SetColor(kAdValue);
  console.WriteLine(value);
}

// Drawn over whatever is on the screen: a first screen covers the fields
// of the one before.
void ShowFirstScreen(Console& console, const AdRecord& ad) {
  console.MoveCursor(5, 1);
  ShowField(console, "Ad Origin   : ", GetText(ad.origin));
  ShowField(console, "Caller  Name: ", GetText(ad.caller_name));
  ShowField(console, "Date        : ", GetText(ad.posted_date));
  ShowField(console, "Item        : ", GetText(ad.item));
  ShowField(console, "Item Cost   : ", GetText(ad.item_cost));
  ShowField(console, "Contact Info: ", GetText(ad.contact_info));
  console.MoveCursor(12, 1);
  console.SetColor(kAdText);
  for (int k = 0; k < 10; ++k) console.WriteLine(GetText(ad.lines[k]));
}

bool HasSecondScreen(const AdRecord& ad) {
  for (int k = 10; k < kAdTextLines; ++k) {
    if (GetText(ad.lines[k]) != kBlankLine) return true;
  }
  return false;
}

// After a second screen the rows of the next first screen still hold
// text lines of the previous ad, beyond and between its fields.
void ClearSecondScreen(Console& console) {
  console.SetColor(kPlainText);
  for (int row = 3; row <= 22; ++row) BlankSpan(console, row, 1, kScreenColumns);
}

void ShowSecondScreen(Console& console, const AdRecord& ad) {
  ShowTitle(console);
  console.MoveCursor(3, 1);
  console.SetColor(kAdText);
  for (int k = 10; k < kAdTextLines; ++k) console.WriteLine(GetText(ad.lines[k]));
  console.SetColor(kPlainText);
}

std::string AskCommand(Console& console) {
  BlankSpan(console, 23, 1, kScreenColumns - 1);
  console.MoveCursor(23, 1);
  console.SetColor(kCommandRow);
  console.Write(kCommands);
  return UpperCase(console.ReadLine());
}

bool Confirmed(Console& console) {
  BlankSpan(console, 23, 1, kScreenColumns - 1);
  console.SetColor(kNoticeBar);
  CenterText(console, 23, kAreYouSure);
  console.SetColor(kPlainText);
  return UpperCase(console.ReadLine()) == "Y";
}

// The open ad database of one review.
struct AdFiles {
  RecordFile data{kAdDataFile, kAdRecordSize, Share::kShared};
  RecordFile index{kAdIndexFile, kAdIndexRecordSize, Share::kShared};

  void Close() {
    data.Close();
    index.Close();
  }
};

// The door may write these records on another node; a record is locked
// only for as long as it is read or changed, never while a key is awaited.
// A record the door keeps locked for the whole lock wait is passed over
// with a notice, unchanged.
void ShowLockedNotice(Console& console, const RecordInUse& locked) {
  NoticeBar(console, 23, locked.what());
  console.SetColor(kPlainText);
  console.Pause(3);
}

AdIndexRecord LockedReadIndex(RecordFile& index, int r) {
  RecordLock lock(index, r);
  return ReadAdIndex(index, r);
}

AdRecord LockedReadAd(RecordFile& data, int n) {
  RecordLock lock(data, n);
  return ReadAd(data, n);
}

bool InDataFile(RecordFile& data, int n) { return n >= 1 && n <= data.Count(); }

// Approval and deletion change only their own fields of the record as it
// is now, so that what the door changed while the ad was shown is kept.
void Approve(AdFiles& files, int n, const Clock& clock) {
  if (!InDataFile(files.data, n)) return;
  RecordLock lock(files.data, n);
  AdRecord ad = ReadAd(files.data, n);
  ad.visible = 'Y';
  SetText(ad.expiration, ApprovalExpiration(TodayDate(clock), ad.length_code));
  WriteAd(files.data, n, ad);
  lock.Release();
}

// Both records are locked before either changes, so an ad is never left
// deleted with a live index entry.
void Delete(AdFiles& files, int n, int r) {
  const bool has_ad = InDataFile(files.data, n);
  std::optional<RecordLock> ad_lock;
  if (has_ad) ad_lock.emplace(files.data, n);
  RecordLock entry_lock(files.index, r);
  if (has_ad) {
    AdRecord ad = ReadAd(files.data, n);
    ad.deleted = 1;
    WriteAd(files.data, n, ad);
  }
  AdIndexRecord entry = ReadAdIndex(files.index, r);
  entry.deleted = 1;
  WriteAdIndex(files.index, r, entry);
  entry_lock.Release();
  if (ad_lock) ad_lock->Release();
}

enum class Outcome { kNext, kQuit };

// `second_screen_up` tells whether the ad's second screen is what stands
// on the screen when the loop ends.
Outcome CommandLoop(AdminState& state, AdFiles& files, const AdRecord& ad, int n, int r,
                    bool& second_screen_up) {
  Console& console = state.console;
  for (;;) {
    const std::string answer = AskCommand(console);
    if (answer.empty()) {
      second_screen_up = false;
      ShowTitle(console);
      ShowSearchNotice(console);
      return Outcome::kNext;
    }
    if (answer == "V") {
      if (!Confirmed(console)) continue;
      Approve(files, n, state.clock);
      return Outcome::kNext;
    }
    if (answer == "D") {
      if (!Confirmed(console)) continue;
      Delete(files, n, r);
      return Outcome::kNext;
    }
    if (answer == "Q") {
      console.SetColor(kPlainText);
      return Outcome::kQuit;
    }
    if (answer == "2") {
      if (HasSecondScreen(ad)) {
        ShowSecondScreen(console, ad);
        second_screen_up = true;
      }
    } else if (answer == "R") {
      second_screen_up = false;
      ShowTitle(console);
      ShowFirstScreen(console, ad);
    }
  }
}

}  // namespace

void ReviewPaidAds(AdminState& state) {
  Console& console = state.console;
  ShowTitle(console);
  AdFiles files;
  const int count = files.index.Count();
  ShowSearchNotice(console);
  bool second_screen_up = false;
  for (int r = 1; r <= count; ++r) {
    try {
      const AdIndexRecord entry = LockedReadIndex(files.index, r);
      if (entry.deleted != 0) continue;
      const int n = entry.record_number;
      // An entry that points outside the data file has no ad to show.
      if (!InDataFile(files.data, n)) continue;
      const AdRecord ad = LockedReadAd(files.data, n);
      if (ad.visible != 'N') continue;
      if (second_screen_up) ClearSecondScreen(console);
      second_screen_up = false;
      ShowFirstScreen(console, ad);
      if (CommandLoop(state, files, ad, n, r, second_screen_up) == Outcome::kQuit) break;
    } catch (const RecordInUse& locked) {
      ShowLockedNotice(console, locked);
    }
  }
  files.Close();
}

}  // namespace fm
