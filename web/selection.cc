#include "web/selection.h"

#include <algorithm>
#include <array>

#include "common/records/ad_expiry.h"

namespace fm {

bool ShownOnSite(const AdRecord& ad, Date today, int category_count) {
  return ad.deleted == 0 && ad.visible != 'N' && !AdExpired(AdExpiration(ad), today) &&
         ad.category >= 1 && ad.category <= category_count;
}

std::vector<ShownAd> SelectAds(RecordFile& data, Date today, int category_count) {
  std::vector<ShownAd> shown;
  std::array<uint8_t, kAdRecordSize> bytes;
  const int count = data.Count();
  for (int n = 1; n <= count; ++n) {
    data.Read(n, bytes);
    const AdRecord ad = DecodeAd(bytes);
    if (!ShownOnSite(ad, today, category_count)) continue;
    shown.push_back({n, ad.category, ParseDate(GetText(ad.posted_date))});
  }
  // Newest first; a missing date is older than any date.
  std::sort(shown.begin(), shown.end(), [](const ShownAd& a, const ShownAd& b) {
    if (a.posted != b.posted) return a.posted > b.posted;
    return a.record > b.record;
  });
  return shown;
}

}  // namespace fm
