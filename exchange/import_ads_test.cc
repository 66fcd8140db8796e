/*
 * Tests ImportAds end to end on a scratch board, and IsOwnExport on its own. The board tests write
 * stored ads and incoming ".AXP" files, run the import, and check the log lines, the stored ad
 * numbers, the index entries, the screen rows and which exchange files remain.
 */
#include "exchange/import_ads.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "common/files/files.h"
#include "common/testing/screen_text.h"
#include "common/testing/temp_dir.h"
#include "exchange/import_files.h"
#include "exchange/swap_test_boards.h"

namespace fm {
namespace {

AdRecord Incoming(double number) { return IncomingAd(number); }

struct ImportAdsTest : SwapBoardTest {
  void Import(RunMode mode = RunMode::kImport) { ImportAds(console, clock, mode); }
};

// Dupes and Accepted in the log are running totals over the run, while Ads In counts each file
// alone. A1 gives 1 duplicate (100) and 4 accepted. B2 adds 2 duplicates (101, and 2 from A1) and
// 1 accepted, which gives "Dupes: 3" and "Ads Accepted: 5".
TEST_F(ImportAdsTest, TotalsOfTwoFilesWithDuplicates) {
  WriteAds("FLEAMART.DAT", {TestAd(100), TestAd(101)});
  // File 1: five ads, one of them stored already. File 2: three ads, one
  // stored already and one that file 1 brought.
  WriteAds("A1.AXP", {Incoming(1), Incoming(2), Incoming(100), Incoming(3), Incoming(4)});
  WriteAds("B2.AXP", {Incoming(5), Incoming(101), Incoming(2)});

  Import();

  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{
                "07-14-1993 IMPORT File: A1.AXP   Ads In: 5   Dupes: 1   Ads Accepted: 4",
                "07-14-1993 IMPORT File: B2.AXP   Ads In: 3   Dupes: 3   Ads Accepted: 5"}));
  const std::vector<AdRecord> stored = ReadAds("FLEAMART.DAT");
  ASSERT_EQ(stored.size(), 7u);
  // New ads are appended after the stored ones in the order they arrived.
  const double expected[] = {100, 101, 1, 2, 3, 4, 5};
  for (size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i].ad_number, expected[i]);
  // Taken whole, export flag as received.
  EXPECT_EQ(AdBytes(stored[6]), AdBytes(Incoming(5)));
  EXPECT_FALSE(FileExists("A1.AXP"));
  EXPECT_FALSE(FileExists("B2.AXP"));

  const Screen& screen = console.screen();
  // The screen totals add up over both files: 8 in (5 + 3), 3 duplicates and 5 accepted.
  EXPECT_EQ(RowText(screen, 13), "Incoming Files: 2");
  EXPECT_EQ(RowText(screen, 14), "Incoming  Ads : 8");
  EXPECT_EQ(RowText(screen, 15), "Duplicate Ads : 3");
  EXPECT_EQ(RowText(screen, 16), "Accepted  Ads : 5");
  EXPECT_TRUE(HasColors(screen, 14, 1, 15, 14, 0));
  EXPECT_TRUE(HasColors(screen, 14, 16, 3, 7, 0));
}

// The new entry is placed after the single existing one but points at record 3, the ad's position
// in the data file, and not at 2. It also copies the caller name and category from the ad.
TEST_F(ImportAdsTest, IndexEntriesPointAtTheNewRecords) {
  // The index is out of step with the data file: one entry for two ads.
  WriteAds("FLEAMART.DAT", {TestAd(100), TestAd(101)});
  {
    RecordFile index("FLEAMART.INX", kAdIndexRecordSize, Share::kShared);
    // The entry points at record 1 and leaves record 2 without one.
    WriteAdIndex(index, 1, MakeAdIndex(TestAd(100), 1, 0));
    index.Close();
  }
  AdRecord incoming = Incoming(7);
  incoming.category = 42;
  WriteAds("IN.AXP", {incoming});

  Import();

  const std::vector<AdIndexRecord> index = ReadAdIndexes("FLEAMART.INX");
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index[1].deleted, 0);
  EXPECT_EQ(index[1].record_number, 3);
  EXPECT_EQ(GetText(index[1].caller_name), GetText(incoming.caller_name));
  EXPECT_EQ(index[1].category, 42);
}

TEST_F(ImportAdsTest, DuplicatesWithinFileAgainstDeletedAdsAndOwnExport) {
  AdRecord deleted = TestAd(100);
  deleted.deleted = 1;
  WriteAds("FLEAMART.DAT", {deleted, TestAd(101)});
  // An exchange file this board exported earlier, still lying here.
  WriteAds("FLEAMA56.AXP", {TestAd(101)});
  // A deleted stored ad still counts as a duplicate, and so does a second copy inside the same
  // file. -0.0 and 0.0 compare equal as doubles, so one of them is a duplicate. The total for
  // IN.AXP comes to 4 (1 carried over from FLEAMA56.AXP, then 9, 100 and a zero), with 2 accepted.
  WriteAds("IN.AXP", {Incoming(9), Incoming(9), Incoming(100), Incoming(-0.0), Incoming(0.0)});

  Import();

  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{
                "07-14-1993 IMPORT File: FLEAMA56.AXP   Ads In: 1   Dupes: 1   Ads Accepted: 0",
                "07-14-1993 IMPORT File: IN.AXP   Ads In: 5   Dupes: 4   Ads Accepted: 2"}));
  EXPECT_EQ(ReadAds("FLEAMART.DAT").size(), 4u);
  // With no base given, the board's own export is imported like any other file and then deleted.
  EXPECT_EQ(FindFiles("*.AXP"), std::vector<std::string>{});
}

// A trace for "FLEAMAA.AXP": the dot is at 7 and the base is 6 long, which leaves one digit, 'A',
// and that is hexadecimal. With an empty base, "56.AXP" has two digits, while "LAKESI7F.AXP" has
// eight. "SWAP4d" matches "Swap" because both are upper-cased.
TEST(OwnExportTest, BaseNameThenOneOrTwoHexadecimalDigits) {
  struct Case {
    const char* file;
    const char* base;
    bool own;
  } cases[] = {
      {"FLEAMA56.AXP", "FLEAMA", true},
      {"fleama56.mxp", "FLEAMA", true},
      {"FLEAMAA.AXP", "FLEAMA", true},
      {"SWAP4d.AXP", "Swap", true},
      {"56.AXP", "", true},
      {"FLEAMA.AXP", "FLEAMA", false},
      {"FLEAMA123.AXP", "FLEAMA", false},
      {"FLEAMAG1.AXP", "FLEAMA", false},
      {"FLEAMX56.AXP", "FLEAMA", false},
      {"FLEAM56.AXP", "FLEAMA", false},
      {"LAKESI7F.AXP", "", false},
      {"LAKESI7F.AXP", "LAKESIDE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " / " + c.base);
    EXPECT_EQ(IsOwnExport(c.file, c.base), c.own);
  }
}

// Row 13, where the totals would start, stays blank.
TEST_F(ImportAdsTest, NoFileLogsOneLineAndChangesNothing) {
  Import();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"07-14-1993 ++++ No Ads Files to Import ++++ "}));
  EXPECT_EQ(RowText(console.screen(), 13), "");
}

}  // namespace
}  // namespace fm
