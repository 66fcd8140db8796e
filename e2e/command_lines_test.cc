// Every program's command line as a sysop or a script may type it: the
// exit status, the one line on standard error, and that a command line the
// program cannot run changes no file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/testing/built_programs.h"
#include "common/testing/temp_dir.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

// Every file under the board directory, by path, with its bytes.
std::map<std::string, std::string> Files() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    if (entry.is_regular_file()) files[entry.path().string()] = ReadFileBytes(entry.path());
  }
  return files;
}

struct Outcome {
  int status = -1;
  std::string out, err;
};

// Runs the program headless in the current directory; its outputs go
// beside the directory, so no listing of the board sees them.
Outcome RunCommand(const std::string& line, const std::string& input) {
  const std::string io = fs::current_path().string() + ".io";
  fs::create_directories(io);
  WriteFileBytes(io + "/in", input);
  const std::string command =
      BuiltProgramDir() + "/" + line + " <" + io + "/in >" + io + "/out 2>" + io + "/err";
  const int status = std::system(command.c_str());
  Outcome run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFileBytes(io + "/out");
  run.err = ReadFileBytes(io + "/err");
  fs::remove_all(io);
  return run;
}

struct Case {
  const char* line;   // program and arguments, as a shell sees them
  const char* input;  // answers on standard input
  int status;
  const char* err;       // the whole of standard error
  const char* out_part;  // a text standard output holds
  const char* changed;   // the one file a valid run may change, or ""
};

const Case kCases[] = {
    // Valid ones, left at once.
    {"fmadmin FLEAMART.CFG", "9\n", 0, "", "Swapmarket Ads Maintenance Module", ""},
    {"fmswap import fleamart.cfg", "", 0, "", "Config  File Validation: COMPLETE", "./FMSWAP.LOG"},
    {"fmviewer", "", 0, "", "No ADS to Read", ""},
    {"fmupgrd /exp", "x\n", 0, "", "e(X)it  or  (Enter) to continue", ""},
    // Wrong ones: the screen stays, one line says why, status 2.
    {"fmadmin FLEAMART.CFG EVENT", "", 2, "fmadmin: unknown switch EVENT (only /EVENT)\n",
     "MISSING or NOT FOUND", ""},
    {"fmadmin FLEAMART.CFG /PURGE", "", 2, "fmadmin: unknown switch /PURGE (only /EVENT)\n",
     "MISSING or NOT FOUND", ""},
    {"fmadmin /EVENT FLEAMART.CFG", "", 2, "fmadmin: no configuration file named\n",
     "MISSING or NOT FOUND", ""},
    {"fmadmin FLEAMART.CGF /EVENT", "", 2, "fmadmin: no configuration file FLEAMART.CGF\n",
     "MISSING or NOT FOUND", ""},
    {"fmadmin", "", 2, "fmadmin: no configuration file named\n", "MISSING or NOT FOUND", ""},
    {"fmadmin EMPTY.CFG /EVENT", "", 2, "fmadmin: configuration file EMPTY.CFG is empty\n", "", ""},
    {"fmadmin --frobnicate", "", 2, "fmadmin: unknown switch --frobnicate (only /EVENT)\n",
     "MISSING or NOT FOUND", ""},
    {"fmswap FLEAMART.CFG IMPEXP", "", 2,
     "fmswap: unknown run mode FLEAMART.CFG (the run mode comes first)\n",
     "INVALID COMMAND LINE ENTRY", ""},
    {"fmswap SEND FLEAMART.CFG", "", 2, "fmswap: unknown run mode SEND\n",
     "INVALID COMMAND LINE ENTRY", ""},
    {"fmswap IMPORT", "", 2, "fmswap: no configuration file named\n", "INVALID COMMAND LINE ENTRY",
     ""},
    {"fmswap", "", 2, "fmswap: no run mode and no configuration file named\n",
     "INVALID COMMAND LINE ENTRY", ""},
    {"fmswap IMPEXP FLEAMART.CGF", "", 2, "fmswap: no configuration file FLEAMART.CGF\n",
     "no configuration file FLEAMART.CGF", ""},
    {"fmswap IMPEXP EMPTY.CFG", "", 2, "fmswap: configuration file EMPTY.CFG is empty\n",
     "Config  File Validation:", ""},
    {"fmswap --frobnicate", "", 2, "fmswap: unknown run mode --frobnicate\n",
     "INVALID COMMAND LINE ENTRY", ""},
    {"fmviewer ADS0421", "", 2, "fmviewer: no arguments are taken: ADS0421\n", "", ""},
    {"fmviewer --frobnicate", "", 2, "fmviewer: no arguments are taken: --frobnicate\n", "", ""},
    {"fmupgrd /PURGE", "", 2,
     "fmupgrd: unknown switch or number of days /PURGE; nothing was changed\n", "", ""},
    {"fmupgrd 40000 /EXP", "", 2,
     "fmupgrd: days must be between -32768 and 32767; nothing was changed\n", "", ""},
    {"fmupgrd --frobnicate", "", 2,
     "fmupgrd: unknown switch or number of days --FROBNICATE; nothing was changed\n", "", ""},
    // --help and --version, in any letter case and beside other words.
    {"fmadmin --help", "", 0, "", "Usage: fmadmin CONFIG-FILE\n", ""},
    {"fmswap --HELP", "", 0, "", "Usage: fmswap MODE CONFIG-FILE\n", ""},
    {"fmviewer --help", "", 0, "", "Usage: fmviewer\n", ""},
    {"fmupgrd /EXPOFF --help", "", 0, "", "Usage: fmupgrd [DAYS]\n", ""},
    {"fmadmin --version", "", 0, "", "fmadmin 3.0\n", ""},
    {"fmswap IMPEXP FLEAMART.CFG --version", "", 0, "", "fmswap 3.0\n", ""},
    {"fmviewer --version", "", 0, "", "fmviewer 3.0\n", ""},
    {"fmupgrd --Version", "", 0, "", "fmupgrd 3.0\n", ""},
};

TEST(CommandLinesTest, StatusReportAndUntouchedFiles) {
  TempDir dir;
  ASSERT_EQ(
      std::system(
          (BuiltProgramDir() + "/fmsample . --ads 5 --messages 3 --prepaid 2 >/dev/null").c_str()),
      0);
  for (const auto& entry : fs::directory_iterator(".")) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".AXP" || extension == ".MXP") fs::remove(entry.path());
  }
  WriteFileBytes("EMPTY.CFG", "");
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    std::map<std::string, std::string> before = Files();
    const Outcome run = RunCommand(c.line, c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_NE(run.out.find(c.out_part), std::string::npos) << run.out;
    std::map<std::string, std::string> after = Files();
    if (*c.changed) {
      EXPECT_NE(after[c.changed], before[c.changed]);
      before.erase(c.changed);
      after.erase(c.changed);
    }
    EXPECT_TRUE(after == before);
    // --help and --version print only their text: no screen.
    if (std::string(c.line).find("--") != std::string::npos && c.status == 0) {
      EXPECT_EQ(run.out.find("====="), std::string::npos) << run.out;
      if (std::string(c.out_part).ends_with(" 3.0\n")) {
        EXPECT_EQ(run.out, c.out_part);
      }
    }
  }
}

}  // namespace
}  // namespace fm
