// The virtual 80 x 25 screen that every program draws on.
#ifndef FM_COMMON_CONSOLE_SCREEN_H_
#define FM_COMMON_CONSOLE_SCREEN_H_

#include <array>
#include <cstdint>
#include <string>

namespace fm {

constexpr int kScreenRows = 25;
constexpr int kScreenColumns = 80;

// One character cell: a code page 437 byte and its colour pair.
struct Cell {
  uint8_t ch = ' ';
  uint8_t fg = 7;  // 0-15
  uint8_t bg = 0;  // 0-7
  friend bool operator==(const Cell&, const Cell&) = default;
};

// The screen does not scroll: the row after row 25 is row 25 again, so a
// line end on row 25 goes to its column 1, and so does a write that runs
// past its column 80.
struct Screen {
  std::array<Cell, kScreenRows * kScreenColumns> cells{};
  int row = 1;  // cursor, counted from 1
  int column = 1;
  uint8_t fg = 7;  // current colour pair
  uint8_t bg = 0;

  Cell& At(int r, int c) { return cells[(r - 1) * kScreenColumns + (c - 1)]; }
  const Cell& At(int r, int c) const { return cells[(r - 1) * kScreenColumns + (c - 1)]; }
  // The 80 code page 437 bytes of a row.
  std::string RowBytes(int r) const;
  // The lowest row that holds anything but blanks on black, or the
  // cursor's row when that is lower: what a program left on the screen.
  int LastUsedRow() const;
};

// A blank on black looks like the terminal itself.
bool IsBlankCell(const Cell& cell);

}  // namespace fm

#endif  // FM_COMMON_CONSOLE_SCREEN_H_
