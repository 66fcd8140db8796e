#include "common/config/category.h"
#include "common/files/files.h"

#include <cerrno>

namespace fm {

namespace {

std::string CategoryFileText() {
  if (!FileExists(kCategoryFile))
    throw FileError("open", kCategoryFile, ENOENT);
  return ReadWholeFile(kCategoryFile);
}

}  // namespace

CategoryTable LoadCategories() { return ParseCategories(CategoryFileText()); }

std::vector<std::array<std::string, 7>> LoadCategoryTexts() {
  return ParseCategoryTexts(CategoryFileText());
}

}  // namespace fm
