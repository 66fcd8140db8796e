#include "exchange/import_ads.h"

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "common/files/files.h"
#include "common/testing/screen_text.h"
#include "common/testing/temp_dir.h"
#include "exchange/import_files.h"
#include "exchange/swap_test_boards.h"

namespace fm {
namespace {

// As another board's export wrote it.
AdRecord Incoming(double number) {
  AdRecord ad = TestAd(number);
  SetText(ad.origin, "OTHER BOARD");
  ad.export_flag = 'Y';
  return ad;
}

struct ImportAdsTest : ::testing::Test {
  TempDir dir;
  ScriptedTerminal terminal;
  Console console{terminal};
  FixedClock clock{SwapTestTime()};

  void Import(RunMode mode = RunMode::kImport) { ImportAds(console, clock, mode); }
};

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
  const double expected[] = {100, 101, 1, 2, 3, 4, 5};
  for (size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i].ad_number, expected[i]);
  // Taken whole, export flag as received.
  EXPECT_EQ(AdBytes(stored[6]), AdBytes(Incoming(5)));
  EXPECT_FALSE(FileExists("A1.AXP"));
  EXPECT_FALSE(FileExists("B2.AXP"));

  const Screen& screen = console.screen();
  EXPECT_EQ(RowText(screen, 13), "Incoming Files: 2");
  EXPECT_EQ(RowText(screen, 14), "Incoming  Ads : 8");
  EXPECT_EQ(RowText(screen, 15), "Duplicate Ads : 3");
  EXPECT_EQ(RowText(screen, 16), "Accepted  Ads : 5");
  EXPECT_TRUE(HasColors(screen, 14, 1, 15, 14, 0));
  EXPECT_TRUE(HasColors(screen, 14, 16, 3, 7, 0));
}

