// How each program's main runs: the terminal opened and always restored,
// error stops reported, exit status chosen.
#ifndef FM_COMMON_CONSOLE_PROGRAM_H_
#define FM_COMMON_CONSOLE_PROGRAM_H_

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/console/console.h"
#include "common/errors.h"

namespace fm {

// The version and program date of the suite, as every program reports
// them.
constexpr char kSuiteVersion[] = "3.0";
constexpr char kSuiteDate[] = "07/15/93";
// " Version: 3.0    Date: 07/15/93 ", the second row of FMADMIN's title
// bars.
std::string VersionLine();

// What a program says about itself: its name in lower case ("fmadmin") and,
// for --help, its usage: the synopsis, then one line per mode or switch.
struct ProgramInfo {
  const char* name;
  const char* usage;
};

// A command line the program cannot run. Thrown once the program has drawn
// what it shows for one (a usage or example screen, or nothing); that
// screen stays, what() goes to standard error as one line ("no
// configuration file FLEAMART.CFG") and the exit status is 2.
struct WrongCommandLine : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The command tail as DOS passed it: the arguments joined by one blank.
std::string CommandTail(int argc, char** argv);

// Opens the terminal, runs `body` with a console on it and returns the exit
// status: 0 when body returns; 1 after an error stop (report on the screen
// and on standard error) or when input ended while an answer was awaited;
// 2 after WrongCommandLine. The terminal is restored on every ending,
// signals included.
int RunProgram(const std::function<void(Console&)>& body);

// An argument --help or --version (any letter case): the usage or
// "NAME 3.0" on standard output and the exit status 0; nothing otherwise.
// For a program that draws no screen; the others go through RunProgram.
std::optional<int> AnswerHelpOrVersion(const ProgramInfo& program, int argc, char** argv);

// The main() of a program. An argument --help or --version (any letter
// case) prints the usage or "NAME 3.0" on standard output and gives 0,
// before any terminal or file is touched; otherwise RunProgram runs `body`
// with the command tail.
int RunProgram(const ProgramInfo& program, int argc, char** argv,
               const std::function<void(Console&, const std::string& tail)>& body);

// The main() of a program without a screen (fmweb): --help and --version
// as above; `body` gets the arguments and writes its own output. Exit
// status 0 when it returns, 2 after WrongCommandLine, 1 after any other
// error; either report is one line on standard error.
int RunProgramWithoutScreen(const ProgramInfo& program, int argc, char** argv,
                            const std::function<void(const std::vector<std::string>&)>& body);

}  // namespace fm

#endif  // FM_COMMON_CONSOLE_PROGRAM_H_
