// The purge's decisions, apart from its files and screen.
#ifndef FM_ADMIN_PURGE_H_
#define FM_ADMIN_PURGE_H_

#include "common/calendar/calendar.h"
#include "common/records/ad_record.h"

namespace fm {

// Temporary copies that take the place of the real files when complete.
constexpr char kAdNewFile[] = "FLEAMART.NEW";
constexpr char kAdNewIndexFile[] = "FLEAMART.NWX";
constexpr char kMessageNewFile[] = "FMMSG.NEW";
constexpr char kMessageNewIndexFile[] = "FMMSG.NWX";
constexpr char kPrepaidNewFile[] = "PPNEW";

// True when the ad leaves the database: deleted, expired before `today`
// (true calendar dates) or in a category below 1. A kept ad's readable
// expiration date is rewritten as "mm-dd-yyyy"; an unreadable one is left
// as it is and never drops the ad.
bool PurgeDropsAd(AdRecord& ad, Date today);

}  // namespace fm

#endif  // FM_ADMIN_PURGE_H_
