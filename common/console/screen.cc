/*
 * Reads a row back as bytes and finds the lowest row left non-blank.
 */
#include "common/console/screen.h"

namespace fm {

std::string Screen::RowBytes(int r) const {
  std::string bytes;
  for (int c = 1; c <= kScreenColumns; ++c) bytes += static_cast<char>(At(r, c).ch);
  return bytes;
}

bool IsBlankCell(const Cell& cell) { return (cell.ch == ' ' || cell.ch == 0) && cell.bg == 0; }

int Screen::LastUsedRow() const {
  // Scans up from row 25 to just below the cursor; the cursor row is the fallback.
  for (int r = kScreenRows; r > row; --r) {
    for (int c = 1; c <= kScreenColumns; ++c) {
      if (!IsBlankCell(At(r, c))) return r;
    }
  }
  return row;
}

}  // namespace fm
