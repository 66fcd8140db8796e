/*
 * Runs a program's body with a console on whichever terminal OpenTerminal gives, turns the way it
 * ends into an exit status and a line on standard error, and finishes the terminal on each of
 * those endings. While the body runs, LockWaitsShown installs ShowLockWait as the lock-wait hook;
 * the two share the file-level wait_notice. On a screen a wait covers the bottom row and the call
 * that ends it puts the covered cells back; without a screen the wait is one line on standard
 * error. --help and --version are answered before any terminal is opened.
 */
#include "common/console/program.h"

#include <array>
#include <cerrno>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "common/console/cp437.h"
#include "common/console/headless_terminal.h"
#include "common/files/files.h"
#include "common/text/utf8.h"

namespace fm {

namespace {

void ReportOnStandardError(const std::string& message) {
  std::cerr << program_invocation_short_name << ": " << PrintableText(message) << std::endl;
}

// The report of an error stop on the bottom row, as a notice bar.
void ShowStop(Console& console, const std::string& report) {
  std::string text = " Stopped: " + report + " ";
  console.SetColor(kNoticeBar);
  // The whole row is blanked first, so a short report leaves nothing of what stood there before.
  BlankSpan(console, kScreenRows, 1, kScreenColumns);
  console.MoveCursor(kScreenRows, 1);
  console.Write(text.substr(0, kScreenColumns));
}

// While a lock another program holds makes us wait: which file and for
// how long at most, on the bottom row (put back when the wait is over),
// or once on standard error when no one watches a screen.
struct WaitNotice {
  Console* console = nullptr;
  bool headless = false;
  // The bottom row as it was when the wait began, put back cell by cell when it ends.
  std::array<Cell, kScreenColumns> covered{};
  int row = 1, column = 1;
  uint8_t fg = 7, bg = 0;
};
// ShowLockWait is handed to SetLockWaitHook as a plain function, so this is where it finds its
// console.
WaitNotice wait_notice;

void ShowLockWait(const std::string& name, double seconds) {
  WaitNotice& notice = wait_notice;
  if (!notice.console) return;
  Console& console = *notice.console;
  const Screen& screen = console.screen();
  // A positive time starts a wait; zero or less ends it.
  if (seconds > 0) {
    std::ostringstream text;
    text << "up to " << seconds << " seconds for " << name << ", in use by another program";
    if (notice.headless) {
      ReportOnStandardError("waiting " + text.str());
      return;
    }
    // Saved before the notice overwrites the row, together with the cursor and colour the body was
    // using.
    for (int c = 1; c <= kScreenColumns; ++c) notice.covered[c - 1] = screen.At(kScreenRows, c);
    notice.row = screen.row;
    notice.column = screen.column;
    notice.fg = screen.fg;
    notice.bg = screen.bg;
    console.SetColor(15, 4);
    console.MoveCursor(kScreenRows, 1);
    console.Write(std::string(kScreenColumns, ' '));
    CenterText(console, kScreenRows, " Waiting " + text.str() + " ");
  } else {
    // Without a screen the wait was already told once; its end writes nothing.
    if (notice.headless) return;
    for (int c = 1; c <= kScreenColumns; ++c) {
      const Cell& cell = notice.covered[c - 1];
      console.SetColor(cell.fg, cell.bg);
      console.MoveCursor(kScreenRows, c);
      console.Write(std::string(1, static_cast<char>(cell.ch)));
    }
  }
  // Both branches end here, so the body's next write goes on at its own cursor in its own colour.
  console.MoveCursor(notice.row, notice.column);
  console.SetColor(notice.fg, notice.bg);
}

// Shows lock waits on `console` for as long as it lives.
class LockWaitsShown {
 public:
  LockWaitsShown(Console& console, bool headless) {
    // The notice is set before the hook is installed, and the destructor removes the hook before
    // clearing it, so no call ever finds a stale console.
    wait_notice = WaitNotice{&console, headless, {}, 1, 1, 7, 0};
    SetLockWaitHook(ShowLockWait);
  }
  ~LockWaitsShown() {
    SetLockWaitHook(nullptr);
    wait_notice = WaitNotice{};
  }
  LockWaitsShown(const LockWaitsShown&) = delete;
  LockWaitsShown& operator=(const LockWaitsShown&) = delete;
};

}  // namespace

std::string CommandTail(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    // One blank between arguments and none before the first: "EXPORT FLEAMART.CFG".
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail;
}

int RunProgram(const std::function<void(Console&)>& body) {
  std::unique_ptr<Terminal> terminal;
  try {
    terminal = OpenTerminal();
  } catch (const std::exception& error) {
    ReportOnStandardError(std::string("stopped: ") + error.what());
    // No console exists yet, so the failure is reported only on standard error.
    return 1;
  }
  Console console(*terminal);
  // Declared after the console, so it is destroyed first and the hook is gone while the console
  // still lives.
  const LockWaitsShown lock_waits_shown(console,
                                        dynamic_cast<HeadlessTerminal*>(terminal.get()) != nullptr);
  try {
    body(console);
  } catch (const WrongCommandLine& wrong) {
    // The screen is finished before the report, so the line on standard error follows the last
    // screen.
    terminal->Finish(console.screen());
    ReportOnStandardError(wrong.what());
    return 2;
  } catch (const InputEnded& ended) {
    terminal->Finish(console.screen());
    ReportOnStandardError(ended.what());
    return 1;
  } catch (const std::exception& error) {
    // FatalError and whatever else no screen handles.
    ShowStop(console, error.what());
    terminal->Finish(console.screen());
    ReportOnStandardError(std::string("stopped: ") + error.what());
    return 1;
  }
  terminal->Finish(console.screen());
  return 0;
}

namespace {

// "--HELP" and "--Help" too: switches are typed in any letter case here.
bool IsSwitch(const char* argument, std::string_view name) {
  // Both sides are upper-cased, so the comparison ignores letter case.
  return UpperCase(std::string(argument)) == UpperCase(std::string(name));
}

}  // namespace

std::optional<int> AnswerHelpOrVersion(const ProgramInfo& program, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // All arguments are searched for --help first, so it wins over a --version anywhere on the
    // line.
    if (IsSwitch(argv[i], "--help")) {
      std::cout << program.usage << std::flush;
      return 0;
    }
  }
  for (int i = 1; i < argc; ++i) {
    if (IsSwitch(argv[i], "--version")) {
      std::cout << program.name << ' ' << kSuiteVersion << std::endl;
      return 0;
    }
  }
  return std::nullopt;
}

int RunProgram(const ProgramInfo& program, int argc, char** argv,
               const std::function<void(Console&, const std::string& tail)>& body) {
  // Answered before the command tail is built or any terminal opened.
  if (const std::optional<int> status = AnswerHelpOrVersion(program, argc, argv)) return *status;
  const std::string tail = CommandTail(argc, argv);
  return RunProgram([&](Console& console) { body(console, tail); });
}

std::string VersionLine() {
  return std::string(" Version: ") + kSuiteVersion + "    Date: " + kSuiteDate + " ";
}

int RunProgramWithoutScreen(const ProgramInfo& program, int argc, char** argv,
                            const std::function<void(const std::vector<std::string>&)>& body) {
  if (const std::optional<int> status = AnswerHelpOrVersion(program, argc, argv)) return *status;
  try {
    // argv + 1 leaves out the program name; with no arguments the vector is empty.
    body(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const WrongCommandLine& wrong) {
    ReportOnStandardError(wrong.what());
    return 2;
  } catch (const std::exception& error) {
    ReportOnStandardError(std::string("stopped: ") + error.what());
    return 1;
  }
  return 0;
}

}  // namespace fm
