// The console layer: drawing on the 80 x 25 screen and reading keys.
#ifndef FM_COMMON_CONSOLE_CONSOLE_H_
#define FM_COMMON_CONSOLE_CONSOLE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/console/screen.h"
#include "common/console/styles.h"
#include "common/console/terminal.h"
#include "common/text/letter_case.h"
#include "common/text/numbers.h"

namespace fm {

// Texts passed to Write are code page 437 bytes. Colours are taken modulo
// 16 (foreground) and 8 (background); MoveCursor keeps the cursor on the
// screen. ReadLine takes at most kMaxLineLength characters (further keys
// beep) and ignores control keys other than Enter and Backspace. ReadKey
// returns Enter as kEnterKey, Backspace as kBackspaceKey and Esc as 27. A
// key that ends a Pause early is consumed.
class Console {
 public:
  static constexpr int kMaxLineLength = 255;

  explicit Console(Terminal& terminal);

  void ClearScreen();
  void SetColor(int fg, int bg);
  void SetColor(Style style) { SetColor(style.fg, style.bg); }
  void MoveCursor(int row, int column);
  void Write(std::string_view text);
  void WriteLine(std::string_view text = {});
  std::string ReadLine(std::string_view prompt = {});
  char ReadKey();
  void Pause(int seconds);
  void Beep();

  const Screen& screen() const { return screen_; }
  Terminal& terminal() { return terminal_; }

 private:
  // Puts one character at the cursor and advances the cursor.
  void Put(uint8_t ch);
  void NextRow();

  Terminal& terminal_;
  Screen screen_;
};

// Column 41 - (length + 1) div 2 of `row`; colours unchanged. A text
// longer than 80 characters is cut to its first 80, at column 1.
void CenterText(Console& console, int row, std::string_view text);
// Rows 23 and 24 as black-on-light-grey bars; leaves 0 on 7 current.
void ClearInputRows(Console& console);
// WriteLine of `width` blanks at row, column.
void BlankSpan(Console& console, int row, int column, int width);
// The text with one blank at each end, centred on `row` in kNoticeBar and
// cut to the screen width; leaves kNoticeBar current.
void NoticeBar(Console& console, int row, std::string_view text);

// NumberText and one blank at the cursor.
void ShowNumber(Console& console, int value);
// ShowNumber at row, column: a running counter.
void ShowNumberAt(Console& console, int row, int column, int value);

}  // namespace fm

#endif  // FM_COMMON_CONSOLE_CONSOLE_H_
