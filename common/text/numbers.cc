// Numbers in answers, text files and on the screen.
#include "common/text/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace fm {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The power of ten of the first nonzero digit of `number` (digits, a point
// and digits, perhaps "e", a sign and digits), for a number that a double
// cannot hold, so never 0; the exponent is taken up to a billion.
long LeadingPowerOfTen(const std::string& number) {
  const size_t e = number.find('e');
  const std::string_view mantissa = std::string_view(number).substr(0, e);
  long exponent = 0;
  if (e != std::string::npos) {
    size_t at = e + 1;
    const bool negative = at < number.size() && number[at] == '-';
    if (at < number.size() && (number[at] == '-' || number[at] == '+')) ++at;
    for (; at < number.size() && exponent < 1000000000; ++at)
      exponent = exponent * 10 + (number[at] - '0');
    if (negative) exponent = -exponent;
  }
  const size_t point = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_of("123456789");
  const long place =
      first < point ? static_cast<long>(point - first) - 1 : -static_cast<long>(first - point);
  return place + exponent;
}

}  // namespace

double ReadNumber(std::string_view text) {
  // Blanks, tabs and line feeds do not count wherever they stand.
  std::string packed;
  for (char ch : text)
    if (ch != ' ' && ch != '\t' && ch != '\n') packed += ch;

  size_t at = 0;
  bool negative = false;
  if (at < packed.size() && (packed[at] == '+' || packed[at] == '-'))
    negative = packed[at++] == '-';
  // Digits, '.', 'e' and exponent, for from_chars; the leading zero makes
  // ".5" readable and changes no value.
  std::string number = "0";
  bool has_digits = false;
  while (at < packed.size() && IsDigit(packed[at])) {
    number += packed[at++];
    has_digits = true;
  }
  if (at < packed.size() && packed[at] == '.') {
    number += packed[at++];
    while (at < packed.size() && IsDigit(packed[at])) {
      number += packed[at++];
      has_digits = true;
    }
  }
  if (!has_digits) return 0;
  if (at < packed.size() && std::string_view("EeDd").find(packed[at]) != std::string_view::npos) {
    size_t digits = at + 1;
    std::string exponent = "e";
    if (digits < packed.size() && (packed[digits] == '+' || packed[digits] == '-'))
      exponent += packed[digits++];
    if (digits < packed.size() && IsDigit(packed[digits])) {
      while (digits < packed.size() && IsDigit(packed[digits])) exponent += packed[digits++];
      number += exponent;
    }
  }
  double value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Too large or too small for a double: infinity or zero. Leading
    // zeros after the point make a number tiny as much as a negative
    // exponent does, so it is the first digit's power of ten that decides.
    value = LeadingPowerOfTen(number) < 0 ? 0.0 : std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

std::optional<int16_t> ToInt16(double value) {
  if (std::isnan(value)) return std::nullopt;
  double whole = std::floor(value);
  double fraction = value - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
  if (whole < -32768 || whole > 32767) return std::nullopt;
  return static_cast<int16_t>(whole);
}

std::string NumberText(int value) {
  std::string text = value >= 0 ? std::string(1, ' ') : std::string();
  text += std::to_string(value);
  return text;
}

}  // namespace fm
