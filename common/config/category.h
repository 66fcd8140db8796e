// The category file FLEAMART.CAT.
#ifndef FM_COMMON_CONFIG_CATEGORY_H_
#define FM_COMMON_CONFIG_CATEGORY_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"

namespace fm {

constexpr char kCategoryFile[] = "FLEAMART.CAT";
constexpr int kMaxCategories = 304;

// One entry's seven items. Items 2, 3 and 7 have a meaning here: the
// category's name (fmweb's page titles), and a number of days that a
// category whose item 7 is "F" gives its ads in FMUPGRD's expiration step.
// Items 1, 4, 5 and 6 belong to the door, and nothing we hold settles what
// they mean, so they keep their place numbers.
struct Category {
  int16_t item1 = 0;
  std::string name;  // item 2
  int16_t days = 0;  // item 3
  std::string item4;
  float item5 = 0;
  std::string item6;
  std::string days_rule;  // item 7, "F" = the ads take `days`
};

using CategoryTable = std::vector<Category>;

// A category entry that cannot be read with its types; what() names the
// file and the entry number.
struct CategoryError : FatalError {
  CategoryError(int entry, const std::string& reason);
  int entry;
  std::string reason;  // what() without the file and entry
};

// Entries of seven comma-separated items; at most 304 are read.
CategoryTable ParseCategories(std::string_view text);
// The same items, every one read as text.
std::vector<std::array<std::string, 7>> ParseCategoryTexts(std::string_view text);

// Reads FLEAMART.CAT of the current directory. A missing file is a
// FileError naming it.
CategoryTable LoadCategories();
std::vector<std::array<std::string, 7>> LoadCategoryTexts();

}  // namespace fm

#endif  // FM_COMMON_CONFIG_CATEGORY_H_
