/*
 * Reads an ad's expiration text as a date and tests it against today.
 */
#include "common/records/ad_expiry.h"

namespace fm {

std::optional<Date> AdExpiration(const AdRecord& ad) { return ParseDate(TextView(ad.expiration)); }

bool AdExpired(std::optional<Date> expiration, Date today) {
  return expiration && *expiration < today;
}

}  // namespace fm
