/*
 * Builds old-layout ads whose fields carry their own number, their encoded bytes, and the current
 * record expected from an old one, so tests compare the conversion's output with bytes put
 * together here from the two layouts' offsets rather than by the conversion's own code.
 */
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
  // Categories cycle through 1 to 7, e.g. n of 7 gives 1.
  ad.category = static_cast<int16_t>(n % 7 + 1);
  SetText(ad.posted_date, "07-14-93");
  SetText(ad.item_cost, "$" + tag);
  SetText(ad.contact_info, "Phone 555-" + tag);
  SetText(ad.item, "Item " + tag);
  for (int k = 0; k < kOldAdTextLines; ++k)
    SetText(ad.lines[k], "Ad " + tag + " line " + std::to_string(k + 1));
  SetText(ad.origin, "Origin BBS " + tag);
  // The ad number is the 8 bytes of the double 1000 + n, low byte first, e.g. 1005.0 for n of 5.
  uint64_t bits = std::bit_cast<uint64_t>(1000.0 + n);
  for (int i = 0; i < 8; ++i) ad.ad_number[i] = static_cast<uint8_t>(bits >> (8 * i));
  // Odd numbers are visible 'Y' and even ones 'N', so both values are traced.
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
    // Numbers in `deleted` outside first..last are ignored.
    if (std::find(deleted.begin(), deleted.end(), n) != deleted.end()) ad.deleted = 1;
    bytes += OldAdBytes(ad);
  }
  return bytes;
}

// `old` must hold at least one whole 851-byte record; `expiration` is placed unchanged, so it must
// be given at the 10-byte width.
std::string ExpectedConversion(const std::string& old, const std::string& expiration) {
  std::string expected;
  expected += old.substr(0, 2);                           // deleted flag
  expected += old.substr(2, 25);                          // caller name
  expected += old.substr(27, 2);                          // category
  expected += old.substr(29, 10);                         // posted date
  // The item cost is widened from 10 to 25 bytes with blanks.
  expected += old.substr(39, 10) + std::string(15, ' ');  // item cost, 25 wide
  expected += old.substr(49, 50);                         // contact info
  expected += old.substr(99, 30);                         // item
  for (int k = 0; k < 10; ++k) expected += old.substr(129 + 65 * k, 65) + std::string(10, ' ');
  for (int k = 10; k < 30; ++k) expected += std::string(75, ' ');
  expected += old.substr(779, 35);  // ad origin
  expected += old.substr(814, 8);   // ad number
  expected += old.substr(822, 1);   // visible flag
  expected += old.substr(823, 25);  // reserved text
  expected += expiration;           // expiration date
  expected += std::string(12, ' ');
  expected += std::string(2, '\0');  // length code, export flag
  expected += "V30";
  // The pieces add up to 2585 bytes.
  expected += std::string(95, ' ');
  return expected;
}

void WriteCategoryFile() {
  // The first entry quotes its fields and has a comma inside a name; the second is unquoted; both
  // lines end in CR LF.
  WriteFileBytes("FLEAMART.CAT",
                 "1,\"Cars, Trucks\",30,\"A\",1.5,\"B\",\"N\"\r\n"
                 "2,Computers,60,A,0,B,F\r\n");
}

}  // namespace fm
