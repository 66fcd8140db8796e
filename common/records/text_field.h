// Fixed-width, blank-padded text fields of the record files.
#ifndef FM_COMMON_RECORDS_TEXT_FIELD_H_
#define FM_COMMON_RECORDS_TEXT_FIELD_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace fm {

template <size_t N>
using Text = std::array<char, N>;

// Stores `value` left-aligned, blank-padded, cut to the width.
template <size_t N>
void SetText(Text<N>& field, std::string_view value) {
  field.fill(' ');
  std::copy_n(value.begin(), std::min(N, value.size()), field.begin());
}

template <size_t N>
Text<N> MakeText(std::string_view value) {
  Text<N> field;
  SetText(field, value);
  return field;
}

// The full width, trailing blanks included.
template <size_t N>
std::string GetText(const Text<N>& field) {
  return std::string(field.begin(), field.end());
}

// The same, without a copy: valid while the field is.
template <size_t N>
std::string_view TextView(const Text<N>& field) {
  return std::string_view(field.data(), N);
}

}  // namespace fm

#endif  // FM_COMMON_RECORDS_TEXT_FIELD_H_
