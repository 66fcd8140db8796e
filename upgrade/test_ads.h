// Old-layout ads and files for the tests of the conversions.
#ifndef FM_UPGRADE_TEST_ADS_H_
#define FM_UPGRADE_TEST_ADS_H_

#include <initializer_list>
#include <string>

#include "upgrade/old_ad.h"

namespace fm {

// A live old ad whose fields all carry `n`, so converted records can be
// traced back to the old record they came from.
OldAdRecord OldAd(int n);
std::string OldAdBytes(const OldAdRecord& ad);
// Old ads numbered first..last; those listed in `deleted` get deleted
// flag 1.
std::string OldAdsBytes(int first, int last, std::initializer_list<int> deleted = {});

// The current record that the conversion rule makes of an old record,
// built here piece by piece from the tables of the two layouts.
std::string ExpectedConversion(const std::string& old, const std::string& expiration);

// A category file of two entries.
void WriteCategoryFile();

}  // namespace fm

#endif  // FM_UPGRADE_TEST_ADS_H_
