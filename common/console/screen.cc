#include "common/console/screen.h"

namespace fm {

std::string Screen::RowBytes(int r) const {
  std::string bytes;
  for (int c = 1; c <= kScreenColumns; ++c) bytes += static_cast<char>(At(r, c).ch);
  return bytes;
}

}  // namespace fm
