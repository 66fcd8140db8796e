// Little-endian fields at fixed offsets of a record's bytes.
#ifndef FM_COMMON_RECORDS_RECORD_BYTES_H_
#define FM_COMMON_RECORDS_RECORD_BYTES_H_

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "common/files/files.h"
#include "common/records/text_field.h"

namespace fm {

// Writes the two's complement bits low byte first, whatever the host byte order. For example, -3
// becomes FD FF.
inline void StoreInt16(uint8_t* at, int16_t value) {
  const auto bits = static_cast<uint16_t>(value);
  at[0] = static_cast<uint8_t>(bits & 0xFF);
  at[1] = static_cast<uint8_t>(bits >> 8);
}

inline int16_t LoadInt16(const uint8_t* at) {
  // The bytes are combined as an int and narrowed through uint16_t, so FD FF becomes 0xFFFD and
  // then -3.
  return static_cast<int16_t>(static_cast<uint16_t>(at[0] | (at[1] << 8)));
}

// Copies the double's bit pattern with memcpy and writes it low byte first as eight bytes.
inline void StoreDouble(uint8_t* at, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) at[i] = static_cast<uint8_t>(bits >> (8 * i));
}

// Rebuilds the 64 bits from eight bytes, low byte first, and copies them into a double.
inline double LoadDouble(const uint8_t* at) {
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(at[i]) << (8 * i);
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Each overload copies exactly N bytes, with no terminator or padding: char arrays for text
// fields, uint8_t arrays for raw bytes.
template <size_t N>
void StoreBytes(uint8_t* at, const std::array<char, N>& field) {
  std::memcpy(at, field.data(), N);
}

template <size_t N>
void StoreBytes(uint8_t* at, const std::array<uint8_t, N>& field) {
  std::memcpy(at, field.data(), N);
}

template <size_t N>
void LoadBytes(const uint8_t* at, std::array<char, N>& field) {
  std::memcpy(field.data(), at, N);
}

template <size_t N>
void LoadBytes(const uint8_t* at, std::array<uint8_t, N>& field) {
  std::memcpy(field.data(), at, N);
}

inline void StoreChar(uint8_t* at, char value) { *at = static_cast<uint8_t>(value); }
inline char LoadChar(const uint8_t* at) { return static_cast<char>(*at); }

// Reads record n of `file` into a fixed-size byte array.
template <size_t N>
std::array<uint8_t, N> ReadRecordBytes(RecordFile& file, int n) {
  // The array is left uninitialised here and filled by file.Read.
  std::array<uint8_t, N> bytes;
  file.Read(n, bytes);
  return bytes;
}

}  // namespace fm

#endif  // FM_COMMON_RECORDS_RECORD_BYTES_H_
