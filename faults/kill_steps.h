// Stopping a run dead before one of its file steps (write, sync, rename,
// delete): the run goes on in a child process that kills itself there.
#ifndef FM_FAULTS_KILL_STEPS_H_
#define FM_FAULTS_KILL_STEPS_H_

#include <csignal>
#include <functional>

namespace fm {

// The number of file steps `run` takes in this process.
int CountFileSteps(const std::function<void()>& run);

// Runs `run` in a child (same directory) that gets `signal_number` (SIGKILL
// unless told otherwise) just before its `step`-th file step. True when
// that signal ended it; false when it ran to its end (its exit status is
// checked: 0 expected).
bool RunKilledBeforeStep(const std::function<void()>& run, int step, int signal_number = SIGKILL);

}  // namespace fm

#endif  // FM_FAULTS_KILL_STEPS_H_
