// The purge's decisions, apart from its files and screen.
#ifndef FM_ADMIN_PURGE_H_
#define FM_ADMIN_PURGE_H_

#include "common/calendar/calendar.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/records/prepaid_entry.h"

namespace fm {

// True when the ad leaves the database: deleted, expired before `today`
// (true calendar dates) or in a category below 1. A kept ad's readable
// expiration date is rewritten as "mm-dd-yyyy"; an unreadable one is left
// as it is and never drops the ad.
bool PurgeDropsAd(AdRecord& ad, Date today);

}  // namespace fm

#endif  // FM_ADMIN_PURGE_H_
