#include "faults/run_program.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "common/testing/built_programs.h"
#include "common/testing/temp_dir.h"

namespace fm {

Outcome RunProgram(const std::string& program, const std::string& tail, const std::string& input,
                   bool as_nobody) {
  const std::string io = std::filesystem::current_path().string() + ".io";
  std::filesystem::create_directories(io);
  WriteFileBytes(io + "/in", input);
  std::string command = BuiltProgramDir() + "/" + program + " " + tail + " <" + io + "/in >" + io +
                        "/out 2>" + io + "/err";
  if (as_nobody) command = "setpriv --reuid=65534 --regid=65534 --clear-groups " + command;
  // A program that hangs is killed, and reported as a crash.
  command = "timeout -s KILL 300 " + command;
  const int status = std::system(command.c_str());
  Outcome run;
  // The shell reports a program killed by a signal as 128 + the signal.
  run.status = WIFEXITED(status) && WEXITSTATUS(status) < 128 ? WEXITSTATUS(status) : -1;
  run.screen = ReadFileBytes(io + "/out");
  run.report = ReadFileBytes(io + "/err");
  std::filesystem::remove_all(io);
  return run;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

}  // namespace fm
