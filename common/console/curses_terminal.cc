#include "common/console/curses_terminal.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <pthread.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/console/cp437.h"
#include "common/errors.h"

namespace fm {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kDrawInterval = std::chrono::milliseconds(33);

// PC colour numbers 0-7 in curses (and ANSI) order.
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// What a signal handler needs to give the terminal back: the modes from
// before curses started and the sequences that undo curses' settings.
// Written before the handlers can run on them, read only by the handlers.
struct termios g_saved_modes;
bool g_have_saved_modes = false;
char g_restore[512];
volatile sig_atomic_t g_restore_length = 0;
bool g_curses_open = false;

void RestoreOnSignal(int signal_number) {
  if (g_restore_length > 0) {
    ssize_t written = write(STDOUT_FILENO, g_restore, g_restore_length);
    (void)written;
  }
  if (g_have_saved_modes) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_modes);
  _exit(128 + signal_number);
}

void RestoreAtExit() {
  if (g_curses_open) endwin();
}

void InstallSignalHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  struct sigaction action {};
  action.sa_handler = RestoreOnSignal;
  sigemptyset(&action.sa_mask);
  const int endings[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  for (int signal_number : endings) sigaddset(&action.sa_mask, signal_number);
  for (int signal_number : endings) sigaction(signal_number, &action, nullptr);
  std::atexit(RestoreAtExit);
}

void AppendCapability(std::string& out, const char* name) {
  const char* value = tigetstr(name);
  if (value != nullptr && value != reinterpret_cast<const char*>(-1)) out += value;
}

// The sequences that leave curses' modes: plain colours, a visible
// cursor, normal keypad, the cursor below everything, the normal screen.
void PrepareRestoreSequence() {
  std::string restore;
  AppendCapability(restore, "sgr0");
  AppendCapability(restore, "cnorm");
  AppendCapability(restore, "rmkx");
  const char* move = tigetstr("cup");
  if (move != nullptr && move != reinterpret_cast<const char*>(-1))
    restore += tiparm(move, LINES - 1, 0);
  restore += "\r\n";
  AppendCapability(restore, "rmcup");
  g_restore_length = 0;
  if (restore.size() > sizeof g_restore) return;
  std::memcpy(g_restore, restore.data(), restore.size());
  g_restore_length = static_cast<sig_atomic_t>(restore.size());
}

// Glyphs go out as UTF-8 whatever the user's locale says.
void UseUtf8Locale() {
  if (std::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
    return;
  std::setlocale(LC_CTYPE, "C.UTF-8");
}

// ANSI colour codes for the final screen left on the normal screen.
int AnsiColor(int pc_color) { return kCursesColor[pc_color & 7]; }

}  // namespace

CursesTerminal::CursesTerminal() {
  UseUtf8Locale();
  g_have_saved_modes = tcgetattr(STDIN_FILENO, &g_saved_modes) == 0;
  InstallSignalHandlers();
  SCREEN* terminal = newterm(nullptr, stdout, stdin);
  if (terminal == nullptr) throw FatalError("open the terminal: unknown terminal type");
  const char* move = tigetstr("cup");
  if (move == nullptr || move == reinterpret_cast<const char*>(-1)) {
    endwin();
    delscreen(terminal);
    throw FatalError("open the terminal: it cannot place the cursor");
  }
  open_ = true;
  g_curses_open = true;
  cbreak();  // Ctrl-C still interrupts
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(50);
  if (has_colors() && start_color() == OK) {
    sixteen_colors_ = COLORS >= 16 && COLOR_PAIRS > 16 * 8;
    // Eight colours have 64 pairs, one short of 8 x 8 beside the default
    // pair 0: make pair 0 light grey on black and let 7 on 0 use it.
    colors_ = sixteen_colors_ ||
              (COLOR_PAIRS >= 8 * 8 && assume_default_colors(COLOR_WHITE, COLOR_BLACK) == OK);
    for (int bg = 0; bg < 8 && colors_; ++bg) {
      for (int fg = 0; fg < 16; ++fg) {
        Cell cell{' ', static_cast<uint8_t>(fg), static_cast<uint8_t>(bg)};
        unsigned long attributes;
        short pair;
        ColorOf(cell, attributes, pair);
        if (pair == 0) continue;
        init_pair(pair,
                  static_cast<short>(kCursesColor[fg & 7] + (sixteen_colors_ && fg >= 8 ? 8 : 0)),
                  kCursesColor[bg]);
      }
    }
  }
  PrepareRestoreSequence();
  // Signals go to the main thread, where curses expects them.
  sigset_t all, previous;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &previous);
  drawer_ = std::thread(&CursesTerminal::DrawLater, this);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

