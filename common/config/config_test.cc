#include "common/config/config.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/files.h"

namespace fm {
namespace {

// Splits text at each CR LF and expects every line to be ended that way, as ConfigFileText writes
// them, so the empty text after the last end adds no line.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(ConfigFields, TwentyEditableSettingsWithTheirTexts) {
  const std::vector<ConfigField>& fields = ConfigFields();
  ASSERT_EQ(fields.size(), 20u);
  int previous = 0;
  for (const ConfigField& field : fields) {
    SCOPED_TRACE(field.line);
    EXPECT_GT(field.line, previous);
    EXPECT_NE(field.line, 7);
    EXPECT_NE(field.line, 16);
    EXPECT_EQ(std::string(field.label).size(), 25u);
    EXPECT_EQ(std::string(field.label).back(), ':');
    previous = field.line;
  }
  EXPECT_STREQ(fields[0].help,
               " Drive\\Path\\Filename of System File (Door.Sys, PCBoard.Sys, etc.) ");
  EXPECT_STREQ(fields[4].help,
               "  GT-POWER CommPort Number - Use only if using GTUSER.SYS for System File! ");
  EXPECT_STREQ(fields[5].help,
               " GT-POWER   Node   Number - Use only if using GTUSER.SYS for System File! ");
  EXPECT_STREQ(fields[14].label, " FMSWAP EXPORT File Name:");
  EXPECT_EQ(fields[14].max_length, 8);
  EXPECT_STREQ(fields[19].label, " Allow Downloading <Y/N>:");
}

TEST(DefaultConfig, NewFileHasTwentyLines) {
  Config config = DefaultConfig();
  EXPECT_FALSE(HasGtLines(config));
  std::string text = ConfigFileText(config);
  EXPECT_EQ(text,
            "C:\\BBS\\DOOR.SYS\r\nHalcyon-80 BBS\r\nJo\r\nHartwell\r\n"
            "\r\n2\r\nNONE\r\nY\r\nN\r\n0\r\n0\r\n0\r\n0\r\n"
            "\r\nFLEAMART\r\nWELCOME\r\nGOODBYE\r\n \r\nSYSOP\r\nY\r\n");
  std::vector<std::string> lines = LinesOf(text);
  ASSERT_EQ(lines.size(), 20u);
  EXPECT_EQ(lines[14], "FLEAMART");
  EXPECT_EQ(lines[17], " ");
  // The GT defaults stay in Config even though they were not written.
  EXPECT_EQ(config.line[5], "1");
  EXPECT_EQ(config.line[6], "1");
}

TEST(HasGtLines, OnlyTheNameGtuserBbsInAnyCase) {
  struct Case {
    const char* line1;
    bool gt;
  };
  const Case cases[] = {
      {"C:\\GT\\GTUSER.BBS", true},  {"c:\\gt\\gtuser.bbs", true}, {"GtUser.Bbs", true},
      {"C:\\GT\\GTUSER.SYS", false}, {"C:\\BBS\\DOOR.SYS", false}, {"", false},
  };
  for (const Case& c : cases) {
    Config config = DefaultConfig();
    config.line[1] = c.line1;
    EXPECT_EQ(HasGtLines(config), c.gt) << c.line1;
    EXPECT_EQ(LinesOf(ConfigFileText(config)).size(), c.gt ? 22u : 20u) << c.line1;
  }
}

TEST(ConfigFile, GtLinesWrittenAsLinesFiveAndSix) {
  Config config = DefaultConfig();
  config.line[1] = "c:\\gt\\gtuser.bbs";
  config.line[5] = "2";
  config.line[6] = "3";
  std::vector<std::string> lines = LinesOf(ConfigFileText(config));
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[4], "2");
  EXPECT_EQ(lines[5], "3");
  EXPECT_EQ(lines[16], "FLEAMART");
}

TEST(ConfigFromLines, TwentyLinesTakeTheGtValues) {
  Config written = DefaultConfig();
  written.line[17] = "SWAPNAME";
  written.line[20] = "  spaced, \"quoted\"  ";
  std::vector<std::string> lines = LinesOf(ConfigFileText(written));
  ASSERT_EQ(lines.size(), 20u);
  // The 20 lines carry no GT values, so the "4" and "7" passed in fill settings 5 and 6. Blanks,
  // commas and quotes in setting 20 survive because lines are taken whole.
  Config read = ConfigFromLines(lines, Config{}, "4", "7");
  EXPECT_EQ(read.line[17], "SWAPNAME");
  EXPECT_EQ(read.line[20], "  spaced, \"quoted\"  ");
  EXPECT_EQ(read.line[5], "4");
  EXPECT_EQ(read.line[6], "7");
  for (int k = 1; k <= kConfigLines; ++k) {
    if (k == 5 || k == 6) continue;
    EXPECT_EQ(read.line[k], written.line[k]) << k;
  }
}

