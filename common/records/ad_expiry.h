// When an ad's time on the board is over: the rule the purge removes ads
// by, and the one every view of the current ads follows.
#ifndef FM_COMMON_RECORDS_AD_EXPIRY_H_
#define FM_COMMON_RECORDS_AD_EXPIRY_H_

#include <optional>

#include "common/calendar/calendar.h"
#include "common/records/ad_record.h"

namespace fm {

// The ad's expiration date, in either spelling; nothing when it is no date.
std::optional<Date> AdExpiration(const AdRecord& ad);

// The ad's last day lies before `today` (true calendar dates). An ad whose
// expiration date cannot be read never expires.
bool AdExpired(std::optional<Date> expiration, Date today);

}  // namespace fm

#endif  // FM_COMMON_RECORDS_AD_EXPIRY_H_
