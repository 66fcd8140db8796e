// The database conversion stopped dead at many moments: afterwards the
// board holds either its old database or the complete new one, and a new
// run finishes the job or refuses with nothing changed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/calendar/calendar.h"
#include "common/console/console.h"
#include "common/files/files.h"
#include "common/files/pending_pair.h"
#include "common/testing/temp_dir.h"
#include "upgrade/test_ads.h"
#include "upgrade/upgrade.h"

namespace fm {
namespace {

const FixedClock kClock{LocalTime{1993, 12, 25, 10, 20, 30}};

// Kills its own process at the n-th screen change: counters are drawn
// between file steps, so this stops the run at chosen places.
class KillingTerminal : public ScriptedTerminal {
 public:
  explicit KillingTerminal(int kill_at) : ScriptedTerminal("C\n"), kill_at_(kill_at) {}
  void Changed(const Screen&) override {
    if (++changes == kill_at_) ::raise(SIGKILL);
  }
  int changes = 0;

 private:
  int kill_at_;
};

// The same at the n-th file step (write, sync, rename, delete).
int file_steps = 0;
int kill_at_file_step = 0;
void CountFileStep(const char*) {
  if (++file_steps == kill_at_file_step) ::raise(SIGKILL);
}

int RunConversion(int kill_at) {
  KillingTerminal terminal(kill_at);
  Console console(terminal);
  RunUpgrade(console, kClock, "");
  return terminal.changes;
}

struct Board {
  std::string data, index;
};

void WriteOldBoard(const Board& old) {
  WriteCategoryFile();
  WriteFileBytes("FLEAMART.DAT", old.data);
  WriteFileBytes("FLEAMART.INX", old.index);
  WriteFileBytes("FMMSG.DAT", "messages");
  WriteFileBytes("FLEAMART.USR", "users");
  for (const char* name : {"FLEAMART.NEW", "FLEAMART.NWX", "FMMSG.INX"}) DeleteFile(name);
}

// The files a whole run deletes.
bool OldFilesGone() {
  return !FileExists("FMMSG.DAT") && !FileExists("FMMSG.INX") && !FileExists("FLEAMART.USR");
}

Board ReadBoard() { return {ReadFileBytes("FLEAMART.DAT"), ReadFileBytes("FLEAMART.INX")}; }

// Forks a child that converts in this process's directory; the child is
// killed at its `kill_at`-th screen change or by the parent after `delay`.
// Returns true when the child was killed.
bool ConvertInChild(int kill_at, std::chrono::microseconds delay = {}, int kill_at_step = 0) {
  pid_t child = ::fork();
  if (child == 0) {
    file_steps = 0;
    kill_at_file_step = kill_at_step;
    SetFileStepHook(CountFileStep);
    try {
      RunConversion(kill_at);
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  if (delay.count() > 0) {
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class InterruptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_.data = OldAdsBytes(1, 1500, {2, 4, 700, 1500});
    old_.index = std::string(31 * 1500, 'i');
    TempDir reference;
    WriteOldBoard(old_);
    changes_ = RunConversion(0);
    new_ = ReadBoard();
    EXPECT_TRUE(OldFilesGone());
  }

  // What a stopped run may leave, once the pending pair is completed (as
  // every program's first step does), and what the next run makes of it:
  // the board exactly as one whole run leaves it. Returns true when the
  // old database was left.
  bool CheckAfterStop() {
    CompletePendingPair();
    Board left = ReadBoard();
    bool old_left = left.data == old_.data;
    if (old_left) {
      EXPECT_TRUE(left.index == old_.index) << "old data with a changed index";
    } else {
      EXPECT_TRUE(left.data == new_.data) << "data neither old nor complete new";
      EXPECT_TRUE(left.index == new_.index) << "new data with the old index";
      EXPECT_TRUE(OldFilesGone()) << "new database beside old files";
    }
    ScriptedTerminal keys("C\n");
    Console console(keys);
    if (old_left) {
      RunUpgrade(console, kClock, "");
    } else {
      // A finished board is refused with nothing changed.
      try {
        RunUpgrade(console, kClock, "");
        ADD_FAILURE() << "a converted board was converted again";
      } catch (const FatalError& error) {
        EXPECT_STREQ(error.what(), "FLEAMART.DAT already holds v3.0 records; nothing was changed");
      }
    }
    Board again = ReadBoard();
    EXPECT_TRUE(again.data == new_.data && again.index == new_.index);
    EXPECT_TRUE(OldFilesGone());
    EXPECT_FALSE(FileExists(kPairMarkerFile));
    return old_left;
  }

  Board old_, new_;
  int changes_ = 0;
};

TEST_F(InterruptionTest, KilledAtScreenChanges) {
  // Twenty-five places spread over the run, and the last few around the
  // closing texts.
  std::vector<int> points;
  for (int k = 1; k < changes_; k += changes_ / 25) points.push_back(k);
  for (int k = changes_ - 8; k <= changes_; ++k) points.push_back(k);
  int old_seen = 0, new_seen = 0;
  for (int kill_at : points) {
    SCOPED_TRACE("killed at screen change " + std::to_string(kill_at));
    TempDir dir;
    WriteOldBoard(old_);
    EXPECT_TRUE(ConvertInChild(kill_at));
    (CheckAfterStop() ? old_seen : new_seen)++;
  }
  EXPECT_GT(old_seen, 0);
  EXPECT_GT(new_seen, 0);
}

TEST_F(InterruptionTest, KilledBeforeEachFileStep) {
  TempDir counting;
  WriteOldBoard(old_);
  file_steps = 0;
  kill_at_file_step = 0;
  SetFileStepHook(CountFileStep);
  RunConversion(0);
  SetFileStepHook(nullptr);
  const int steps = file_steps;
  ASSERT_GT(steps, 5);

  int old_seen = 0, new_seen = 0;
  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE("killed before file step " + std::to_string(step));
    TempDir dir;
    WriteOldBoard(old_);
    EXPECT_TRUE(ConvertInChild(0, {}, step));
    (CheckAfterStop() ? old_seen : new_seen)++;
  }
  EXPECT_GT(old_seen, 0);
  EXPECT_GT(new_seen, 0);
}

TEST_F(InterruptionTest, KilledAtArbitraryMoments) {
  TempDir timing;
  WriteOldBoard(old_);
  auto start = std::chrono::steady_clock::now();
  ConvertInChild(0);
  auto whole = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  for (int i = 1; i <= 12; ++i) {
    auto delay = whole * i / 12;
    SCOPED_TRACE("killed after " + std::to_string(delay.count()) + " us");
    TempDir dir;
    WriteOldBoard(old_);
    ConvertInChild(0, delay);
    CheckAfterStop();
  }
}

}  // namespace
}  // namespace fm
