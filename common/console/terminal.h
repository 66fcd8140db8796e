// What the console needs from a real or scripted terminal.
#ifndef FM_COMMON_CONSOLE_TERMINAL_H_
#define FM_COMMON_CONSOLE_TERMINAL_H_

#include <memory>
#include <stdexcept>
#include <string>

#include "common/console/screen.h"

namespace fm {

// Keys as the console sees them: code page 437 bytes, Enter as CR and
// Backspace as BS, whatever the terminal sent.
constexpr char kEnterKey = '\r';
constexpr char kBackspaceKey = '\b';

// Input ended (standard input closed) while the program awaited an answer.
struct InputEnded : std::runtime_error {
  InputEnded() : std::runtime_error("input ended while an answer was awaited") {}
};

// What kind of answer the program waits for.
enum class Answer { kLine, kKey };

class Terminal {
 public:
  virtual ~Terminal() = default;
  // The screen changed; the terminal may show it now or later.
  virtual void Changed(const Screen& screen) = 0;
  // Only rows first_row to last_row (none when first_row > last_row) and
  // the cursor changed. A terminal that keeps a copy of the screen copies
  // just those, which matters for a counter written per record.
  virtual void RowsChanged(const Screen& screen, int first_row, int last_row) {
    (void)first_row;
    (void)last_row;
    Changed(screen);
  }
  // The program starts to wait for an answer: called once per ReadLine or
  // ReadKey, before its first key.
  virtual void AnswerAwaited(const Screen& screen, Answer answer) {
    (void)screen;
    (void)answer;
  }
  // Shows the screen and waits for one key. Throws InputEnded.
  virtual char NextKey(const Screen& screen) = 0;
  // Shows the screen and waits up to `seconds`; a key ends the wait early
  // and is consumed.
  virtual void Wait(const Screen& screen, int seconds) = 0;
  virtual void Beep() = 0;
  // The program ends: leave the final screen visible and restore the
  // terminal.
  virtual void Finish(const Screen& screen) = 0;
};

// A terminal for tests: keys come from a script ('\n' counts as Enter); the
// screen is only kept. Running out of keys throws InputEnded.
class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(std::string keys = {}) : keys_(std::move(keys)) {}
  void AddKeys(const std::string& keys) { keys_ += keys; }
  void Changed(const Screen&) override {}
  void AnswerAwaited(const Screen&, Answer) override { ++answers_awaited; }
  char NextKey(const Screen& screen) override;
  void Wait(const Screen&, int seconds) override { waited_seconds += seconds; }
  void Beep() override { ++beeps; }
  void Finish(const Screen&) override { finished = true; }

  size_t KeysLeft() const { return keys_.size() - next_; }
  int beeps = 0;
  int waited_seconds = 0;
  int answers_awaited = 0;
  bool finished = false;

 private:
  std::string keys_;
  size_t next_ = 0;
};

// The terminal the program runs on: a full-screen ncurses terminal when
// standard input and output are both terminals, otherwise the headless
// plain-text form (see headless_terminal.h for what it writes).
std::unique_ptr<Terminal> OpenTerminal();

}  // namespace fm

#endif  // FM_COMMON_CONSOLE_TERMINAL_H_
