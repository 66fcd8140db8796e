// The full-screen terminal, drawn with ncursesw.
//
// The virtual screen is copied to the terminal when input is awaited, at a
// pause, at the end and otherwise at most about 30 times a second, so a
// pass that updates a counter per record does not redraw per write. The
// terminal is restored at the end and on SIGINT, SIGTERM and SIGHUP (which
// then exit with status 128 + signal). At the end the final screen is
// written once more on the normal screen, in its colours, so it stays
// visible above the shell prompt. A terminal smaller than 80 x 25 shows a
// notice instead of the screen until it is enlarged.
#ifndef FM_COMMON_CONSOLE_CURSES_TERMINAL_H_
#define FM_COMMON_CONSOLE_CURSES_TERMINAL_H_

#include <chrono>
#include <optional>
#include <string>

#include "common/console/terminal.h"

namespace fm {

class CursesTerminal : public Terminal {
 public:
  // Throws FatalError when the terminal type is unknown.
  CursesTerminal();
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void Changed(const Screen& screen) override;
  char NextKey(const Screen& screen) override;
  void Wait(const Screen& screen, int seconds) override;
  void Beep() override;
  void Finish(const Screen& screen) override;

 private:
  void Draw(const Screen& screen);
  bool TooSmall() const;
  void ShowSizeNotice();
  // The curses attributes and colour pair of a PC colour pair.
  void ColorOf(const Cell& cell, unsigned long& attributes, short& pair) const;
  // The final screen as text with plain colour sequences.
  std::string FinalScreenText(const Screen& screen) const;

  bool sixteen_colors_ = false;
  bool colors_ = false;
  bool open_ = false;
  std::optional<Screen> shown_;  // what the terminal shows now
  int drawn_lines_ = 0;  // terminal size at the last draw
  int drawn_columns_ = 0;
  std::chrono::steady_clock::time_point last_draw_{};
};

}  // namespace fm

#endif  // FM_COMMON_CONSOLE_CURSES_TERMINAL_H_
