// FMVIEWER on a real pseudo-terminal: whatever a packet holds is drawn as
// glyphs and never acts on the caller's terminal.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "common/files/files.h"
#include "common/testing/built_programs.h"
#include "common/testing/temp_dir.h"
#include "reader/test_support.h"

namespace fm {
namespace {

using namespace std::chrono_literals;

// fmviewer in the current directory on the slave side of an 80 x 25
// pseudo-terminal, and everything it wrote there.
class ViewerOnPty {
 public:
  ViewerOnPty() {
    const std::string program = BuiltProgram("fmviewer");
    struct winsize size {};
    size.ws_col = 80;
    size.ws_row = 25;
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LANG", "C.UTF-8", 1);
      unsetenv("LC_ALL");
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    if (pid_ < 0) ADD_FAILURE() << "forkpty failed";
  }
  ~ViewerOnPty() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }

  bool WaitFor(const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (output_.find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      ReadSome(50);
    }
    return true;
  }
  void Type(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // The exit status, or -1 when it did not end in time.
  int Finish() {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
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
  const std::string& output() const { return output_; }

 private:
  bool ReadSome(int milliseconds) {
    struct pollfd ready {
      master_, POLLIN, 0
    };
    if (poll(&ready, 1, milliseconds) <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    output_.append(buffer, static_cast<size_t>(got));
    return true;
  }
  int master_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  std::string output_;
};

TEST(ViewerPtyTest, EscapeSequencesInAnAdAreDrawnAsHarmlessGlyphs) {
  TempDir dir;
  AdBlock ad = TestAd("Bike\x1B[2J");
  // Clear screen, set the window title, ring the bell.
  ad.lines[9] = Padded("X\x1B[2JY\x1B]0;PWNED\x07Z\x07 caf\x82");
  WriteFileBytes("ADS", PacketText({ad}));

  ViewerOnPty viewer;
  ASSERT_TRUE(viewer.WaitFor("(A)gain")) << viewer.output();
  viewer.Type("Q\r");
  ASSERT_EQ(viewer.Finish(), 0) << viewer.output();

  const std::string& output = viewer.output();
  // ESC shows as a left arrow, BEL as a bullet, 0x82 as e-acute.
  EXPECT_NE(output.find("X←[2JY←]0;PWNED•Z• café"), std::string::npos) << output;
  EXPECT_NE(output.find("Bike←[2J"), std::string::npos);
  // Nothing could set the title or ring the bell.
  EXPECT_EQ(output.find("\x1B]"), std::string::npos);
  EXPECT_EQ(output.find('\x07'), std::string::npos);
  EXPECT_EQ(output.find("PWNED\x07"), std::string::npos);
}

TEST(ViewerPtyTest, ReplyTypedInUtf8IsSavedAsCodePage437) {
  TempDir dir;
  WriteFileBytes("ADS", PacketText({TestAd()}));

  ViewerOnPty viewer;
  ASSERT_TRUE(viewer.WaitFor("(A)gain")) << viewer.output();
  viewer.Type("R\r");
  ASSERT_TRUE(viewer.WaitFor("Subj: ")) << viewer.output();
  // e-acute and n-tilde have code page 437 forms; the euro sign has none.
  viewer.Type("caf\xC3\xA9 ni\xC3\xB1o \xE2\x82\xAC!\r\r\r");
  ASSERT_TRUE(viewer.WaitFor("(E)dit")) << viewer.output();
  viewer.Type("S");
  ASSERT_EQ(viewer.Finish(), 0) << viewer.output();

  std::vector<std::string> replies = FindFiles("*.REP");
  ASSERT_EQ(replies.size(), 1u);
  std::vector<std::string> lines = SplitLines(ReadWholeFile(replies[0]));
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[3], "caf\x82 ni\xA4o !");
}

}  // namespace
}  // namespace fm
