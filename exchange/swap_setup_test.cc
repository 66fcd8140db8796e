/*
 * Checks the suffix choice and the exclusion list on a fixed clock in a temporary directory, with
 * a new Generator for each call so that every call starts afresh.
 */
#include "exchange/swap_setup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "common/testing/temp_dir.h"
#include "exchange/swap_test_boards.h"

namespace fm {
namespace {

TEST(ChooseSuffixTest, TimeOfDayAndGeneratorAndExistingFiles) {
  TempDir dir;
  FixedClock clock(SwapTestTime());
  {
    Generator generator;
    // 86, the first number at 10:20:30, is "56" in hexadecimal.
    EXPECT_EQ(ChooseSuffix(generator, clock, "FLEAMA"), "56");
  }
  // The message file alone is enough to move on: 20 + 30 + 26 + 1 = 77.
  WriteFileBytes("FLEAMA56.MXP", "");
  {
    Generator generator;
    EXPECT_EQ(ChooseSuffix(generator, clock, "FLEAMA"), "4D");
  }
  // Names match without regard to case; 20 + 30 + 28 + 1 = 79.
  WriteFileBytes("fleama4d.axp", "");
  {
    Generator generator;
    EXPECT_EQ(ChooseSuffix(generator, clock, "FLEAMA"), "4F");
  }
  // Another base is not disturbed by these files.
  {
    Generator generator;
    // An empty base gives the names "56.AXP" and "56.MXP", which none of the FLEAMA files occupy.
    EXPECT_EQ(ChooseSuffix(generator, clock, ""), "56");
  }
  LocalTime midnight = SwapTestTime();
  midnight.hour = midnight.minute = midnight.second = 0;
  clock.Set(midnight);
  {
    Generator generator;
    // At midnight the first number is 36, which is "24".
    EXPECT_EQ(ChooseSuffix(generator, clock, "FLEAMA"), "24");
  }
}

TEST(ChooseSuffixTest, AnyDirectoryEntryTakesTheName) {
  const std::function<void(const char*)> makers[] = {
      [](const char* name) { ASSERT_EQ(mkdir(name, 0777), 0); },
      [](const char* name) { ASSERT_EQ(symlink("NOWHERE", name), 0); },  // dangling
      [](const char* name) { ASSERT_EQ(mkfifo(name, 0666), 0); },
  };
  for (const auto& make : makers) {
    TempDir dir;
    FixedClock clock(SwapTestTime());
    // The ad name in small letters shows that entries other than files are also matched without
    // regard to case.
    make("fleama56.axp");
    make("FLEAMA4D.MXP");
    // 56 and 4D are taken; 20 + 30 + 28 + 1 = 79.
    Generator generator;
    EXPECT_EQ(ChooseSuffix(generator, clock, "FLEAMA"), "4F");
  }
}

TEST(ChooseSuffixTest, StopsWhenEveryReachableNameIsTaken) {
  TempDir dir;
  FixedClock clock(SwapTestTime());
  // At 10:20:30 the numbers reachable are 51 to 100.
  for (int n = 51; n <= 100; ++n) WriteFileBytes("SW" + HexText(n) + ".AXP", "");
  Generator generator;
  // Once every reachable name is taken, all kSuffixTries tries fail and nothing is returned.
  EXPECT_EQ(ChooseSuffix(generator, clock, "SW"), std::nullopt);
}

TEST(ExclusionListTest, NumbersAtLineStartsAndOutOfRangeLogged) {
  TempDir dir;
  FixedClock clock(SwapTestTime());
  WriteFileBytes("FMEXPORT.CAT", "12\r\n 12\r\nTOYS\r\n99999\r\n7.5\r\n-3\n\r\n8");
  EXPECT_EQ(LoadExclusionList(clock), (std::vector<int16_t>{12, 12, 0, 8, -3, 0, 8}));
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "07-14-1993>  FMEXPORT.CAT Line 4 Ignored: Not a Category Number"}));
}

TEST(ExclusionListTest, EveryLineEndEndsALine) {
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    TempDir dir;
    FixedClock clock(SwapTestTime());
    WriteFileBytes("FMEXPORT.CAT", "3" + end + "5" + end);
    // A lone CR ends a line too; the message shows it as CR so that the output is not garbled.
    EXPECT_EQ(LoadExclusionList(clock), (std::vector<int16_t>{3, 5})) << (end == "\r" ? "CR" : end);
  }
}

TEST(ExclusionListTest, EmptyFileExcludesNothing) {
  TempDir dir;
  FixedClock clock(SwapTestTime());
  WriteFileBytes("FMEXPORT.CAT", "");
  EXPECT_TRUE(LoadExclusionList(clock).empty());
}

}  // namespace
}  // namespace fm
