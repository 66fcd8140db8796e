// Which ads the web site shows, and in what order.
#ifndef FM_WEB_SELECTION_H_
#define FM_WEB_SELECTION_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "common/calendar/calendar.h"
#include "common/files/files.h"
#include "common/records/ad_record.h"

namespace fm {

// What a caller sees in the door: a live ad, visible (only "N" hides it),
// not expired by `today` under the purge's rule, in a category of the
// category file (1 to `category_count`).
bool ShownOnSite(const AdRecord& ad, Date today, int category_count);

// A shown ad, as little of it as the ordering and the pages need.
struct ShownAd {
  int record = 0;  // record number in FLEAMART.DAT
  int16_t category = 0;
  std::optional<Date> posted;  // the posted date, when it reads as one
};

// The shown ads of an open FLEAMART.DAT, newest first: by posted date, the
// later record first on the same day (the door and the import append);
// ads whose posted date is no date come last, later records first. The
// file is read once, in record order, and each shown ad is handed whole
// to `each` (when given) as it is read.
std::vector<ShownAd> SelectAds(
    RecordFile& data, Date today, int category_count,
    const std::function<void(int record, const AdRecord& ad)>& each = nullptr);

}  // namespace fm

#endif  // FM_WEB_SELECTION_H_
