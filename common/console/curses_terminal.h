// The full-screen terminal, drawn with ncursesw.
//
// The virtual screen is copied to the terminal when input is awaited, at a
// pause, at the end and otherwise at most about 30 times a second, so a
// pass that updates a counter per record does not redraw per write. A
// change that comes too soon after a draw is drawn by a helper thread once
// the interval has passed, so a notice written just before a long silent
// pass still shows. All curses calls are made under one mutex.
//
// The terminal is restored at the end and on SIGINT, SIGTERM, SIGHUP and
// SIGQUIT (which then exit with status 128 + signal). At the end the final
// screen is written once more on the normal screen, in its colours, so it
// stays visible above the shell prompt. A terminal smaller than 80 x 25 shows a
// notice instead of the screen until it is enlarged.
#ifndef FM_COMMON_CONSOLE_CURSES_TERMINAL_H_
#define FM_COMMON_CONSOLE_CURSES_TERMINAL_H_

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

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
  void RowsChanged(const Screen& screen, int first_row, int last_row) override;
  char NextKey(const Screen& screen) override;
  void Wait(const Screen& screen, int seconds) override;
  void Beep() override;
  void Finish(const Screen& screen) override;

 private:
  // Copies the screen to the terminal; the mutex is held.
  void Draw(const Screen& screen);
  // The helper thread: draws the pending screen when its time comes.
  void DrawLater();
  void StopDrawing();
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
  int drawn_lines_ = 0;          // terminal size at the last draw
  int drawn_columns_ = 0;
  std::chrono::steady_clock::time_point last_draw_{};

  std::mutex mutex_;
  std::condition_variable wake_;
  std::optional<Screen> pending_;  // changed since the last draw
  bool stopping_ = false;
  std::thread drawer_;
};

}  // namespace fm

#endif  // FM_COMMON_CONSOLE_CURSES_TERMINAL_H_
