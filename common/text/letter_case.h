// Letter case as DOS knows it: only the letters a to z have capitals, so
// code page 437 letters stay as typed.
#ifndef FM_COMMON_TEXT_LETTER_CASE_H_
#define FM_COMMON_TEXT_LETTER_CASE_H_

#include <string>
#include <string_view>

namespace fm {

char UpperCase(char c);
std::string UpperCase(std::string_view text);
bool SameIgnoringCase(std::string_view a, std::string_view b);

}  // namespace fm

#endif  // FM_COMMON_TEXT_LETTER_CASE_H_
