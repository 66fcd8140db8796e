#include "upgrade/ad_conversion.h"

#include <bit>
#include <cstdint>

#include "common/records/version_mark.h"

namespace fm {

AdRecord ConvertOldAd(const OldAdRecord& old, std::string_view expiration) {
  AdRecord ad;
  ad.deleted = old.deleted;
  ad.caller_name = old.caller_name;
  ad.category = old.category;
  ad.posted_date = old.posted_date;
  SetText(ad.item_cost, GetText(old.item_cost));  // 10 wide becomes 25
  ad.contact_info = old.contact_info;
  ad.item = old.item;
  for (int k = 0; k < kAdTextLines; ++k) {
    // The old ten lines of 65 become lines of 75; the rest are empty.
    SetText(ad.lines[k], k < kOldAdTextLines ? GetText(old.lines[k]) : "");
  }
  ad.origin = old.origin;
  uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | old.ad_number[i];
  ad.ad_number = std::bit_cast<double>(bits);
  ad.visible = old.visible;
  ad.reserved_text = old.reserved_text;
  SetText(ad.expiration, expiration);
  SetText(ad.reserved1, "");
  // Zero bytes: no length code, and not yet exported.
  ad.length_code = '\0';
  ad.export_flag = '\0';
  SetText(ad.version, kVersionMark);
  SetText(ad.reserved2, "");
  return ad;
}

}  // namespace fm
