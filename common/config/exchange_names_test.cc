/*
 * Tests how the export base name is cut from setting 17, and where ExportFileSetting finds that
 * setting for each line-1 value and line count.
 */
#include "common/config/exchange_names.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(ExportBaseNameTest, CutAtFullStopAndToSixCharacters) {
  EXPECT_EQ(ExportBaseName("SWAP.DAT"), "SWAP");
  EXPECT_EQ(ExportBaseName("NORTHSIDE"), "NORTHS");
  EXPECT_EQ(ExportBaseName("FLEAMART"), "FLEAMA");
  EXPECT_EQ(ExportBaseName(""), "");
  EXPECT_EQ(ExportBaseName("Ab.c.d"), "Ab");
  // A leading full stop leaves an empty base name.
  EXPECT_EQ(ExportBaseName(".EXP"), "");
}

// The lines read "LINE1", "LINE2" and so on, so the returned text shows which line was picked.
std::vector<std::string> NumberedLines(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back("LINE" + std::to_string(i));
  return lines;
}

TEST(ExportFileSettingTest, SeventeenthOrFifteenthLineByGtTestInAnyLetterCase) {
  struct Case {
    const char* line1;
    int lines;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"C:\\GT\\GTUSER.BBS", 22, "LINE17"},
      {"C:\\BBS\\DOOR.SYS", 20, "LINE15"},
      {"C:\\BBS\\DOOR.SYS", 22, "LINE15"},   // extra lines are not counted
      {"c:\\gt\\gtuser.bbs", 22, "LINE17"},  // as the editor wrote it
      {"C:\\GT\\GtUser.Bbs", 22, "LINE17"},
      {"C:\\BBS\\DOOR.SYS", 15, "LINE15"},
      {"C:\\BBS\\DOOR.SYS", 14, std::nullopt},
      {"C:\\GT\\GTUSER.BBS", 16, std::nullopt},
      {"", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.line1) + " / " + std::to_string(c.lines));
    std::vector<std::string> lines = NumberedLines(c.lines);
    if (!lines.empty()) lines[0] = c.line1;
    EXPECT_EQ(ExportFileSetting(lines), c.expected);
  }
}

}  // namespace
}  // namespace fm
