// The shared screen helpers: centred text, the input bars, blank spans,
// notice bars, numbers.
#include <string>

#include "common/console/console.h"

namespace fm {

void CenterText(Console& console, int row, std::string_view text) {
  // A longer text is cut to the screen width, so the start column stays at 1 or more.
  if (text.size() > kScreenColumns) text = text.substr(0, kScreenColumns);
  int length = static_cast<int>(text.size());
  // Length 10 starts at column 36 and ends at 45, leaving 35 columns on each side; an odd length
  // 11 starts at 35, one more blank on the right.
  console.MoveCursor(row, 41 - (length + 1) / 2);
  console.Write(text);
}

void ClearInputRows(Console& console) {
  console.SetColor(kInputBar);
  for (int row : {23, 24}) BlankSpan(console, row, 1, kScreenColumns);
}

void BlankSpan(Console& console, int row, int column, int width) {
  console.MoveCursor(row, column);
  // A zero or negative width writes an empty line.
  console.WriteLine(std::string(width > 0 ? width : 0, ' '));
}

void NoticeBar(Console& console, int row, std::string_view text) {
  console.SetColor(kNoticeBar);
  // One blank pads each side of the notice inside the bar's colour.
  CenterText(console, row, " " + std::string(text) + " ");
}

void ShowNumber(Console& console, int value) { console.Write(NumberText(value) + " "); }

void ShowNumberAt(Console& console, int row, int column, int value) {
  console.MoveCursor(row, column);
  ShowNumber(console, value);
}

}  // namespace fm