TEST(ConfigFromLines, OtherCountsFillLineByLine) {
  std::vector<std::string> lines;
  for (int k = 1; k <= 22; ++k) lines.push_back("value " + std::to_string(k));
  Config previous;
  for (int k = 1; k <= kConfigLines; ++k) previous.line[k] = "old";

  // With 22 lines, settings 1 to 22 are filled in order and the GT values passed in are ignored.
  Config full = ConfigFromLines(lines, previous, "9", "9");
  for (int k = 1; k <= 22; ++k) EXPECT_EQ(full.line[k], lines[k - 1]);
  // Line 1 names no GTUSER.BBS, so saving drops lines 5 and 6.
  std::vector<std::string> saved = LinesOf(ConfigFileText(full));
  ASSERT_EQ(saved.size(), 20u);
  // Index 4 of the saved file holds setting 7, two lines up, because settings 5 and 6 are dropped.
  EXPECT_EQ(saved[4], "value 7");

  std::vector<std::string> three(lines.begin(), lines.begin() + 3);
  // Three lines fill settings 1 to 3. Settings 4 onward, the GT settings included, keep the
  // previous "old" rather than taking "9".
  Config part = ConfigFromLines(three, previous, "9", "9");
  EXPECT_EQ(part.line[3], "value 3");
  EXPECT_EQ(part.line[4], "old");
  EXPECT_EQ(part.line[5], "old");

  Config none = ConfigFromLines({}, Config{}, "9", "9");
  EXPECT_EQ(none.line[1], "");

  std::vector<std::string> longer = lines;
  longer.push_back("value 23");
  longer.push_back("");
  // A 24-line file fills all 22 settings, and its last two lines come back from ExtraConfigLines,
  // the empty one included.
  Config taken = ConfigFromLines(longer, previous, "9", "9");
  EXPECT_EQ(taken.line[22], "value 22");
  EXPECT_EQ(ExtraConfigLines(longer), (std::vector<std::string>{"value 23", ""}));
  EXPECT_TRUE(ExtraConfigLines(lines).empty());
}

TEST(ConfigFromLines, FileLinesKeptByteForByteWithAnyLineEnd) {
  Config written = DefaultConfig();
  written.line[2] = "  My BBS, \"the best\"  ";
  std::string crlf = ConfigFileText(written);
  std::string lf, cr;
  for (char c : crlf) {
    if (c != '\r') lf += c;
    if (c != '\n') cr += c;
  }
  // SplitLines is expected to accept CR LF, LF and lone CR ends alike and give the same 20 values.
  for (const std::string& text : {crlf, lf, cr}) {
    Config read = ConfigFromLines(SplitLines(text), Config{}, "1", "1");
    for (int k = 1; k <= kConfigLines; ++k) EXPECT_EQ(read.line[k], written.line[k]) << k;
  }
}

TEST(ConfigFileText, ExtraLinesKeptOnlyBehindTheGtForm) {
  const std::vector<std::string> extra = {"extra one", ""};
  Config config = DefaultConfig();
  config.line[1] = "C:\\GT\\GTUSER.BBS";
  // 22 lines plus two extras make 24. Read back, the extras are ignored and setting 22 keeps "Y".
  EXPECT_EQ(LinesOf(ConfigFileText(config, extra)).size(), 24u);
  std::vector<std::string> lines = LinesOf(ConfigFileText(config, extra));
  EXPECT_EQ(lines[22], "extra one");
  EXPECT_EQ(ConfigFromLines(lines, Config{}, "", "").line[22], "Y");

  config.line[1] = "C:\\BBS\\DOOR.SYS";
  // Behind the 20-line form the extras are dropped, so the text equals the one written without
  // them.
  EXPECT_EQ(ConfigFileText(config, extra), ConfigFileText(config));
}

TEST(ConfigTest, ExportFileNameTakesOnlyDosNameCharacters) {
  // Empty text passes. Blanks, slashes, backslashes, colons, wildcards, tabs, quotes and bytes
  // above 127 fail.
  for (const char* good : {"FLEAMART", "SWAP.DAT", "", "fm$_1", "A-B~{}", "NORTHSIDE"}) {
    EXPECT_TRUE(IsDosNameText(good)) << good;
  }
  for (const char* bad : {"../../etc/x", "..\\X", "/tmp/x", "FLEA MART", "C:X", "A*", "A?", "A\tB",
                          "A|B", "A\"B", "\xe9T\xe9"}) {
    EXPECT_FALSE(IsDosNameText(bad)) << bad;
  }
}

}  // namespace
}  // namespace fm
