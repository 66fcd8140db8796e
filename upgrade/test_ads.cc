#include "upgrade/test_ads.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "common/testing/temp_dir.h"

namespace fm {

OldAdRecord OldAd(int n) {
  std::string tag = std::to_string(n);
  OldAdRecord ad;
  SetText(ad.caller_name, "CALLER " + tag);
  ad.category = static_cast<int16_t>(n % 7 + 1);
  SetText(ad.posted_date, "07-14-93");
  SetText(ad.item_cost, "$" + tag);
  SetText(ad.contact_info, "Phone 555-" + tag);
  SetText(ad.item, "Item " + tag);
  for (int k = 0; k < kOldAdTextLines; ++k)
    SetText(ad.lines[k], "Ad " + tag + " line " + std::to_string(k + 1));
  SetText(ad.origin, "Origin BBS " + tag);
  uint64_t bits = std::bit_cast<uint64_t>(1000.0 + n);
  for (int i = 0; i < 8; ++i) ad.ad_number[i] = static_cast<uint8_t>(bits >> (8 * i));
  ad.visible = n % 2 ? 'Y' : 'N';
  SetText(ad.reserved_text, "reserved " + tag);
  ad.unused = {'x', 'y', 'z'};
  return ad;
}

std::string OldAdBytes(const OldAdRecord& ad) {
  std::array<uint8_t, kOldAdRecordSize> bytes;
  EncodeOldAd(ad, bytes);
  return std::string(bytes.begin(), bytes.end());
}

std::string OldAdsBytes(int first, int last, std::initializer_list<int> deleted) {
  std::string bytes;
  for (int n = first; n <= last; ++n) {
    OldAdRecord ad = OldAd(n);
    if (std::find(deleted.begin(), deleted.end(), n) != deleted.end()) ad.deleted = 1;
    bytes += OldAdBytes(ad);
  }
  return bytes;
}

void WriteCategoryFile() {
  WriteFileBytes("FLEAMART.CAT",
                 "1,\"Cars, Trucks\",30,\"A\",1.5,\"B\",\"N\"\r\n"
                 "2,Computers,60,A,0,B,F\r\n");
}

}  // namespace fm
