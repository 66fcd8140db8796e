/*
 * Counts file steps through the hook set by SetFileStepHook, and can kill a forked child just
 * before a chosen step. Both functions install CountStep, which raises kill_signal when
 * steps_taken reaches kill_before. CountFileSteps sets kill_before to 0, which the pre-incremented
 * count never equals, so counting alone never kills.
 */
#include "faults/kill_steps.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/files/files.h"

namespace fm {
namespace {

int steps_taken = 0;
int kill_before = 0;
int kill_signal = SIGKILL;

void CountStep(const char*) {
  if (++steps_taken == kill_before) ::raise(kill_signal);
}

}  // namespace

int CountFileSteps(const std::function<void()>& run) {
  steps_taken = 0;
  kill_before = 0;
  SetFileStepHook(CountStep);
  run();
  SetFileStepHook(nullptr);
  return steps_taken;
}

bool RunKilledBeforeStep(const std::function<void()>& run, int step, int signal_number) {
  const pid_t child = ::fork();
  if (child == 0) {
    steps_taken = 0;
    kill_before = step;
    kill_signal = signal_number;
    SetFileStepHook(CountStep);
    // An exception leaving `run` exits with 2, which fails the status check in the parent below.
    try {
      run();
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == signal_number) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  return false;
}

}  // namespace fm
