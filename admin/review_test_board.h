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
#include "common/testing/board_files.h"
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
inline void WriteAdsWithIndex(const std::vector<AdRecord>& ads) {
  WriteAds(kAdDataFile, ads);
  std::vector<AdIndexRecord> entries;
  for (size_t i = 0; i < ads.size(); ++i)
    entries.push_back(MakeAdIndex(ads[i], static_cast<int16_t>(i + 1), ads[i].deleted));
  WriteAdIndexes(kAdIndexFile, entries);
}

}  // namespace fm

#endif  // FM_ADMIN_REVIEW_TEST_BOARD_H_
