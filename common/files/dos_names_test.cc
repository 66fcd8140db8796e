/*
 * Tests the DOS name layer of files.h, each test inside its own TempDir. The tests create their
 * files under one spelling and then ask for them under another, so every check goes through the
 * case-blind lookup and not an exact match. The lookups tested are DosName and its tie-breaks,
 * FileExists and FileLength, the upper-case names new files get, FindFiles and FindEntries
 * patterns, and DeleteFile and ReplaceFile.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/files/files.h"
#include "common/testing/temp_dir.h"

namespace fm {
namespace {

TEST(DosNameTest, LooksUpWithoutRegardToCase) {
  TempDir dir;
  WriteFileBytes("fleamart.dat", "a");
  // Two spellings of one name, one of them all upper case, so the cases below can show which one
  // DosName prefers: the exact spelling first, then the upper-case one.
  WriteFileBytes("Prepaid", "b");
  WriteFileBytes("PREPAID", "c");
  // Neither spelling here is all upper case, so "ppnew" falls to byte order: 'P' (0x50) sorts
  // before 'p' (0x70), which gives "PPnew".
  WriteFileBytes("ppNew", "d");
  WriteFileBytes("PPnew", "e");
  ASSERT_EQ(mkdir("Board", 0777), 0);
  WriteFileBytes("Board/fleamart.cfg", "f");

  // A path is resolved one component at a time. So a missing last component ("BOARD/missing.cfg")
  // still gets the directory's real spelling, with only itself in upper case, and
  // "./board//Fleamart.cfg" keeps its "." and loses the doubled slash.
  struct Case {
    std::string asked;
    std::string expected;
  } cases[] = {
      {"FLEAMART.DAT", "fleamart.dat"},
      {"Fleamart.Dat", "fleamart.dat"},
      {"Prepaid", "Prepaid"},  // exact spelling wins
      {"PrePaid", "PREPAID"},  // else the upper-case one
      {"PPNEW.x", "PPNEW.X"},  // missing: upper case
      {"ppnew", "PPnew"},      // else the first in byte order
      {"board/FLEAMART.CFG", "Board/fleamart.cfg"},
      {"BOARD/missing.cfg", "Board/MISSING.CFG"},
      {"./board//Fleamart.cfg", "./Board/fleamart.cfg"},
      {dir.path() + "/BOARD/FLEAMART.cfg", dir.path() + "/Board/fleamart.cfg"},
  };
  // Streaming c.asked names the failing case in the message, since one loop covers them all.
  for (const Case& c : cases) EXPECT_EQ(DosName(c.asked), c.expected) << c.asked;

  EXPECT_TRUE(FileExists("FleaMart.DAT"));
  EXPECT_FALSE(FileExists("board"));  // a directory is no file
  EXPECT_FALSE(FileExists("FLEAMART.INX"));
  // fleamart.dat holds the one byte "a", so its length, found through the upper-case name, is 1; a
  // missing name gives -1 rather than throwing.
  EXPECT_EQ(FileLength("FLEAMART.DAT"), 1);
  EXPECT_EQ(FileLength("FLEAMART.INX"), -1);
}

TEST(DosNameTest, NewFilesGetUpperCaseNames) {
  TempDir dir;
  // A record file, an append and an atomic write each create a file under a mixed-case name, and
  // each ends up under the upper-case spelling that DosName gives a missing name.
  RecordFile file("fmMsg.inx", 104, Share::kShared);
  file.Close();
  AppendToFile("fmswap.log", "x\r\n");
  WriteFileAtomically("fleamart.cfg", "y\r\n");
  EXPECT_EQ(FindFiles("*.*"),
            (std::vector<std::string>{"FLEAMART.CFG", "FMMSG.INX", "FMSWAP.LOG"}));
}

TEST(FindFilesTest, FollowsDosPatternRules) {
  TempDir dir;
  // The names differ by case, by extension, by a letter before or after, by a second dot or by a
  // leading dot, so each pattern below must tell them apart.
  for (const char* name : {"ADS", "ads2", "ADS1", "ADS.TXT", "ADSX.ZIP", "XADS", "Y.REP", "x.rep",
                           "B.REP.OLD", "FLEAMA56.AXP", "FLEAMA56.MXP", "OLD.EXP", ".hidden.rep"}) {
    WriteFileBytes(name, "");
  }
  // These directories match "ADS*" and "*.REP", but FindFiles lists ordinary files only, so
  // neither appears in the expected lists.
  ASSERT_EQ(mkdir("ADSDIR", 0777), 0);
  ASSERT_EQ(mkdir("DIR.REP", 0777), 0);

  struct Case {
    const char* pattern;
    std::vector<std::string> expected;
  } cases[] = {
      {"ADS*", {"ADS", "ADS1", "ads2"}},
      {"ads*", {"ADS", "ADS1", "ads2"}},
      {"*.REP", {"x.rep", "Y.REP"}},
      {"*.axp", {"FLEAMA56.AXP"}},
      {"*.MXP", {"FLEAMA56.MXP"}},
      {"*.EXP", {"OLD.EXP"}},
      {"ADS.*", {"ADS", "ADS.TXT"}},  // as on DOS, "*" takes an empty extension
      {"ADS?.*", {"ADS", "ADS.TXT", "ADS1", "ads2", "ADSX.ZIP"}},
      {"NOTHING*", {}},
  };
  // B.REP.OLD misses "*.REP" because its extension is "OLD", after the last dot. The order follows
  // the upper-case names: "ADS.TXT" comes before "ADS1" because '.' (0x2E) is below '1' (0x31).
  for (const Case& c : cases) EXPECT_EQ(FindFiles(c.pattern), c.expected) << c.pattern;

  // FindEntries also gives the names that are no ordinary file.
  ASSERT_EQ(mkfifo("PIPE.REP", 0666), 0);
  // A dangling link and a FIFO both match "*.REP": FindFiles passes them by, while FindEntries
  // lists them beside the directory.
  ASSERT_EQ(symlink("MISSING", "GONE.REP"), 0);
  EXPECT_EQ(FindFiles("*.REP"), (std::vector<std::string>{"x.rep", "Y.REP"}));
  EXPECT_EQ(FindEntries("*.REP"),
            (std::vector<std::string>{"DIR.REP", "GONE.REP", "PIPE.REP", "x.rep", "Y.REP"}));

  ASSERT_EQ(mkdir("in", 0777), 0);
  WriteFileBytes("in/b.axp", "");
  WriteFileBytes("in/A.AXP", "");
  // The directory in the pattern is found without regard to case ("IN" gives "in"), and the names
  // returned carry its real spelling.
  EXPECT_EQ(FindFiles("IN/*.AXP"), (std::vector<std::string>{"in/A.AXP", "in/b.axp"}));
}

TEST(FileOperationsTest, Delete) {
  TempDir dir;
  WriteFileBytes("FMMSG.DAT", "old");
  // A missing name must not throw; the delete after it shows the name is looked up without regard
  // to case.
  EXPECT_NO_THROW(DeleteFile("NOSUCH.FIL"));
  DeleteFile("Fmmsg.Dat");
  EXPECT_FALSE(FileExists("FMMSG.DAT"));
}

TEST(FileOperationsTest, ReplaceFileKeepsTheOldNameInPlace) {
  TempDir dir;
  WriteFileBytes("fleamart.dat", "old data");
  WriteFileBytes("FLEAMART.new", "new data");
  // Both names go through the case-blind lookup, so the new data takes the existing "fleamart.dat"
  // spelling and no second, upper-case file appears.
  ReplaceFile("FLEAMART.NEW", "FLEAMART.DAT");
  EXPECT_EQ(FindFiles("*.*"), std::vector<std::string>{"fleamart.dat"});
  EXPECT_EQ(ReadFileBytes("fleamart.dat"), "new data");

  // Without a new file nothing happens to the old one.
  EXPECT_THROW(ReplaceFile("FLEAMART.NEW", "FLEAMART.DAT"), FileError);
  EXPECT_EQ(ReadFileBytes("fleamart.dat"), "new data");

  // A missing old file is simply created.
  WriteFileBytes("PPNEW", "prepaid");
  // The old name is missing here, so it comes out in upper case as "PREPAID", while "PPnew" finds
  // the existing "PPNEW".
  ReplaceFile("PPnew", "PrePaid");
  EXPECT_EQ(FindFiles("*.*"), (std::vector<std::string>{"fleamart.dat", "PREPAID"}));
}

}  // namespace
}  // namespace fm