void CursesTerminal::StopDrawing() {
  if (!drawer_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  drawer_.join();
}

void CursesTerminal::DrawLater() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stopping_) {
    if (!pending_) {
      wake_.wait(lock);
      continue;
    }
    auto due = last_draw_ + kDrawInterval;
    if (Clock::now() < due) {
      wake_.wait_until(lock, due);
      continue;
    }
    Screen screen = *pending_;
    Draw(screen);
  }
}

CursesTerminal::~CursesTerminal() {
  StopDrawing();
  if (!open_) return;
  g_restore_length = 0;
  endwin();
  g_curses_open = false;
}

bool CursesTerminal::TooSmall() const { return LINES < kScreenRows || COLS < kScreenColumns; }

void CursesTerminal::ShowSizeNotice() {
  const std::string lines[] = {
      "This program needs a terminal",
      "of at least 80 columns and 25 rows;",
      "this one has " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".",
      "Please enlarge the window.",
  };
  attrset(A_NORMAL);
  erase();
  int row = 0;
  for (const std::string& line : lines) mvaddnstr(row++, 0, line.c_str(), COLS);
  move(0, 0);
  refresh();
}

void CursesTerminal::ColorOf(const Cell& cell, unsigned long& attributes, short& pair) const {
  attributes = A_NORMAL;
  pair = 0;
  if (sixteen_colors_) {
    pair = static_cast<short>(1 + cell.bg * 16 + cell.fg);
  } else if (colors_) {
    pair = static_cast<short>(cell.bg * 8 + ((cell.fg & 7) ^ 7));
    if (cell.fg >= 8) attributes |= A_BOLD;
  } else {
    if (cell.fg >= 8) attributes |= A_BOLD;
    if (cell.bg != 0) attributes |= A_REVERSE;
  }
}

void CursesTerminal::Draw(const Screen& screen) {
  last_draw_ = Clock::now();
  pending_.reset();
  if (LINES != drawn_lines_ || COLS != drawn_columns_) {
    // After a resize nothing of the old picture can be trusted.
    drawn_lines_ = LINES;
    drawn_columns_ = COLS;
    shown_.reset();
    clearok(curscr, TRUE);
  }
  if (TooSmall()) {
    ShowSizeNotice();
    shown_.reset();
    return;
  }
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      if (shown_ && shown_->At(row, column) == cell) continue;
      wchar_t glyph[2] = {static_cast<wchar_t>(Cp437Glyph(cell.ch)), L'\0'};
      unsigned long attributes;
      short pair;
      ColorOf(cell, attributes, pair);
      cchar_t shown_cell;
      setcchar(&shown_cell, glyph, static_cast<attr_t>(attributes), pair, nullptr);
      mvadd_wch(row - 1, column - 1, &shown_cell);
    }
  }
  move(screen.row - 1, screen.column - 1);
  refresh();
  shown_ = screen;
}

void CursesTerminal::Changed(const Screen& screen) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Clock::now() - last_draw_ >= kDrawInterval) {
    Draw(screen);
    return;
  }
  bool was_pending = pending_.has_value();
  pending_ = screen;
  if (!was_pending) wake_.notify_one();
}

void CursesTerminal::RowsChanged(const Screen& screen, int first_row, int last_row) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Clock::now() - last_draw_ >= kDrawInterval) {
    Draw(screen);
    return;
  }
  if (!pending_) {
    pending_ = screen;
    wake_.notify_one();
    return;
  }
  // The pending copy already holds every other change since the last draw.
  for (int row = first_row; row <= last_row; ++row) {
    std::copy_n(&screen.At(row, 1), kScreenColumns, &pending_->At(row, 1));
  }
  pending_->row = screen.row;
  pending_->column = screen.column;
  pending_->fg = screen.fg;
  pending_->bg = screen.bg;
}

