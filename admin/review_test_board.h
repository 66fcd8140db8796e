// A small ad database and a maintenance run for the tests of the paid-ads
// review, the duplicate check and the export-flag resets.
#ifndef FM_ADMIN_REVIEW_TEST_BOARD_H_
#define FM_ADMIN_REVIEW_TEST_BOARD_H_

#include <string>
#include <vector>

#include "admin/admin.h"
#include "common/calendar/calendar.h"
#include "common/console/console.h"
#include "common/console/terminal.h"
#include "common/records/ad_record.h"
#include "common/testing/temp_dir.h"

namespace fm {

// A fresh board directory and FMADMIN's state on a scripted terminal.
struct AdminRun {
  explicit AdminRun(std::string keys = {}, LocalTime now = {1993, 7, 15, 10, 0, 0})
      : terminal(std::move(keys)), clock(now) {}
  TempDir dir;
  ScriptedTerminal terminal;
  Console console{terminal};
  FixedClock clock;
  AdminState state{console, clock, false, {}, {}, {}};
  const Screen& screen() const { return console.screen(); }
};

inline std::string Padded(const std::string& text, size_t width) {
  std::string padded = text;
  padded.resize(width, ' ');
  return padded;
}

inline AdRecord WaitingAd(const std::string& caller, char length_code = 'M') {
  AdRecord ad = BlankAd();
  SetText(ad.caller_name, caller);
  ad.category = 3;
  SetText(ad.posted_date, "07-01-1993");
  SetText(ad.item_cost, "$25");
  SetText(ad.contact_info, "Call " + caller);
  SetText(ad.item, "Item of " + caller);
  SetText(ad.lines[0], "First line of " + caller);
  SetText(ad.origin, "Origin of " + caller);
  ad.visible = 'N';
  ad.length_code = length_code;
  return ad;
}

// FLEAMART.DAT holding the ads and FLEAMART.INX with entry n pointing to
// ad n.
inline void WriteAds(const std::vector<AdRecord>& ads) {
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kShared, RecordFile::Start::kEmpty);
  RecordFile index(kAdIndexFile, kAdIndexRecordSize, Share::kShared, RecordFile::Start::kEmpty);
  for (size_t i = 0; i < ads.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    WriteAd(data, n, ads[i]);
    WriteAdIndex(index, n, MakeAdIndex(ads[i], static_cast<int16_t>(n), ads[i].deleted));
  }
  data.Close();
  index.Close();
}

inline void WriteIndex(const std::vector<AdIndexRecord>& entries) {
  RecordFile index(kAdIndexFile, kAdIndexRecordSize, Share::kShared, RecordFile::Start::kEmpty);
  for (size_t i = 0; i < entries.size(); ++i) WriteAdIndex(index, static_cast<int>(i) + 1, entries[i]);
  index.Close();
}

inline std::vector<AdRecord> ReadAds() {
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kShared);
  std::vector<AdRecord> ads;
  for (int n = 1; n <= data.Count(); ++n) ads.push_back(ReadAd(data, n));
  return ads;
}

inline std::vector<AdIndexRecord> ReadIndex() {
  RecordFile index(kAdIndexFile, kAdIndexRecordSize, Share::kShared);
  std::vector<AdIndexRecord> entries;
  for (int n = 1; n <= index.Count(); ++n) entries.push_back(ReadAdIndex(index, n));
  return entries;
}

}  // namespace fm

#endif  // FM_ADMIN_REVIEW_TEST_BOARD_H_
