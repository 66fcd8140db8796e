// Numbers in answers, text files and on the screen.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "common/console/console.h"

namespace fm {

namespace {

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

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
    // Too large or too small for a double: infinity or zero.
    bool tiny = number.find("e-") != std::string::npos;
    value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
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

void ShowNumber(Console& console, int value) { console.Write(NumberText(value) + " "); }

}  // namespace fm
