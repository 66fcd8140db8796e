/*
 * Converts a 28-byte prepaid entry to and from its stored layout: 25 bytes of caller name, a
 * one-byte length code at 25, and a little-endian int16 count at 26. ReadPrepaid and WritePrepaid
 * move one such record through a RecordFile by record number.
 */
#include "common/records/prepaid_entry.h"

#include "common/records/record_bytes.h"

namespace fm {

void EncodePrepaid(const PrepaidEntry& entry, std::span<uint8_t, kPrepaidEntrySize> out) {
  uint8_t* p = out.data();
  StoreBytes(p + 0, entry.caller_name);
  StoreChar(p + 25, entry.length_code);
  StoreInt16(p + 26, entry.count);
}

PrepaidEntry DecodePrepaid(std::span<const uint8_t, kPrepaidEntrySize> in) {
  const uint8_t* p = in.data();
  PrepaidEntry entry;
  LoadBytes(p + 0, entry.caller_name);
  entry.length_code = LoadChar(p + 25);
  entry.count = LoadInt16(p + 26);
  return entry;
}

PrepaidEntry ReadPrepaid(RecordFile& file, int n) {
  return DecodePrepaid(ReadRecordBytes<kPrepaidEntrySize>(file, n));
}

void WritePrepaid(RecordFile& file, int n, const PrepaidEntry& entry) {
  std::array<uint8_t, kPrepaidEntrySize> bytes;
  EncodePrepaid(entry, bytes);
  file.Write(n, bytes);
}

}  // namespace fm
