// The fmadmin program itself, run headless as cron or a BBS event runs it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "admin/test_board.h"
#include "common/console/headless_terminal.h"
#include "common/files/files.h"
#include "common/testing/built_programs.h"

namespace fm {
namespace {

std::string Program() { return BuiltProgram("fmadmin"); }

// Exit status of fmadmin with `tail` and `input` as its standard input
// (none when empty); its screens go to OUT, its error reports to ERR.
int RunFmadmin(const std::string& tail, const std::string& input = "") {
  std::string stdin_from = "/dev/null";
  if (!input.empty()) {
    WriteFileBytes("IN", input);
    stdin_from = "IN";
  }
  std::string command = Program() + " " + tail + " <" + stdin_from + " >OUT 2>ERR";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FmadminProgramTest, EventRunIsHeadlessAndQuiet) {
  TempDir dir;
  WriteStartFiles();
  WriteAds(kAdDataFile, {TestAd(0, "KEPT", 1, "12-31-2999"), TestAd(1, "GONE", 1, "12-31-2999")});
  WritePrepaids(kPrepaidFile, {TestPrepaid("P1", 'W', 1)});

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

// The purge's key wait takes one answer line whatever it holds; the next
// line answers the menu.
TEST(FmadminProgramTest, HeadlessKeyWaitTakesItsWholeLine) {
  for (const char* input : {"2\nx\n9\n", "2\r\nxyz\r\n9\r\n", "2\n\n9\n", "2\rx\r9\r"}) {
    SCOPED_TRACE(input);
    TempDir dir;
    WriteStartFiles();
    WriteAds(kAdDataFile, {TestAd(0, "KEPT", 1, "12-31-2999")});
    WritePrepaids(kPrepaidFile, {TestPrepaid("P1", 'W', 1)});
    EXPECT_EQ(RunFmadmin("FLEAMART.CFG", input), 0);
    EXPECT_EQ(ReadFileBytes("ERR"), "");
    const std::string out = ReadFileBytes("OUT");
    // The menu, the purge's key wait, the menu again and the last screen.
    const std::string separator = kScreenSeparator + "\n";
    std::vector<std::string> screens;
    for (size_t start = 0, end; (end = out.find(separator, start)) != std::string::npos;
         start = end + separator.size())
      screens.push_back(out.substr(start, end - start));
    ASSERT_EQ(screens.size(), 4u) << out;
    EXPECT_NE(screens[1].find("Press ANY Key to Continue"), std::string::npos) << screens[1];
    EXPECT_NE(screens[2].find("Your Choice:"), std::string::npos) << screens[2];
  }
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
