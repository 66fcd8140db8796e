// Numbers in answers, text files and on the screen, by the number rules.
#ifndef FM_COMMON_TEXT_NUMBERS_H_
#define FM_COMMON_TEXT_NUMBERS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fm {

// The real number at the start of a text, by the number rules.
double ReadNumber(std::string_view text);
// Nearest integer, halves to even; nothing when outside 16 bits.
std::optional<int16_t> ToInt16(double value);
// " 5" / "-5".
std::string NumberText(int value);

}  // namespace fm

#endif  // FM_COMMON_TEXT_NUMBERS_H_
