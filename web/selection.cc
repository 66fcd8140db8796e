/*
 * Chooses the ads the web site shows and orders them newest first, in one pass over the ad file.
 * SelectAds decodes each record's fields and filters them with ShownOnSite. It decodes the text
 * lines only for the ads it keeps, hands each to the optional callback as it is read, and sorts
 * the kept list at the end.
 */
#include "web/selection.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "common/records/ad_expiry.h"

namespace fm {

bool ShownOnSite(const AdRecord& ad, Date today, int category_count) {
  return ad.deleted == 0 && ad.visible != 'N' && !AdExpired(AdExpiration(ad), today) &&
         ad.category >= 1 && ad.category <= category_count;
}

std::vector<ShownAd> SelectAds(RecordFile& data, Date today, int category_count,
                               const std::function<void(int record, const AdRecord& ad)>& each) {
  std::vector<ShownAd> shown;
  RecordScan scan(data, data.Count());
  AdRecord ad;  // its text lines are read only for an ad that is shown
  int n = 0;
  for (std::span<const uint8_t> bytes = scan.Next(); !bytes.empty(); bytes = scan.Next()) {
    // Record numbers count from 1, in scan order.
    ++n;
    DecodeAdFields(bytes.first<kAdRecordSize>(), ad);
    if (!ShownOnSite(ad, today, category_count)) continue;
    shown.push_back({n, ad.category, ParseDate(TextView(ad.posted_date))});
    if (each) {
      DecodeAdLines(bytes.first<kAdRecordSize>(), ad);
      each(n, ad);
    }
  }
  // Newest first; a missing date is older than any date.
  const auto newest_first = [](const ShownAd& shown_ad) {
    // Sorted descending on (days, record): a later record wins a tie, and INT64_MIN puts ads
    // without a date after every dated ad.
    return std::pair(shown_ad.posted ? int64_t{shown_ad.posted->days} : INT64_MIN, shown_ad.record);
  };
  std::sort(shown.begin(), shown.end(),
            [&](const ShownAd& a, const ShownAd& b) { return newest_first(a) > newest_first(b); });
  return shown;
}

}  // namespace fm
