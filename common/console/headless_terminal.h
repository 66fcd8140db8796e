// The terminal when standard input or output is not a terminal (cron, BBS
// events, scripts): plain text, no escape codes.
//
// Each time the program waits for an answer (once per ReadLine or ReadKey)
// and once when it ends, the screen is written to the output as 25 lines
// of UTF-8 text, one per row, trailing blanks removed, followed by the
// separator line kScreenSeparator: 81 '=' characters, one more than any
// row can hold, so it never appears inside a screen.
//
// Answers come from the input, one per line: ReadLine takes one line (a CR,
// LF or CR LF ends it and is dropped), ReadKey the first character of one
// line (ENTER for an empty line), dropping the rest of that line, so the
// line end of a one-key answer is never taken as the next answer. Input is
// read as UTF-8; characters that code page 437 lacks are dropped. A last
// line without a line end still counts as a line. End of input while an answer is awaited
// throws InputEnded. Pause returns at once and Beep is silent.
#ifndef FM_COMMON_CONSOLE_HEADLESS_TERMINAL_H_
#define FM_COMMON_CONSOLE_HEADLESS_TERMINAL_H_

#include <istream>
#include <ostream>
#include <string>

#include "common/console/terminal.h"

namespace fm {

inline const std::string kScreenSeparator(81, '=');

class HeadlessTerminal : public Terminal {
 public:
  HeadlessTerminal(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
  void Changed(const Screen&) override {}
  void AnswerAwaited(const Screen& screen, Answer answer) override;
  char NextKey(const Screen& screen) override;
  void Wait(const Screen&, int) override {}
  void Beep() override {}
  void Finish(const Screen& screen) override { WriteScreen(screen); }

 private:
  void WriteScreen(const Screen& screen);
  // The next character of the input as UTF-8: its code point, or -1 at the
  // end of input; broken sequences give U+FFFD.
  long NextCodePoint();
  // NextCodePoint with the LF of a CR LF left out: a line end is one CR
  // or LF.
  long NextCharacterOfLine();
  // A one-key answer: the first character of the next line.
  char KeyOfNextLine();

  std::istream& in_;
  std::ostream& out_;
  bool reading_line_ = false;
  int keys_in_line_ = 0;
  bool drop_line_feed_ = false;  // the CR of a CR LF was taken
};

}  // namespace fm

#endif  // FM_COMMON_CONSOLE_HEADLESS_TERMINAL_H_
