// The generator's old board is what FMUPGRD meets in the field: live and
// deleted ads, stray bytes after the last record, .EXP files in either
// letter case.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/testing/temp_dir.h"
#include "tools/fmsample.h"
#include "tools/sample_old.h"
#include "upgrade/exchange_conversion.h"
#include "upgrade/old_ad.h"
#include "upgrade/upgrade.h"

namespace fm {
namespace {

// Figures for one old file: live and deleted records, and bytes left after the last whole record.
struct OldCounts {
  int live = 0, deleted = 0;
  int64_t stray_bytes = 0;
};

OldCounts CountOldAds(const std::string& name) {
  OldCounts counts;
  // Bytes past the last whole record, e.g. 3 records plus 4 bytes give 4.
  counts.stray_bytes = FileLength(name) % kOldAdRecordSize;
  RecordFile file(name, kOldAdRecordSize, Share::kShared);
  std::array<uint8_t, kOldAdRecordSize> bytes;
  for (int n = 1; n <= file.Count(); ++n) {
    file.Read(n, bytes);
    (DecodeOldAd(bytes).deleted ? counts.deleted : counts.live)++;
  }
  file.Close();
  return counts;
}

TEST(OldSampleTest, GeneratedOldBoardConvertsCompletely) {
  TempDir dir;
  SampleOptions options;
  options.ads = 300;
  WriteSampleCategories(options);
  WriteOldSample(options);

  OldCounts board = CountOldAds(kAdDataFile);
  EXPECT_EQ(board.live + board.deleted, 300);
  EXPECT_GT(board.deleted, 0);
  EXPECT_GT(board.stray_bytes, 0);
  std::vector<std::string> old_files = FindFiles("*.EXP");
  ASSERT_EQ(old_files.size(), 3u);
  // The second file in lowercase shows names in either case are found.
  EXPECT_EQ(old_files[1], "lakeside.exp");
  std::array<OldCounts, 3> exchanged;
  for (int i = 0; i < 3; ++i) exchanged[i] = CountOldAds(old_files[i]);
  EXPECT_GT(exchanged[0].stray_bytes, 0);
  // The third file holds deleted ads only, so it is expected to give no new file.
  EXPECT_EQ(exchanged[2].live, 0);

  ScriptedTerminal keys("C\n");
  Console console(keys);
  FixedClock clock(LocalTime{1994, 3, 9, 12, 0, 0});
  RunUpgrade(console, clock, "");
  // Only live ads reach the new data and index files.
  EXPECT_EQ(FileLength(kAdDataFile), int64_t{board.live} * kAdRecordSize);
  EXPECT_EQ(FileLength(kAdIndexFile), int64_t{board.live} * kAdIndexRecordSize);
  EXPECT_FALSE(FileExists("FLEAMART.USR"));

  // The same console runs the exchange conversion next; /EXPOFF asks no question.
  RunUpgrade(console, clock, "/EXPOFF");
  EXPECT_TRUE(FindFiles("*.EXP").empty());
  for (int i = 0; i < 3; ++i) {
    // A file of deleted ads only gives no new file.
    EXPECT_EQ(FileLength(NewExchangeName(old_files[i])),
              exchanged[i].live == 0 ? -1 : int64_t{exchanged[i].live} * kAdRecordSize);
  }
}

}  // namespace
}  // namespace fm