TEST_F(ImportAdsTest, IndexEntriesPointAtTheNewRecords) {
  // The index is out of step with the data file: one entry for two ads.
  WriteAds("FLEAMART.DAT", {TestAd(100), TestAd(101)});
  {
    RecordFile index("FLEAMART.INX", kAdIndexRecordSize, Share::kShared);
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

TEST_F(ImportAdsTest, StoppedRunsAdsWithoutIndexEntriesGetThemWhenTheyComeAgain) {
  // A run stopped after ads 7 and 8 reached the data file, before their
  // entries reached the index; the exchange file is still here. A deleted
  // ad never gets an entry.
  AdRecord deleted = TestAd(5);
  deleted.deleted = 1;
  WriteAds("FLEAMART.DAT", {TestAd(100), Incoming(7), Incoming(8), deleted});
  {
    RecordFile index("FLEAMART.INX", kAdIndexRecordSize, Share::kShared);
    WriteAdIndex(index, 1, MakeAdIndex(TestAd(100), 1, 0));
    index.Close();
  }
  WriteAds("IN.AXP", {Incoming(7), Incoming(100), Incoming(5), Incoming(8), Incoming(9)});

  Import();

  EXPECT_EQ(ReadAds("FLEAMART.DAT").size(), 5u);
  const std::vector<AdIndexRecord> index = ReadAdIndexes("FLEAMART.INX");
  ASSERT_EQ(index.size(), 4u);
  EXPECT_EQ(index[1].record_number, 2);
  EXPECT_EQ(index[2].record_number, 3);
  EXPECT_EQ(index[3].record_number, 5);
  EXPECT_EQ(index[3].deleted, 0);
  EXPECT_EQ(GetText(index[1].caller_name), GetText(Incoming(7).caller_name));
}

bool write_failed = false;

// The first write fails, as on a full disk; later ones go through.
void FailFirstWrite(const char* step) {
  if (std::string(step) == "write" && !write_failed) {
    write_failed = true;
    throw FileError("write", "FLEAMART.DAT", EIO);
  }
}

TEST_F(ImportAdsTest, FailedDataWriteKeepsTheIndexFromGettingAhead) {
  WriteAds("FLEAMART.DAT", {TestAd(100)});
  {
    RecordFile index("FLEAMART.INX", kAdIndexRecordSize, Share::kShared);
    WriteAdIndex(index, 1, MakeAdIndex(TestAd(100), 1, 0));
    index.Close();
  }
  WriteAds("IN.AXP", {Incoming(1), Incoming(2)});
  const std::string index_before = ReadFileBytes("FLEAMART.INX");

  write_failed = false;
  SetFileStepHook(FailFirstWrite);
  EXPECT_THROW(Import(), FileError);
  SetFileStepHook(nullptr);

  // No entry points at an ad that never reached the data file.
  EXPECT_EQ(ReadFileBytes("FLEAMART.INX"), index_before);
  EXPECT_EQ(ReadAds("FLEAMART.DAT").size(), 1u);
  EXPECT_TRUE(FileExists("IN.AXP"));
}

int writes_until_failure = 0;

// Writes go through until the count runs out; the next one fails, as on a
// disk that fills up.
void FailALaterWrite(const char* step) {
  if (std::string(step) == "write" && writes_until_failure-- == 0) {
    throw FileError("write", "FLEAMART.DAT", ENOSPC);
  }
}

TEST_F(ImportAdsTest, StopAfterSomeRecordsReachedTheDiskIndexesThose) {
  WriteAds("FLEAMART.DAT", {TestAd(100)});
  {
    RecordFile index("FLEAMART.INX", kAdIndexRecordSize, Share::kShared);
    WriteAdIndex(index, 1, MakeAdIndex(TestAd(100), 1, 0));
    index.Close();
  }
  // More than one write-behind block: the first block goes to the data
  // file during the pass, the write of the rest fails.
  std::vector<AdRecord> incoming;
  for (int n = 1001; n <= 1500; ++n) incoming.push_back(Incoming(n));
  WriteAds("IN.AXP", incoming);

  writes_until_failure = 1;
  SetFileStepHook(FailALaterWrite);
  EXPECT_THROW(Import(), FileError);
  SetFileStepHook(nullptr);

  const size_t reached = ReadAds("FLEAMART.DAT").size();
  ASSERT_GT(reached, 1u);
  ASSERT_LT(reached, 501u);
  std::vector<AdIndexRecord> index = ReadAdIndexes("FLEAMART.INX");
  ASSERT_EQ(index.size(), reached);
  for (size_t e = 0; e < index.size(); ++e) {
    EXPECT_EQ(index[e].record_number, static_cast<int>(e + 1));
  }
  // Nothing is logged or deleted; the next run takes the rest.
  EXPECT_FALSE(FileExists("FMSWAP.LOG"));
  EXPECT_TRUE(FileExists("IN.AXP"));

  Import();
  EXPECT_EQ(ReadAds("FLEAMART.DAT").size(), 501u);
  index = ReadAdIndexes("FLEAMART.INX");
  ASSERT_EQ(index.size(), 501u);
  for (size_t e = 0; e < index.size(); ++e) {
    EXPECT_EQ(index[e].record_number, static_cast<int>(e + 1));
  }
  EXPECT_FALSE(FileExists("IN.AXP"));
}

TEST_F(ImportAdsTest, DuplicatesWithinFileAgainstDeletedAdsAndOwnExport) {
  AdRecord deleted = TestAd(100);
  deleted.deleted = 1;
  WriteAds("FLEAMART.DAT", {deleted, TestAd(101)});
  // An exchange file this board exported earlier, still lying here.
  WriteAds("FLEAMA56.AXP", {TestAd(101)});
  WriteAds("IN.AXP", {Incoming(9), Incoming(9), Incoming(100), Incoming(-0.0), Incoming(0.0)});

  Import();

  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{
                "07-14-1993 IMPORT File: FLEAMA56.AXP   Ads In: 1   Dupes: 1   Ads Accepted: 0",
                "07-14-1993 IMPORT File: IN.AXP   Ads In: 5   Dupes: 4   Ads Accepted: 2"}));
  EXPECT_EQ(ReadAds("FLEAMART.DAT").size(), 4u);
  EXPECT_EQ(FindFiles("*.AXP"), std::vector<std::string>{});
}

