// The record conversion rule: an old 851-byte ad becomes a current
// AdRecord. Shared by the database and the exchange-file conversions.
#ifndef FM_UPGRADE_AD_CONVERSION_H_
#define FM_UPGRADE_AD_CONVERSION_H_

#include <string_view>

#include "common/records/ad_record.h"
#include "upgrade/old_ad.h"

namespace fm {

// `expiration` is the date text each conversion computes for its ads.
AdRecord ConvertOldAd(const OldAdRecord& old, std::string_view expiration);

}  // namespace fm

#endif  // FM_UPGRADE_AD_CONVERSION_H_
