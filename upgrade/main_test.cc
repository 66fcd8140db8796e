// The fmupgrd program itself, run headless as a sysop's script would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/testing/built_programs.h"
#include "common/testing/temp_dir.h"
#include "upgrade/test_ads.h"

namespace fm {
namespace {

std::string Program() { return BuiltProgram("fmupgrd"); }

// Exit status of fmupgrd with `tail`, fed `input`; its screens go to OUT.
int RunProgram(const std::string& tail, const std::string& input) {
  WriteFileBytes("IN", input);
  std::string command = Program() + " " + tail + " <IN >OUT 2>ERR";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FmupgrdProgramTest, ConvertsOnceThenRefuses) {
  TempDir dir;
  WriteCategoryFile();
  WriteFileBytes("FLEAMART.DAT", OldAdsBytes(1, 3, {2}));
  WriteFileBytes("OTHER.EXP", OldAdsBytes(1, 2));

  EXPECT_EQ(RunProgram("20", "c\n"), 0);
  EXPECT_NE(ReadFileBytes("OUT").find(" Conversion Complete"), std::string::npos);
  EXPECT_EQ(FileLength("FLEAMART.DAT"), 2 * kAdRecordSize);

  EXPECT_EQ(RunProgram("", "C\n"), 1);
  EXPECT_NE(ReadFileBytes("ERR").find("already holds v3.0 records"), std::string::npos);
  EXPECT_EQ(FileLength("FLEAMART.DAT"), 2 * kAdRecordSize);

  EXPECT_EQ(RunProgram("/expoff", ""), 0);
  EXPECT_EQ(FileLength("OTHER.AXP"), 2 * kAdRecordSize);
  EXPECT_FALSE(FileExists("OTHER.EXP"));
}

}  // namespace
}  // namespace fm
