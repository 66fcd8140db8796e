// A purge killed at any step that changes the file system leaves every
// file under its real name either as it was or as the purge makes it, and
// the next purge finishes the job.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "admin/functions.h"
#include "admin/purge.h"
#include "admin/test_board.h"

namespace fm {
namespace {

// Counts down in the forked child: each call of the file-step hook takes one off, and the call
// that brings it to 0 kills the child. So step n dies at the nth hook call.
int steps_before_kill = 0;

// The step's name is ignored here; only the number of calls matters.
void KillAtStep(const char*) {
  if (--steps_before_kill == 0) raise(SIGKILL);
}

void WriteBoard() {
  WriteAds(kAdDataFile, {TestAd(0, "ANN", 3, "03-20-1994"), TestAd(1, "BOB", 3, "03-20-1994"),
                         TestAd(0, "CAL", 7, "3-19-1994 "), TestAd(0, "DEE", 3, "03-14-1994"),
                         TestAd(0, "EVE", 9, "12-31-1999")});
  WriteMessages(kMessageDataFile, {TestMessage(0, "ALPHA", "one"), TestMessage(1, "BRAVO", "two"),
                                   TestMessage(0, "CHARLIE", "three")});
  WritePrepaids(kPrepaidFile,
                {TestPrepaid("P2", 'W', 2), TestPrepaid("P0", 'M', 0), TestPrepaid("P1", 'Y', 1)});
}

void RunPurge() {
  TestDesk desk;
  AdminState state = desk.State(/*event_mode=*/true);
  Purge(state);
}

struct Files {
  std::string ads, ad_index, messages, message_index, prepaid;
};

// An absent file is recorded as the text "missing" instead of failing the read, so a vanished file
// can be compared like any other.
Files Snapshot() {
  auto bytes = [](const char* name) {
    return FileExists(name) ? ReadFileBytes(DosName(name)) : std::string("missing");
  };
  return {bytes(kAdDataFile), bytes(kAdIndexFile), bytes(kMessageDataFile),
          bytes(kMessageIndexFile), bytes(kPrepaidFile)};
}

// Returns true when the child ran to its end without being killed.
bool PurgeKilledAtStep(int step) {
  // The kill ends only the child, so the parent is left to inspect the files as the killed purge
  // left them.
  pid_t child = fork();
  if (child == 0) {
    steps_before_kill = step;
    SetFileStepHook(KillAtStep);
    RunPurge();
    // _exit skips the exit handlers and buffered output the child inherited from the test process.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return false;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << step;
  return true;
}

TEST(PurgeInterruptTest, NoRecordIsLostAtAnyStep) {
  Files before, after;
  {
    TempDir dir;
    WriteBoard();
    before = Snapshot();
    RunPurge();
    after = Snapshot();
  }
  // Each file must differ before and after, or the "as it was or as the purge makes it" checks
  // below would prove nothing.
  ASSERT_NE(before.ads, after.ads);
  ASSERT_NE(before.messages, after.messages);
  ASSERT_NE(before.prepaid, after.prepaid);

  bool saw_new_copy_before_replace = false;
  int step = 1;
  for (; step < 500; ++step) {
    TempDir dir;
    WriteBoard();
    bool completed = PurgeKilledAtStep(step);
    Files now = Snapshot();
    SCOPED_TRACE("killed at step " + std::to_string(step));
    EXPECT_TRUE(now.ads == before.ads || now.ads == after.ads);
    EXPECT_TRUE(now.messages == before.messages || now.messages == after.messages);
    EXPECT_TRUE(now.prepaid == before.prepaid || now.prepaid == after.prepaid);
    // This records that some kill landed after the new ad copy was complete but before it replaced
    // the data file.
    if (now.ads == before.ads && FileExists(kAdNewFile) &&
        ReadFileBytes(DosName(kAdNewFile)) == after.ads)
      saw_new_copy_before_replace = true;

    // The next run finishes what the killed one began.
    RunPurge();
    Files again = Snapshot();
    EXPECT_EQ(again.ads, after.ads);
    EXPECT_EQ(again.ad_index, after.ad_index);
    EXPECT_EQ(again.messages, after.messages);
    EXPECT_EQ(again.message_index, after.message_index);
    EXPECT_EQ(again.prepaid, after.prepaid);
    // A child that ran to its end means the step count passed the purge's last step, so every step
    // has been tried.
    if (completed) break;
  }
  // More than 10 shows the hook fired through the run; below 500 shows the loop ended by a
  // completed run.
  EXPECT_GT(step, 10);
  EXPECT_LT(step, 500);
  EXPECT_TRUE(saw_new_copy_before_replace);
}

}  // namespace
}  // namespace fm
