#include "common/console/console.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace fm {

Console::Console(Terminal& terminal) : terminal_(terminal) {}

void Console::ClearScreen() {
  for (Cell& cell : screen_.cells) cell = Cell{' ', screen_.fg, screen_.bg};
  screen_.row = 1;
  screen_.column = 1;
  terminal_.Changed(screen_);
}

void Console::SetColor(int fg, int bg) {
  screen_.fg = static_cast<uint8_t>(fg & 15);
  screen_.bg = static_cast<uint8_t>(bg & 7);
}

void Console::MoveCursor(int row, int column) {
  screen_.row = std::clamp(row, 1, kScreenRows);
  screen_.column = std::clamp(column, 1, kScreenColumns);
  terminal_.RowsChanged(screen_, 1, 0);
}

void Console::NextRow() {
  screen_.column = 1;
  if (screen_.row < kScreenRows) ++screen_.row;
}

void Console::Put(uint8_t ch) {
  screen_.At(screen_.row, screen_.column) = Cell{ch, screen_.fg, screen_.bg};
  if (++screen_.column > kScreenColumns) NextRow();
}

void Console::Write(std::string_view text) {
  const int first_row = screen_.row;
  for (char ch : text) Put(static_cast<uint8_t>(ch));
  // The cursor row only grows while writing (a write past row 25 stays on
  // row 25), so the changed rows run from where it started to where it is.
  terminal_.RowsChanged(screen_, first_row, screen_.row);
}

void Console::WriteLine(std::string_view text) {
  const int first_row = screen_.row;
  for (char ch : text) Put(static_cast<uint8_t>(ch));
  NextRow();
  // The cursor row only grows while writing (a write past row 25 stays on
  // row 25), so the changed rows run from where it started to where it is.
  terminal_.RowsChanged(screen_, first_row, screen_.row);
}

std::string Console::ReadLine(std::string_view prompt) {
  Write(prompt);
  terminal_.AnswerAwaited(screen_, Answer::kLine);
  std::string line;
  // Where each typed character was echoed, so Backspace can blank exactly
  // that cell even after the echo wrapped to the next row.
  std::vector<std::pair<int, int>> echoed_at;
  for (;;) {
    char key = terminal_.NextKey(screen_);
    if (key == kEnterKey) break;
    if (key == kBackspaceKey) {
      if (line.empty()) continue;
      line.pop_back();
      auto [row, column] = echoed_at.back();
      echoed_at.pop_back();
      screen_.row = row;
      screen_.column = column;
      screen_.At(row, column) = Cell{' ', screen_.fg, screen_.bg};
      terminal_.Changed(screen_);
      continue;
    }
    uint8_t ch = static_cast<uint8_t>(key);
    if (ch < 0x20 || ch == 0x7f) continue;
    if (line.size() >= kMaxLineLength) {
      terminal_.Beep();
      continue;
    }
    line += key;
    echoed_at.emplace_back(screen_.row, screen_.column);
    Put(ch);
    terminal_.Changed(screen_);
  }
  NextRow();
  terminal_.Changed(screen_);
  return line;
}

char Console::ReadKey() {
  terminal_.AnswerAwaited(screen_, Answer::kKey);
  return terminal_.NextKey(screen_);
}

void Console::Pause(int seconds) { terminal_.Wait(screen_, seconds); }

void Console::Beep() { terminal_.Beep(); }

}  // namespace fm
