// The fmadmin program itself, run headless as cron or a BBS event runs it.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "admin/test_board.h"
#include "common/files/files.h"
#include "common/testing/built_programs.h"

namespace fm {
namespace {

std::string Program() { return BuiltProgram("fmadmin"); }

// Exit status of fmadmin with `tail` and no standard input; its screens go
// to OUT, its error reports to ERR.
int RunFmadmin(const std::string& tail) {
  std::string command = Program() + " " + tail + " </dev/null >OUT 2>ERR";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FmadminProgramTest, EventRunIsHeadlessAndQuiet) {
  TempDir dir;
  WriteStartFiles();
  WriteAdFile({TestAd(0, "KEPT", 1, "12-31-2999"), TestAd(1, "GONE", 1, "12-31-2999")});
  WritePrepaidFile({TestPrepaid("P1", 'W', 1)});

  EXPECT_EQ(RunFmadmin("fleamart.cfg /event"), 0);
  std::string out = ReadFileBytes("OUT");
  EXPECT_EQ(ReadFileBytes("ERR"), "");
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
  // One plain-text screen of 25 lines and its separator line.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 26) << out;
  EXPECT_NE(out.find("SWAPMARKET  ADS  PURGE"), std::string::npos) << out;
  EXPECT_NE(out.find("Record:  2"), std::string::npos) << out;
  EXPECT_EQ(FileLength(kAdDataFile), kAdRecordSize);
}

TEST(FmadminProgramTest, MissingCategoryFileIsAnErrorStopNamingIt) {
  TempDir dir;
  WriteStartFiles();
  DeleteFile("FLEAMART.CAT");
  EXPECT_EQ(RunFmadmin("FLEAMART.CFG /EVENT"), 1);
  EXPECT_NE(ReadFileBytes("ERR").find("FLEAMART.CAT"), std::string::npos);
  EXPECT_FALSE(FileExists(kAdDataFile));
}

TEST(FmadminProgramTest, MissingConfigurationFileShowsTheErrorScreen) {
  TempDir dir;
  EXPECT_EQ(RunFmadmin("NOFILE.CFG /EVENT"), 2);
  EXPECT_EQ(ReadFileBytes("ERR"), "fmadmin: no configuration file NOFILE.CFG\n");
  EXPECT_NE(ReadFileBytes("OUT").find("CONFIGURATION  FILE  NAME  MISSING or NOT FOUND"),
            std::string::npos);
}

}  // namespace
}  // namespace fm