TEST(OwnExportTest, BaseNameThenOneOrTwoHexadecimalDigits) {
  struct Case {
    const char* file;
    const char* base;
    bool own;
  } cases[] = {
      {"FLEAMA56.AXP", "FLEAMA", true},   {"fleama56.mxp", "FLEAMA", true},
      {"FLEAMAA.AXP", "FLEAMA", true},    {"SWAP4d.AXP", "Swap", true},
      {"56.AXP", "", true},               {"FLEAMA.AXP", "FLEAMA", false},
      {"FLEAMA123.AXP", "FLEAMA", false}, {"FLEAMAG1.AXP", "FLEAMA", false},
      {"FLEAMX56.AXP", "FLEAMA", false},  {"FLEAM56.AXP", "FLEAMA", false},
      {"LAKESI7F.AXP", "", false},        {"LAKESI7F.AXP", "LAKESIDE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " / " + c.base);
    EXPECT_EQ(IsOwnExport(c.file, c.base), c.own);
  }
}

TEST_F(ImportAdsTest, InvalidFilesAreLoggedAndDeleted) {
  WriteFileBytes("A.AXP", "");
  AdRecord old_layout = Incoming(2);
  SetText(old_layout.version, "V20");
  WriteAds("B.AXP", {Incoming(1), old_layout, Incoming(3)});
  // A partial record alone is no record.
  WriteFileBytes("C.AXP", std::string(100, 'x'));
  // A partial record at the end is ignored.
  WriteAds("D.AXP", {Incoming(4)});
  {
    std::string bytes = ReadFileBytes("D.AXP");
    WriteFileBytes("D.AXP", bytes + std::string(50, 'x'));
  }

  Import();

  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{
                "07-14-1993>  Invalid Import File Encountered: A.AXP ... File Bypassed!",
                "07-14-1993>  Invalid Import File Encountered: B.AXP ... File Bypassed!",
                "07-14-1993>  Invalid Import File Encountered: C.AXP ... File Bypassed!",
                "07-14-1993 IMPORT File: D.AXP   Ads In: 1   Dupes: 0   Ads Accepted: 2"}));
  const std::vector<AdRecord> stored = ReadAds("FLEAMART.DAT");
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].ad_number, 1);
  EXPECT_EQ(stored[1].ad_number, 4);
  EXPECT_EQ(FindFiles("*.AXP"), std::vector<std::string>{});
}

TEST_F(ImportAdsTest, HubModesBlankTheExportFlag) {
  struct Case {
    RunMode mode;
    char stored_flag;
  };
  for (const Case c : {Case{RunMode::kImport, 'y'}, Case{RunMode::kImpExp, 'y'},
                       Case{RunMode::kHubImport, ' '}, Case{RunMode::kHubImpExp, ' '}}) {
    DeleteFile("FLEAMART.DAT");
    AdRecord incoming = Incoming(1);
    incoming.export_flag = 'y';
    WriteAds("IN.AXP", {incoming});
    Import(c.mode);
    const std::vector<AdRecord> stored = ReadAds("FLEAMART.DAT");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].export_flag, c.stored_flag);
  }
}

TEST_F(ImportAdsTest, NoFileLogsOneLineAndChangesNothing) {
  Import();
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"07-14-1993 ++++ No Ads Files to Import ++++ "}));
  EXPECT_EQ(RowText(console.screen(), 13), "");
}

TEST_F(ImportAdsTest, FullDatabaseKeepsTheFileForALaterRun) {
  // The index is at the record limit, so no ad can be appended.
  WriteFileBytes("FLEAMART.INX", std::string(size_t{kMaxRecords} * kAdIndexRecordSize, '\0'));
  WriteAds("FLEAMART.DAT", {TestAd(100)});
  WriteAds("A.AXP", {Incoming(100), Incoming(1), Incoming(2)});
  WriteAds("B.AXP", {Incoming(100)});

  Import();

  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{
                "07-14-1993>  FLEAMART.INX Full at 32767 Records: A.AXP ... File Kept for a "
                "Later Run!",
                "07-14-1993 IMPORT File: B.AXP   Ads In: 1   Dupes: 2   Ads Accepted: 0"}));
  EXPECT_TRUE(FileExists("A.AXP"));
  EXPECT_FALSE(FileExists("B.AXP"));
  EXPECT_EQ(ReadAds("FLEAMART.DAT").size(), 1u);
}

TEST_F(ImportAdsTest, ExchangeFileHeldElsewhereIsPassedOver) {
  WriteAds("A.AXP", {Incoming(1)});
  WriteAds("B.AXP", {Incoming(2)});
  WriteAds("C.AXP", {Incoming(3)});
  SetLockWaitSeconds(0.1);
  RecordFile held("B.AXP", kAdRecordSize, Share::kPlain);
  Import();
  held.Close();
  SetLockWaitSeconds(30);

  // B waits for the next run; A and C were taken.
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{
                "07-14-1993 IMPORT File: A.AXP   Ads In: 1   Dupes: 0   Ads Accepted: 1",
                "07-14-1993>  Import File Cannot be Read: B.AXP (file in use by another "
                "program) ... File Left in Place!",
                "07-14-1993 IMPORT File: C.AXP   Ads In: 1   Dupes: 0   Ads Accepted: 2"}));
  EXPECT_EQ(FindFiles("*.AXP"), (std::vector<std::string>{"B.AXP"}));
  const std::vector<AdRecord> stored = ReadAds("FLEAMART.DAT");
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].ad_number, 1);
  EXPECT_EQ(stored[1].ad_number, 3);
  EXPECT_EQ(ReadAdIndexes("FLEAMART.INX").size(), 2u);
}

}  // namespace
}  // namespace fm
