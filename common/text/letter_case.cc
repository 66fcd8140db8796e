/*
 * Folds case for ASCII letters only: just a to z are changed, so every other byte, including those
 * above 127, stays as it is and must match exactly.
 */
#include "common/text/letter_case.h"

namespace fm {

char UpperCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCase(c);
  return upper;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Texts of different lengths are never equal, even when one is a prefix of the other.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperCase(a[i]) != UpperCase(b[i])) return false;
  }
  return true;
}

}  // namespace fm
