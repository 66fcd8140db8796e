// Programs on pipes (cron, scripts): the headless endings of RunProgram.
#include "common/console/program.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "common/console/headless_terminal.h"
#include "common/files/files.h"
#include "common/testing/temp_dir.h"

namespace fm {
namespace {

// The probe's exit status (1000 when it did not exit normally) and everything it wrote to standard
// output and error.
struct ProbeRun {
  int status = -1;
  std::string out, err;
};

std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, got);
  return text;
}

// Runs the probe with `input` on standard input and pipes for the outputs.
ProbeRun RunProbe(const std::string& mode, const std::string& input) {
  int in[2], out[2], err[2];
  EXPECT_EQ(pipe(in), 0);
  EXPECT_EQ(pipe(out), 0);
  EXPECT_EQ(pipe(err), 0);
  pid_t child = fork();
  if (child == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // The child closes all six originals, keeping only 0 to 2; an open copy of in[1] would keep
    // the probe from ever seeing end of input.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    execl(CONSOLE_PROBE, CONSOLE_PROBE, mode.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit leaves the forked copy of the test without running its
    // exit handlers.
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  // The parent closes the child's ends, so ReadAll sees end of file once the probe exits.
  close(err[1]);
  EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  // Closing the write end gives the probe end of input right after `input`; an empty input ends it
  // at once.
  close(in[1]);
  ProbeRun run;
  run.out = ReadAll(out[0]);  // small outputs: the stderr pipe cannot fill
  run.err = ReadAll(err[0]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // 1000 is outside the 0 to 255 an exit status can have, so a probe killed by a signal never
  // passes as an exit.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 1000;
  return run;
}

int Count(const std::string& text, const std::string& part) {
  int count = 0;
  // The search resumes one byte after each match, so overlapping matches count: "aa" occurs twice
  // in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(ProgramTest, CommandTailJoinsArgumentsWithOneBlank) {
  char name[] = "fmswap", mode[] = "EXPORT", file[] = "FLEAMART.CFG";
  char* argv[] = {name, mode, file, nullptr};
  EXPECT_EQ(CommandTail(3, argv), "EXPORT FLEAMART.CFG");
  EXPECT_EQ(CommandTail(1, argv), "");
}

TEST(ProgramTest, AnsweredRunWritesOnlyScreensAndEndsWithZero) {
  ProbeRun run = RunProbe("answer", "hello\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Count(run.out, kScreenSeparator + "\n"), 2);  // the answer, the end
  // Two screens of 25 rows plus a separator each make 52 line feeds, so nothing else reaches
  // standard output.
  EXPECT_EQ(Count(run.out, "\n"), 2 * 26);
  EXPECT_NE(run.out.find("                                 Console Probe\n"), std::string::npos);
  EXPECT_NE(run.out.find("data: X←[2JY←]0;pwned•Z¢5n■\n"), std::string::npos);
  EXPECT_NE(run.out.find("Answer: hello\nDone.\n"), std::string::npos);
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.out.find('\x07'), std::string::npos);
}

TEST(ProgramTest, EndOfInputEndsWithOneLineOnStandardErrorAndStatus1) {
  ProbeRun run = RunProbe("answer", "");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(Count(run.err, "\n"), 1);
  EXPECT_NE(run.err.find("input ended while an answer was awaited"), std::string::npos);
  // Even without an answer both screens are written: the one awaiting it and the final one.
  EXPECT_EQ(Count(run.out, kScreenSeparator + "\n"), 2);
}

TEST(ProgramTest, ErrorStopIsShownReportedAndEndsWithStatus1) {
  ProbeRun run = RunProbe("error", "");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("stopped: write FLEAMART.NEW: No space left on device"),
            std::string::npos);
  EXPECT_EQ(Count(run.out, kScreenSeparator + "\n"), 1);
  // The report stands on the bottom row, directly above the only separator.
  EXPECT_NE(
      run.out.find("\n Stopped: write FLEAMART.NEW: No space left on device\n" + kScreenSeparator),
      std::string::npos);
}

// A file another program holds: the wait is told once, with the file and
// how long it lasts at most, before the give-up is reported.
TEST(ProgramTest, LockWaitIsToldOnceOnStandardError) {
  TempDir dir;
  WriteFileBytes("BUSY", "x");
  // Held open while the probe runs, so the probe's lock on BUSY has to wait and then give up.
  RecordFile held("BUSY", 1, Share::kPlain);
  ProbeRun run = RunProbe("wait", "");
  held.Close();
  EXPECT_EQ(run.status, 1);
  // Exactly two lines: the wait told once, then the stop once it is given up.
  EXPECT_EQ(run.err,
            "console_probe: waiting up to 2 seconds for BUSY, in use by another program\n"
            "console_probe: stopped: BUSY: file in use by another program\n");
}

TEST(ProgramTest, UnattendedRunWritesTheFinalScreenOnce) {
  ProbeRun run = RunProbe("counter", "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(Count(run.out, kScreenSeparator + "\n"), 1);
  // The counter's last value with its leading blank for a non-negative number, on the one final
  // screen.
  EXPECT_NE(run.out.find("\n 19999\n"), std::string::npos);
}

}  // namespace
}  // namespace fm
