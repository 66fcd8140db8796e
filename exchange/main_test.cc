// The fmswap program itself, run as cron or a BBS event runs it: no
// terminal, no input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "common/files/files.h"
#include "common/testing/built_programs.h"
#include "common/testing/temp_dir.h"
#include "exchange/swap_test_boards.h"

namespace fm {
namespace {

std::string Program() { return BuiltProgram("fmswap"); }

// Exit status; the screens go to OUT, the error report to ERR.
int RunFmswap(const std::string& tail) {
  const std::string command = Program() + " " + tail + " </dev/null >OUT 2>ERR";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FmswapProgramTest, HeadlessRunsAsOnATerminal) {
  TempDir dir;
  WriteConfig();
  WriteAds("FLEAMART.DAT", {TestAd(1)});

  EXPECT_EQ(RunFmswap("Export fleamart.cfg"), 0);
  const std::string screen = ReadFileBytes("OUT");
  EXPECT_NE(screen.find("Swapmarket Ads Exported     : 1"), std::string::npos) << screen;
  EXPECT_EQ(FindFiles("*.AXP").size(), 1u);
  EXPECT_TRUE(std::regex_match(
      ReadFileBytes("FMSWAP.LOG"),
      std::regex("\\d\\d-\\d\\d-\\d{4} EXPORT Ads Read: 1   Ads Exported: 1\r\n"
                 "\\d\\d-\\d\\d-\\d{4} EXPORT Messages Read: 0   Messages Exported: 0\r\n")));

  EXPECT_EQ(RunFmswap("SEND"), 2);
  EXPECT_NE(ReadFileBytes("OUT").find(">>>>> INVALID COMMAND LINE ENTRY! <<<<<"),
            std::string::npos);
  EXPECT_EQ(ReadFileBytes("ERR"), "fmswap: unknown run mode SEND\n");
}

TEST(FmswapProgramTest, StopIsReportedAndFailsTheJob) {
  TempDir dir;
  WriteConfig(std::string("../OUT\0/etc", 11));
  EXPECT_EQ(RunFmswap("IMPORT fleamart.cfg"), 1);
  // The whole setting, its NUL as '?', and the file named as typed.
  EXPECT_EQ(ReadFileBytes("ERR"),
            "fmswap: stopped: FMSWAP EXPORT File Name \"../OUT?/etc\" in fleamart.cfg is not a "
            "DOS File Name\n");
  EXPECT_NE(ReadFileBytes("FMSWAP.LOG").find("FMSWAP Run Stopped"), std::string::npos);
  EXPECT_FALSE(FileExists("FLEAMART.DAT"));
}

// A copy of the configuration file and an exchange file in some other
// directory: no board there, so nothing may be made or taken.
TEST(FmswapProgramTest, OutsideABoardStopsBeforeMakingOrDeletingAnything) {
  for (const char* mode : {"IMPORT", "EXPORT", "HUBIMPEXP"}) {
    SCOPED_TRACE(mode);
    TempDir dir;
    WriteConfig();
    WriteAds("OTHER.AXP", {TestAd(1)});
    const std::string incoming = ReadFileBytes("OTHER.AXP");
    EXPECT_EQ(RunFmswap(std::string(mode) + " FLEAMART.CFG"), 1);
    EXPECT_EQ(ReadFileBytes("ERR"),
              "fmswap: stopped: Neither FLEAMART.DAT nor FLEAMART.CAT Here: Not a Board "
              "Directory\n");
    EXPECT_TRUE(std::regex_match(
        ReadFileBytes("FMSWAP.LOG"),
        std::regex("\\d\\d-\\d\\d-\\d{4}>  FMSWAP Run Stopped: Neither FLEAMART.DAT nor "
                   "FLEAMART.CAT Here: Not a Board Directory\r\n")));
    std::filesystem::remove("OUT");
    std::filesystem::remove("ERR");
    EXPECT_EQ(FindFiles("*"), (std::vector<std::string>{}));
    EXPECT_EQ(FindFiles("*.*"),
              (std::vector<std::string>{"FLEAMART.CFG", "FMSWAP.LOG", "OTHER.AXP"}));
    EXPECT_EQ(ReadFileBytes("OTHER.AXP"), incoming);
  }
  // The category file alone makes a board that holds no ad yet.
  TempDir dir;
  WriteConfig();
  WriteFileBytes("FLEAMART.CAT", "");
  WriteAds("OTHER.AXP", {TestAd(1)});
  EXPECT_EQ(RunFmswap("IMPORT FLEAMART.CFG"), 0);
  EXPECT_EQ(ReadAds("FLEAMART.DAT").size(), 1u);
}

}  // namespace
}  // namespace fm
