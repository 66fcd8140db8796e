/*
 * Reads text and colours from a Screen for test assertions. Rows and columns are counted from 1.
 */
#include "common/testing/screen_text.h"

namespace fm {

std::string TextAt(const Screen& screen, int row, int column, int length) {
  std::string text;
  // Columns past kScreenColumns are skipped, so a length that runs off the edge gives a shorter
  // string.
  for (int c = column; c < column + length && c <= kScreenColumns; ++c)
    text += static_cast<char>(screen.At(row, c).ch);
  return text;
}

std::string RowText(const Screen& screen, int row) {
  std::string text = TextAt(screen, row, 1, kScreenColumns);
  // On an all-blank row, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
  // is erased and the result is empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ScreenDump(const Screen& screen) {
  std::string dump;
  for (int r = 1; r <= kScreenRows; ++r) dump += RowText(screen, r) + "\n";
  return dump;
}

bool HasColors(const Screen& screen, int row, int column, int length, int fg, int bg) {
  // Unlike TextAt, this does not clip to the screen width. A length of 0 gives true.
  for (int c = column; c < column + length; ++c) {
    const Cell& cell = screen.At(row, c);
    if (cell.fg != fg || cell.bg != bg) return false;
  }
  return true;
}

}  // namespace fm
