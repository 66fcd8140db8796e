// The full-screen terminal through a real pseudo-terminal.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/files/files.h"
#include "common/testing/temp_dir.h"

namespace fm {
namespace {

using namespace std::chrono_literals;

// The probe running on the slave side of a pseudo-terminal of the given
// size, with everything it wrote to the terminal.
class PtyProbe {
 public:
  PtyProbe(std::vector<std::string> args, int columns = 80, int rows = 25,
           const char* terminal_type = "xterm-256color") {
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
      ADD_FAILURE() << "openpty failed";
      return;
    }
    tcgetattr(slave_, &modes_before_);
    args.insert(args.begin(), CONSOLE_PROBE);
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(slave_, TIOCSCTTY, 0);
      dup2(slave_, 0);
      dup2(slave_, 1);
      dup2(slave_, 2);
      close(master_);
      close(slave_);
      setenv("TERM", terminal_type, 1);
      setenv("LANG", "C.UTF-8", 1);
      unsetenv("LC_ALL");
      std::vector<char*> argv;
      for (std::string& arg : args) argv.push_back(arg.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
  }

  ~PtyProbe() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
  }

  // Reads output until it holds `text`; false after a timeout.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit = 10s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (output_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      ReadSome(50);
    }
    return true;
  }

  // Waits until `ch` has come `count` times in all.
  bool WaitForCount(char ch, size_t count, std::chrono::milliseconds limit = 10s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (static_cast<size_t>(std::count(output_.begin(), output_.end(), ch)) < count) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      ReadSome(50);
    }
    return true;
  }

  void Type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }

  void Signal(int signal_number) { kill(pid_, signal_number); }

  // The terminal window changes size; the probe gets SIGWINCH.
  void Resize(int columns, int rows) {
    struct winsize size {};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    ioctl(master_, TIOCSWINSZ, &size);
  }

  // Waits for the end and reads what is left; the exit status, or -1.
  int Finish(std::chrono::milliseconds limit = 10s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) return -1;
      ReadSome(50);
    }
    exited_ = true;
    while (ReadSome(100)) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // True when the terminal is back in the modes it had before the probe.
  bool ModesRestored() const {
    struct termios now;
    if (tcgetattr(slave_, &now) != 0) return false;
    const tcflag_t local = ICANON | ECHO | ISIG;
    return (now.c_lflag & local) == (modes_before_.c_lflag & local) &&
           (now.c_iflag & ICRNL) == (modes_before_.c_iflag & ICRNL) &&
           (now.c_oflag & ONLCR) == (modes_before_.c_oflag & ONLCR);
  }

  const std::string& output() const { return output_; }

 private:
  bool ReadSome(int milliseconds) {
    struct pollfd ready {
      master_, POLLIN, 0
    };
    if (poll(&ready, 1, milliseconds) <= 0) return false;
    char buffer[4096];
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_.append(buffer, got);
    return true;
  }

  int master_ = -1, slave_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  struct termios modes_before_ {};
  std::string output_;
};

const std::string kLeaveAlternateScreen = "\x1b[?1049l";

// What follows the last switch back to the normal screen.
std::string AfterCurses(const std::string& output) {
  size_t at = output.rfind(kLeaveAlternateScreen);
  return at == std::string::npos ? std::string() : output.substr(at);
}

TEST(PtyTest, HostileDataShowsAsGlyphsKeysDecodeAndFinalScreenStays) {
  TempDir dir;
  PtyProbe probe({"answer", dir.path() + "/answer"});
  ASSERT_TRUE(probe.WaitFor("Answer:")) << probe.output();
  // a b DEL c e-acute ^H e-acute euro(refused) Enter
  probe.Type(
      "ab\x7f"
      "c\xc3\xa9\x08\xc3\xa9\xe2\x82\xac\r");
  ASSERT_EQ(probe.Finish(), 0) << probe.output();
  EXPECT_EQ(ReadFileBytes("answer"), "ac\x82");

  const std::string& output = probe.output();
  // The data's ESC, BEL and CSI byte arrive as glyphs; no OSC ever reaches
  // the terminal.
  EXPECT_NE(output.find("X←[2JY←]0;pwned•Z¢5n■"), std::string::npos) << output;
  EXPECT_EQ(output.find("\x1b]"), std::string::npos);
  EXPECT_EQ(output.find("\xc2\x9b"), std::string::npos);

  // Back on the normal screen: the final screen in colour, then nothing
  // but the shell's turn.
  EXPECT_TRUE(probe.ModesRestored());
  std::string last = AfterCurses(output);
  ASSERT_FALSE(last.empty()) << output;
  EXPECT_NE(last.find("Console Probe"), std::string::npos);
  EXPECT_NE(last.find("\x1b[0;97;44m Console Probe "), std::string::npos) << last;
  EXPECT_NE(last.find("\x1b[0;93;40mAnswer: acé"), std::string::npos) << last;
  EXPECT_NE(last.find("X←[2JY←]0;pwned•Z¢5n■"), std::string::npos);
  EXPECT_NE(last.find("Done."), std::string::npos);
  EXPECT_EQ(last.find("\x1b[?1049h"), std::string::npos);
}

