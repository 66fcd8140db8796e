// ReadNumber and ToInt16: blanks never matter, nothing after the number
// matters, a sign negates, the value is the nearest double of the
// number's digits, and ToInt16 rounds halves to even within 16 bits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/console/console.h"
#include "fuzz/check.h"

namespace fm {
namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An independent reading of the same grammar, converted by strtod.
double ReferenceNumber(const std::string& packed) {
  size_t at = 0;
  std::string number;
  if (at < packed.size() && (packed[at] == '+' || packed[at] == '-')) number += packed[at++];
  size_t digits = 0;
  while (at < packed.size() && IsDigit(packed[at])) number += packed[at++], ++digits;
  if (at < packed.size() && packed[at] == '.') {
    number += packed[at++];
    while (at < packed.size() && IsDigit(packed[at])) number += packed[at++], ++digits;
  }
  if (digits == 0) return 0;
  if (at < packed.size() && std::strchr("EeDd", packed[at]) != nullptr && packed[at] != '\0') {
    size_t end = at + 1;
    std::string exponent = "e";
    if (end < packed.size() && (packed[end] == '+' || packed[end] == '-'))
      exponent += packed[end++];
    if (end < packed.size() && IsDigit(packed[end])) {
      while (end < packed.size() && IsDigit(packed[end])) exponent += packed[end++];
      number += exponent;
    }
  }
  return std::strtod(number.c_str(), nullptr);
}

std::optional<int16_t> ReferenceInt16(double value) {
  if (std::isnan(value)) return std::nullopt;
  const double nearest = std::nearbyint(value);  // ties to even
  if (nearest < -32768 || nearest > 32767) return std::nullopt;
  return static_cast<int16_t>(nearest);
}

void CheckToInt16(double value) {
  const std::optional<int16_t> result = ToInt16(value);
  Check(result == ReferenceInt16(value), "ToInt16 is the nearest integer, halves to even");
  if (result) {
    Check(*result >= -32768 && *result <= 32767, "ToInt16 within 16 bits");
    Check(std::fabs(*result - value) <= 0.5, "ToInt16 within a half of the value");
  }
}

}  // namespace
}  // namespace fm

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fm;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double value = ReadNumber(text);
  Check(!std::isnan(value), "ReadNumber never gives NaN");

  std::string packed;
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') packed += c;
  Check(SameBits(ReadNumber(packed), value), "blanks, tabs and line feeds do not count");
  Check(SameBits(ReadNumber(text + "x"), value), "a character that ends the number adds nothing");
  // Values the two conversions may round differently: none expected.
  Check(SameBits(ReferenceNumber(packed), value), "the nearest double of the digits");
  if (packed.empty() || (packed[0] != '+' && packed[0] != '-')) {
    Check(ReadNumber("-" + text) == -value, "a minus sign negates");
    Check(SameBits(ReadNumber("+" + text), value), "a plus sign changes nothing");
  }

  CheckToInt16(value);
  if (size >= sizeof(double)) {
    double raw;  // any bit pattern: infinities, NaNs, huge and tiny values
    std::memcpy(&raw, data, sizeof raw);
    CheckToInt16(raw);
  }
  return 0;
}
