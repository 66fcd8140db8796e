// Answers are compared in upper case; only the ASCII letters change, as on
// DOS, so code page 437 letters stay as typed.
#ifndef FM_READER_UPPER_CASE_H_
#define FM_READER_UPPER_CASE_H_

#include <string>

namespace fm {

inline char UpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string UpperCase(std::string text) {
  for (char& c : text) c = UpperCase(c);
  return text;
}

}  // namespace fm

#endif  // FM_READER_UPPER_CASE_H_