TEST(PtyTest, SignalsRestoreTheTerminalAndExitWith128PlusSignal) {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(signal_number);
    PtyProbe probe({"key"});
    ASSERT_TRUE(probe.WaitFor("Waiting")) << probe.output();
    probe.Signal(signal_number);
    EXPECT_EQ(probe.Finish(), 128 + signal_number);
    EXPECT_TRUE(probe.ModesRestored());
    if (signal_number != SIGHUP) {
      EXPECT_FALSE(AfterCurses(probe.output()).empty());
    }
  }
}

TEST(PtyTest, CtrlCTypedInterruptsAndRestores) {
  PtyProbe probe({"key"});
  ASSERT_TRUE(probe.WaitFor("Waiting")) << probe.output();
  probe.Type("\x03");
  EXPECT_EQ(probe.Finish(), 128 + SIGINT);
  EXPECT_TRUE(probe.ModesRestored());
}

TEST(PtyTest, ReadKeyTakesOneKeyWithoutEcho) {
  PtyProbe probe({"key"});
  ASSERT_TRUE(probe.WaitFor("Waiting")) << probe.output();
  probe.Type("q");
  ASSERT_EQ(probe.Finish(), 0);
  EXPECT_NE(AfterCurses(probe.output()).find("Key: q"), std::string::npos);
}

TEST(PtyTest, NoticeBeforeALongSilentPassIsShown) {
  PtyProbe probe({"busy"});
  ASSERT_TRUE(probe.WaitFor("Waiting")) << probe.output();
  probe.Type("x");
  // The probe stays silent for 3 seconds after writing the notice.
  EXPECT_TRUE(probe.WaitFor("Searching Database", 2s)) << probe.output();
  EXPECT_EQ(probe.Finish(), 0);
}

TEST(PtyTest, LockWaitIsShownWhileItLasts) {
  TempDir dir;
  WriteFileBytes("BUSY", "x");
  RecordFile held("BUSY", 1, Share::kPlain);
  PtyProbe probe({"wait", "4"});
  // Shown within the wait, not only when it is given up.
  EXPECT_TRUE(probe.WaitFor("Waiting up to 4 seconds for BUSY, in use by another program", 3s))
      << probe.output();
  EXPECT_EQ(probe.Finish(), 1);
  held.Close();
}

TEST(PtyTest, EightColourTerminalShowsBrightColoursAsBold) {
  PtyProbe probe({"key"}, 80, 25, "xterm");
  ASSERT_TRUE(probe.WaitFor("Waiting")) << probe.output();
  probe.Type("q");
  ASSERT_EQ(probe.Finish(), 0);
  std::string last = AfterCurses(probe.output());
  EXPECT_NE(last.find("\x1b[0;37;40m" + std::string(32, ' ') + "\x1b[0;1;37;44m Console Probe "),
            std::string::npos)
      << last;
  EXPECT_NE(last.find("\x1b[0;1;32;40mKey: q"), std::string::npos) << last;
}

TEST(PtyTest, SmallTerminalGetsANoticeNotACrash) {
  PtyProbe probe({"counter"}, 60, 20);
  ASSERT_EQ(probe.Finish(), 0) << probe.output();
  EXPECT_NE(probe.output().find("at least 80 columns and 25 rows"), std::string::npos);
  EXPECT_TRUE(probe.ModesRestored());
}

TEST(PtyTest, SmallTerminalTakesNoAnswerUntilEnlarged) {
  TempDir dir;
  PtyProbe probe({"answer", dir.path() + "/answer"}, 60, 20);
  ASSERT_TRUE(probe.WaitFor("Please enlarge the window.")) << probe.output();
  EXPECT_EQ(probe.output().find("Answer:"), std::string::npos);
  probe.Type("zz\r");  // typed blind: refused, one beep a key
  ASSERT_TRUE(probe.WaitForCount('\a', 3)) << probe.output();
  probe.Resize(100, 30);
  ASSERT_TRUE(probe.WaitFor("Answer:")) << probe.output();
  probe.Type("ok\r");
  ASSERT_EQ(probe.Finish(), 0);
  EXPECT_EQ(ReadFileBytes("answer"), "ok");
}

TEST(PtyTest, CounterPassDoesNotRedrawPerWrite) {
  PtyProbe probe({"counter"});
  ASSERT_EQ(probe.Finish(), 0);
  // 20,000 updates drawn one by one would send several bytes each.
  EXPECT_LT(probe.output().size(), 40000u);
  EXPECT_NE(AfterCurses(probe.output()).find(" 19999\x1b[0m\r\n"), std::string::npos);
}

}  // namespace
}  // namespace fm
