// The prepaid file PREPAID: credits for paid ads.
#ifndef FM_COMMON_RECORDS_PREPAID_ENTRY_H_
#define FM_COMMON_RECORDS_PREPAID_ENTRY_H_

#include <cstdint>
#include <span>

#include "common/files/files.h"
#include "common/records/text_field.h"

namespace fm {

constexpr char kPrepaidFile[] = "PREPAID";
// The purge's work copy, which takes the place of PREPAID when complete.
constexpr char kPrepaidNewFile[] = "PPNEW";
constexpr int kPrepaidEntrySize = 28;

struct PrepaidEntry {
  Text<25> caller_name{};
  char length_code = ' ';
  int16_t count = 0;  // prepaid ads left; 0 = used up or deleted
};

void EncodePrepaid(const PrepaidEntry& entry, std::span<uint8_t, kPrepaidEntrySize> out);
PrepaidEntry DecodePrepaid(std::span<const uint8_t, kPrepaidEntrySize> in);

PrepaidEntry ReadPrepaid(RecordFile& file, int n);
void WritePrepaid(RecordFile& file, int n, const PrepaidEntry& entry);

}  // namespace fm

#endif  // FM_COMMON_RECORDS_PREPAID_ENTRY_H_
