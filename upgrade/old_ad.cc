/*
 * Encodes and decodes the 851-byte old ad record field by field at fixed offsets, writing 16-bit
 * integers low byte first and copying text and byte fields unchanged. Each offset is the previous
 * one plus that field's width, e.g. kCategory 27 is 2 plus the 25 caller-name bytes, and the ten
 * 65-byte lines run from 129 to 779. EncodeOldAd and DecodeOldAd read the same table, so decoding
 * an encoded record gives back every field.
 */
#include "upgrade/old_ad.h"

#include <algorithm>

namespace fm {
namespace {

// Field offsets of the 851-byte record.
constexpr int kDeleted = 0;
constexpr int kCallerName = 2;
constexpr int kCategory = 27;
constexpr int kPostedDate = 29;
constexpr int kItemCost = 39;
constexpr int kContactInfo = 49;
constexpr int kItem = 99;
constexpr int kLines = 129;
constexpr int kOrigin = 779;
constexpr int kAdNumber = 814;
constexpr int kVisible = 822;
constexpr int kReservedText = 823;
// The reserved text runs from 823 to 848, and 848 plus these 3 bytes is 851, the record size.
constexpr int kUnused = 848;

void PutInt16(uint8_t* out, int16_t value) {
  // The cast keeps a negative value's two's-complement bits, so -1 is written as ff ff.
  uint16_t bits = static_cast<uint16_t>(value);
  out[0] = static_cast<uint8_t>(bits & 0xff);
  out[1] = static_cast<uint8_t>(bits >> 8);
}

int16_t GetInt16(const uint8_t* in) {
  // The bytes are joined as an unsigned value and then read as signed, so ff ff gives back -1.
  return static_cast<int16_t>(static_cast<uint16_t>(in[0] | (in[1] << 8)));
}

// Each overload copies exactly N bytes, the field's width, with no terminator added and no
// trimming.
template <size_t N>
void PutBytes(uint8_t* out, const std::array<char, N>& field) {
  std::transform(field.begin(), field.end(), out, [](char c) { return static_cast<uint8_t>(c); });
}

template <size_t N>
void PutBytes(uint8_t* out, const std::array<uint8_t, N>& field) {
  std::copy(field.begin(), field.end(), out);
}

template <size_t N>
void GetBytes(const uint8_t* in, std::array<char, N>& field) {
  std::transform(in, in + N, field.begin(), [](uint8_t b) { return static_cast<char>(b); });
}

template <size_t N>
void GetBytes(const uint8_t* in, std::array<uint8_t, N>& field) {
  std::copy(in, in + N, field.begin());
}

}  // namespace

// The fixed-extent span makes the caller supply exactly 851 bytes, checked at compile time.
void EncodeOldAd(const OldAdRecord& ad, std::span<uint8_t, kOldAdRecordSize> out) {
  uint8_t* p = out.data();
  PutInt16(p + kDeleted, ad.deleted);
  PutBytes(p + kCallerName, ad.caller_name);
  PutInt16(p + kCategory, ad.category);
  PutBytes(p + kPostedDate, ad.posted_date);
  PutBytes(p + kItemCost, ad.item_cost);
  PutBytes(p + kContactInfo, ad.contact_info);
  PutBytes(p + kItem, ad.item);
  for (int k = 0; k < kOldAdTextLines; ++k) PutBytes(p + kLines + kOldAdLineWidth * k, ad.lines[k]);
  PutBytes(p + kOrigin, ad.origin);
  PutBytes(p + kAdNumber, ad.ad_number);
  p[kVisible] = static_cast<uint8_t>(ad.visible);
  PutBytes(p + kReservedText, ad.reserved_text);
  PutBytes(p + kUnused, ad.unused);
}

OldAdRecord DecodeOldAd(std::span<const uint8_t, kOldAdRecordSize> in) {
  const uint8_t* p = in.data();
  OldAdRecord ad;
  ad.deleted = GetInt16(p + kDeleted);
  GetBytes(p + kCallerName, ad.caller_name);
  ad.category = GetInt16(p + kCategory);
  GetBytes(p + kPostedDate, ad.posted_date);
  GetBytes(p + kItemCost, ad.item_cost);
  GetBytes(p + kContactInfo, ad.contact_info);
  GetBytes(p + kItem, ad.item);
  for (int k = 0; k < kOldAdTextLines; ++k) GetBytes(p + kLines + kOldAdLineWidth * k, ad.lines[k]);
  GetBytes(p + kOrigin, ad.origin);
  GetBytes(p + kAdNumber, ad.ad_number);
  // visible is one raw byte, so any value, not only 'Y' or 'N', passes through unchanged.
  ad.visible = static_cast<char>(p[kVisible]);
  GetBytes(p + kReservedText, ad.reserved_text);
  GetBytes(p + kUnused, ad.unused);
  return ad;
}

}  // namespace fm
