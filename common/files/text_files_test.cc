#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "common/files/files.h"
#include "common/testing/temp_dir.h"

namespace fm {
namespace {

TEST(SplitLinesTest, CrLfLfAndCrAloneEndALineEach) {
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CR LF");
    EXPECT_EQ(SplitLines("one" + end + "two" + end), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(SplitLines("one" + end + "two"),  // last line without an end
              (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(SplitLines(end + end), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(SplitLines(" padded  " + end),  // kept byte for byte
              (std::vector<std::string>{" padded  "}));
  }
}

TEST(SplitLinesTest, MixedLineEnds) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"lone\rcr\n", {"lone", "cr"}},
      {"a\r\r\nb", {"a", "", "b"}},  // CR LF counts once, after a CR alone
      {"a\n\rb\r", {"a", "", "b"}},  // LF then CR are two line ends
      {"a\r\n\nb", {"a", "", "b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << c.text;
}

TEST(TextFileTest, ReadTextLinesTakesEveryLineEnd) {
  TempDir dir;
  WriteFileBytes("fmexport.cat", "3\r5\r\n7\n9");
  EXPECT_EQ(ReadTextLines("FMEXPORT.CAT"), (std::vector<std::string>{"3", "5", "7", "9"}));
}

// Read a block at a time, a file gives the lines SplitLines gives, also
// where a block ends between a CR and its LF.
TEST(TextLineReaderTest, LinesAsSplitLinesWhereverABlockEnds) {
  TempDir dir;
  const std::string texts[] = {
      "",
      "one",
      "one\r\ntwo\r\n",
      "a\r\r\nb",
      "a\n\rb\r",
      "a\r\n\nb",
      "\r\n\r\n",
      "\r",
      "x\ry\r\nz",
      std::string("nul\0byte\r\n", 11),
  };
  for (const std::string& text : texts) {
    WriteFileBytes("ads", text);
    for (size_t block : {1, 2, 3, 5, 64}) {
      SCOPED_TRACE(::testing::Message() << '"' << text << "\" in blocks of " << block);
      TextLineReader reader("ADS", 1000, block);
      std::vector<std::string> lines;
      std::string line;
      while (!reader.AtEnd()) {
        ASSERT_TRUE(reader.ReadLine(line));
        lines.push_back(line);
      }
      EXPECT_FALSE(reader.ReadLine(line));
      EXPECT_EQ(lines, SplitLines(text));
    }
  }
}

// An endless line costs no memory: it is cut and the rest passed over,
// and the next line is read as it stands.
TEST(TextLineReaderTest, LongLineKeepsItsStartOnly) {
  TempDir dir;
  WriteFileBytes("ADS", "ab" + std::string(3'000'000, 'x') + "\r\nnext\r\n");
  TextLineReader reader("ADS", 5, 4096);
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "abxxx");
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "next");
  EXPECT_TRUE(reader.AtEnd());
}

TEST(TextFileTest, WriteAtomicallyReplacesTheWholeFile) {
  TempDir dir;
  WriteFileBytes("fleamart.cfg", "old\r\nlonger old contents\r\n");
  ASSERT_EQ(chmod("fleamart.cfg", 0640), 0);
  WriteFileAtomically("FLEAMART.CFG", "new\r\n");
  EXPECT_EQ(ReadWholeFile("Fleamart.Cfg"), "new\r\n");
  EXPECT_EQ(FindFiles("*.*"), std::vector<std::string>{"fleamart.cfg"});
  struct stat info;
  ASSERT_EQ(stat("fleamart.cfg", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // No temporary file is left behind, hidden ones included.
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

TEST(TextFileTest, AppendCreatesAndExtends) {
  TempDir dir;
  AppendToFile("fmswap.log", "first\r\n");
  AppendToFile("FMSWAP.LOG", "second\r\n");
  EXPECT_EQ(ReadWholeFile("fmswap.log"), "first\r\nsecond\r\n");
  EXPECT_EQ(FindFiles("*.LOG"), std::vector<std::string>{"FMSWAP.LOG"});
}

TEST(TextFileTest, FailedAppendLeavesNoPartOfItBehind) {
  TempDir dir;
  AppendToFile("FM2CC.REP", std::string(100, 'a'));
  {
    // The next write stops part way, as on a full disk.
    const FileSizeLimit limit(150);
    EXPECT_THROW(AppendToFile("FM2CC.REP", std::string(1000, 'b')), FileError);
  }
  EXPECT_EQ(ReadWholeFile("FM2CC.REP"), std::string(100, 'a'));
}

TEST(TextFileTest, ReadingAMissingFileNamesIt) {
  TempDir dir;
  try {
    ReadWholeFile("fleamart.cat");
    FAIL();
  } catch (const FileError& error) {
    EXPECT_STREQ(error.what(), "open FLEAMART.CAT: No such file or directory");
  }
}

TEST(TextFileTest, ReadsLargeFilesWhole) {
  TempDir dir;
  std::string big;
  for (int i = 0; i < 50000; ++i) big += "line " + std::to_string(i) + "\r\n";
  WriteFileBytes("BIG", big);
  EXPECT_EQ(ReadWholeFile("big"), big);
  EXPECT_EQ(SplitLines(big).size(), 50000u);
}

}  // namespace
}  // namespace fm
