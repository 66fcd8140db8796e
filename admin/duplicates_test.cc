/*
 * Tests CheckDuplicateAds on real ad files. Each case writes ads with their index and runs the
 * check. The data file must then differ from its old bytes only in the deleted flag of each later
 * repeat, and the index file must be untouched. Screen rows 19, 20 and 22 and the total pause are
 * checked too. Two more tests cover a missing data file and one held open by another RecordFile.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/functions.h"
#include "admin/review_test_board.h"
#include "common/files/files.h"
#include "common/testing/screen_text.h"

namespace fm {
namespace {

constexpr char kBanner[] = " Duplicate Ads Flagged for Deletion... Choose Option 2 to Purge Them! ";

TEST(DuplicateCheck, MarksEveryLaterAdWithAnEarlierAdNumber) {
  struct Case {
    const char* name;
    std::vector<double> numbers;
    std::vector<int16_t> deleted_before;
    std::vector<int16_t> deleted_after;
    int duplicates;
  };
  // Each later ad whose number equals an earlier one's is flagged, even when the earlier ad is
  // already deleted, and a repeat flagged 7 is rewritten as 1. Because 70000 less 65536 is 4464, a
  // key cut to 16 bits would match those two ads. 40000.5 and 40000 must also stay apart, while
  // -0.0 equals 0.
  const Case cases[] = {
      {"5 7 5 5 9", {5, 7, 5, 5, 9}, {0, 0, 0, 0, 0}, {0, 0, 1, 1, 0}, 2},
      {"deleted first copy", {12, 12}, {1, 0}, {1, 1}, 1},
      {"deleted repeat is written again", {12, 12}, {0, 7}, {0, 1}, 1},
      {"reals compared as reals", {5.4, 5.4, 5}, {0, 0, 0}, {0, 1, 0}, 1},
      {"beyond 16 bits", {70000, 4464, 70000, 40000.5, 40000}, {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}, 1},
      {"zero and minus zero", {0, -0.0, 1}, {0, 0, 0}, {0, 1, 0}, 1},
      {"ad number 0 once", {0, 1, 2}, {0, 0, 0}, {0, 0, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdminRun run;
    std::vector<AdRecord> ads;
    for (size_t i = 0; i < c.numbers.size(); ++i) {
      AdRecord ad = WaitingAd("CALLER " + std::to_string(i));
      ad.ad_number = c.numbers[i];
      ad.deleted = c.deleted_before[i];
      ads.push_back(ad);
    }
    WriteAdsWithIndex(ads);
    const std::string before = ReadFileBytes(kAdDataFile);
    const std::string index_before = ReadFileBytes(kAdIndexFile);

    CheckDuplicateAds(run.state);

    // Only the deleted flag of a duplicate changes.
    std::string expected = before;
    for (size_t i = 0; i < c.numbers.size(); ++i) {
      if (c.deleted_after[i] != c.deleted_before[i]) {
        // The flag is rebuilt as the first two bytes of record i, low byte first, which holds for
        // the small values in the table.
        expected[i * kAdRecordSize] = static_cast<char>(c.deleted_after[i]);
        expected[i * kAdRecordSize + 1] = 0;
      }
    }
    EXPECT_EQ(ReadFileBytes(kAdDataFile), expected);
    EXPECT_EQ(ReadFileBytes(kAdIndexFile), index_before);

    const Screen& screen = run.screen();
    const std::string count = std::to_string(c.numbers.size());
    EXPECT_EQ(RowText(screen, 19),
              std::string(14, ' ') + "Checking Ad Number : " + count + "    of " + count);
    // The label takes 20 cells from column 15. The running counter at column 35 and the total at
    // column 43 take three cells each, and the counter ends equal to the total.
    EXPECT_TRUE(HasColors(screen, 19, 15, 20, 13, 0));
    EXPECT_TRUE(HasColors(screen, 19, 35, 3, 15, 0));
    EXPECT_TRUE(HasColors(screen, 19, 43, 3, 15, 0));
    if (c.duplicates == 0) {
      EXPECT_EQ(RowText(screen, 20), std::string(14, ' ') + "Duplicate Ads Found:");
      EXPECT_EQ(RowText(screen, 22), "");
      EXPECT_EQ(run.terminal.waited_seconds, 2);
    } else {
      EXPECT_EQ(RowText(screen, 20),
                std::string(14, ' ') + "Duplicate Ads Found: " + std::to_string(c.duplicates));
      EXPECT_TRUE(HasColors(screen, 20, 35, 3, 15, 0));
      // The 70-character banner is centred from column 6, since (80 - 70) / 2 + 1 = 6.
      EXPECT_EQ(TextAt(screen, 22, 6, 70), kBanner);
      EXPECT_TRUE(HasColors(screen, 22, 6, 70, 0, 7));
      // Six seconds is the four-second banner pause plus the two-second closing pause.
      EXPECT_EQ(run.terminal.waited_seconds, 6);
    }
  }
}

TEST(DuplicateCheck, MissingFileIsCreatedEmptyAndShowsCountZero) {
  AdminRun run;
  CheckDuplicateAds(run.state);
  EXPECT_EQ(FileLength(kAdDataFile), 0);
  EXPECT_EQ(RowText(run.screen(), 19), std::string(14, ' ') + "Checking Ad Number :      of 0");
  EXPECT_EQ(RowText(run.screen(), 22), "");
  EXPECT_EQ(run.terminal.waited_seconds, 2);
}

TEST(DuplicateCheck, OpensTheDataFileUnshared) {
  AdminRun run;
  WriteAdsWithIndex({WaitingAd("ANN"), WaitingAd("ANN")});
  RecordFile door(kAdDataFile, kAdRecordSize, Share::kShared);
  SetLockWaitSeconds(0.2);
  EXPECT_THROW(CheckDuplicateAds(run.state), FileInUse);
  SetLockWaitSeconds(30);
  door.Close();
  EXPECT_EQ(ReadAds(kAdDataFile).at(1).deleted, 0);
}

}  // namespace
}  // namespace fm
