// The ad record of the previous release (1.8/1.9): 851 bytes, in the old
// FLEAMART.DAT and in old .EXP exchange files.
#ifndef FM_UPGRADE_OLD_AD_H_
#define FM_UPGRADE_OLD_AD_H_

#include <array>
#include <cstdint>
#include <span>

#include "common/records/text_field.h"

namespace fm {

constexpr int kOldAdRecordSize = 851;
constexpr int kOldAdTextLines = 10;
constexpr int kOldAdLineWidth = 65;

struct OldAdRecord {
  int16_t deleted = 0;  // nonzero: the ad is left out of a conversion
  Text<25> caller_name{};
  int16_t category = 0;
  Text<10> posted_date{};
  Text<10> item_cost{};
  Text<50> contact_info{};
  Text<30> item{};
  std::array<Text<kOldAdLineWidth>, kOldAdTextLines> lines{};
  Text<35> origin{};
  // Kept as the stored bytes: the ad number must reach the new record
  // unchanged, bit for bit.
  std::array<uint8_t, 8> ad_number{};
  char visible = 'Y';
  Text<25> reserved_text{};
  std::array<uint8_t, 3> unused{};
};

void EncodeOldAd(const OldAdRecord& ad, std::span<uint8_t, kOldAdRecordSize> out);
OldAdRecord DecodeOldAd(std::span<const uint8_t, kOldAdRecordSize> in);

}  // namespace fm

#endif  // FM_UPGRADE_OLD_AD_H_
