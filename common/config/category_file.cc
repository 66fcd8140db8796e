#include "common/config/category.h"
#include "common/files/files.h"

namespace fm {

// A missing file is a FileError naming it, from ReadWholeFile.
CategoryTable LoadCategories() { return ParseCategories(ReadWholeFile(kCategoryFile)); }

std::vector<std::array<std::string, 7>> LoadCategoryTexts() {
  return ParseCategoryTexts(ReadWholeFile(kCategoryFile));
}

}  // namespace fm