char CursesTerminal::NextKey(const Screen& screen) {
  // Held while waiting too: nothing is pending once the screen is drawn.
  std::lock_guard<std::mutex> lock(mutex_);
  Draw(screen);
  for (;;) {
    // A too small terminal is polled: a resize signal that comes just
    // before the read would otherwise be seen only after the next key.
    bool polling = TooSmall();
    timeout(polling ? 250 : -1);
    auto started = Clock::now();
    wint_t key = 0;
    errno = 0;
    int status = get_wch(&key);
    timeout(-1);
    if (status == ERR) {
      if (errno == EINTR) continue;
      if (polling && Clock::now() - started >= std::chrono::milliseconds(200)) {
        Draw(screen);
        continue;
      }
      throw InputEnded();  // the terminal is gone
    }
    if (status == KEY_CODE_YES && key == KEY_RESIZE) {
      Draw(screen);
      continue;
    }
    if (TooSmall()) {
      beep();  // nothing can be answered without seeing the screen
      continue;
    }
    if (status == KEY_CODE_YES) {
      if (key == KEY_BACKSPACE) return kBackspaceKey;
      if (key == KEY_ENTER) return kEnterKey;
      continue;  // cursor and function keys mean nothing here
    }
    if (key == '\r' || key == '\n') return kEnterKey;
    if (key == '\b' || key == 0x7f) return kBackspaceKey;
    if (key == 0x1b) return 0x1b;
    if (auto byte = Cp437FromUnicode(static_cast<char32_t>(key))) return static_cast<char>(*byte);
    beep();
  }
}

void CursesTerminal::Wait(const Screen& screen, int seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  Draw(screen);
  auto deadline = Clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return;
    timeout(static_cast<int>(left.count()));
    wint_t key = 0;
    errno = 0;
    int status = get_wch(&key);
    timeout(-1);
    if (status == ERR) {
      if (errno == EINTR) continue;
      return;  // time is up, or the input is gone
    }
    if (status == KEY_CODE_YES && key == KEY_RESIZE) {
      Draw(screen);
      continue;
    }
    return;  // a key ends the wait
  }
}

void CursesTerminal::Beep() {
  std::lock_guard<std::mutex> lock(mutex_);
  beep();
}

std::string CursesTerminal::FinalScreenText(const Screen& screen) const {
  // Each row in its place, as the program left it, and nothing below the
  // last row in use, so that the shell's prompt follows right under it.
  // Only a line end on row 25 scrolls the screen.
  std::string text;
  AppendCapability(text, "clear");
  const int last_row = screen.LastUsedRow();
  for (int row = 1; row <= last_row; ++row) {
    int length = kScreenColumns;
    while (length > 0 && IsBlankCell(screen.At(row, length))) --length;
    const Cell* previous = nullptr;
    for (int column = 1; column <= length; ++column) {
      const Cell& cell = screen.At(row, column);
      if (colors_ && (previous == nullptr || previous->fg != cell.fg || previous->bg != cell.bg)) {
        std::string bright = cell.fg >= 8 ? (sixteen_colors_ ? "9" : "1;3") : "3";
        text += "\x1b[0;" + bright + std::to_string(AnsiColor(cell.fg)) + ";4" +
                std::to_string(AnsiColor(cell.bg)) + "m";
      }
      previous = &cell;
      AppendUtf8(text, Cp437Glyph(cell.ch));
    }
    if (previous != nullptr && colors_) text += "\x1b[0m";
    text += "\n";
  }
  return text;
}

void CursesTerminal::Finish(const Screen& screen) {
  StopDrawing();
  if (!open_) return;
  Draw(screen);
  g_restore_length = 0;
  endwin();
  open_ = false;
  g_curses_open = false;
  // The alternate screen is gone with endwin: leave the final screen on
  // the normal one, where the shell prompt will follow it.
  std::string text = FinalScreenText(screen);
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

}  // namespace fm
