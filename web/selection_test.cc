/*
 * Tests the show rule case by case and the ordering SelectAds gives a small written file. The
 * first test starts from a live ad in category 5 that expires after today and changes one field
 * per case. The second writes eight records and checks which record numbers come back, and in what
 * order.
 */
#include "web/selection.h"

#include <gtest/gtest.h>

#include "common/testing/temp_dir.h"

namespace fm {
namespace {

// Only category and expiration are set over BlankAd; each case sets deleted and visible after.
AdRecord LiveAd(int16_t category, const char* expiration) {
  AdRecord ad = BlankAd();
  ad.category = category;
  SetText(ad.expiration, expiration);
  return ad;
}

TEST(SelectionTest, ShowsWhatACallerSeesInTheDoor) {
  // Today is 03-15-1994, so an ad expiring that day still shows and one expiring the 14th does
  // not.
  const Date today = MakeDate(1994, 3, 15);
  const int categories = 22;
  struct Case {
    const char* what;
    int16_t deleted;
    char visible;
    const char* expiration;
    int16_t category;
    bool shown;
  } cases[] = {
      {"live and current", 0, 'Y', "04-01-1994", 5, true},
      {"deleted", 1, 'Y', "04-01-1994", 5, false},
      {"deleted with 2", 2, 'Y', "04-01-1994", 5, false},
      {"deleted with -1", -1, 'Y', "04-01-1994", 5, false},
      {"waits for approval", 0, 'N', "04-01-1994", 5, false},
      {"visible flag blank", 0, ' ', "04-01-1994", 5, true},
      {"visible flag zero byte", 0, '\0', "04-01-1994", 5, true},
      {"visible flag small n", 0, 'n', "04-01-1994", 5, true},
      {"expired yesterday", 0, 'Y', "03-14-1994", 5, false},
      {"expired yesterday, unpadded", 0, 'Y', "3-14-1994 ", 5, false},
      {"expired a century ago", 0, 'Y', "03-16-1894", 5, false},
      {"expires today", 0, 'Y', "03-15-1994", 5, true},
      {"expires today, unpadded", 0, 'Y', "3-15-1994 ", 5, true},
      {"expires tomorrow", 0, 'Y', "03-16-1994", 5, true},
      {"expiration date blank", 0, 'Y', "          ", 5, true},
      {"expiration date no date", 0, 'Y', "13-45-1994", 5, true},
      {"expiration date a word", 0, 'Y', "NEVER     ", 5, true},
      {"category 0", 0, 'Y', "04-01-1994", 0, false},
      {"category -3", 0, 'Y', "04-01-1994", -3, false},
      {"first category", 0, 'Y', "04-01-1994", 1, true},
      {"last category", 0, 'Y', "04-01-1994", 22, true},
      {"category after the last", 0, 'Y', "04-01-1994", 23, false},
      {"category far outside", 0, 'Y', "04-01-1994", 32767, false},
  };
  for (const Case& c : cases) {
    AdRecord ad = LiveAd(c.category, c.expiration);
    ad.deleted = c.deleted;
    ad.visible = c.visible;
    EXPECT_EQ(ShownOnSite(ad, today, categories), c.shown) << c.what;
  }
  // With zero categories no category number passes the range test.
  EXPECT_FALSE(ShownOnSite(LiveAd(1, "04-01-1994"), today, 0)) << "no category file entries";
}

TEST(SelectionTest, NewestFirstByPostedDateThenLaterRecord) {
  TempDir dir;
  struct Row {
    const char* posted;
    const char* expiration;
    int16_t category;
  } rows[] = {
      {"03-01-1994", "12-31-1994", 1},  // 1
      {"03-10-1994", "12-31-1994", 2},  // 2
      {"garbage   ", "12-31-1994", 1},  // 3: no date, goes last
      {"3-10-1994 ", "12-31-1994", 3},  // 4: same day as 2, later record
      {"03-12-1994", "03-01-1994", 1},  // 5: expired, not shown
      {"          ", "12-31-1994", 2},  // 6: no date, later than 3
      {"12-31-1993", "12-31-1994", 9},  // 7: category outside the file
      {"02-28-1994", "12-31-1994", 4},  // 8
  };
  // Records are written 1 to 8 in row order, so the numbers in the row comments are the record
  // numbers.
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kShared);
  int n = 0;
  for (const Row& row : rows) {
    AdRecord ad = LiveAd(row.category, row.expiration);
    SetText(ad.posted_date, row.posted);
    WriteAd(data, ++n, ad);
  }
  data.Close();

  // Closed and reopened read-only, the way BuildSite opens the file.
  RecordFile reading(kAdDataFile, kAdRecordSize, Share::kShared, RecordFile::Start::kReadOnly);
  // With four categories, record 7 (category 9) and record 5 (expired 03-01) drop out.
  std::vector<ShownAd> shown = SelectAds(reading, MakeDate(1994, 3, 15), 4);
  std::vector<int> records;
  for (const ShownAd& ad : shown) records.push_back(ad.record);
  // Traced: records 4 and 2 share 03-10, and the later record 4 comes first; then 1 (03-01) and 8
  // (02-28); then the undated ads, 6 before 3.
  EXPECT_EQ(records, (std::vector<int>{4, 2, 1, 8, 6, 3}));
  EXPECT_EQ(shown[0].category, 3);
  // The unpadded "3-10-1994 " still reads as March 10.
  EXPECT_EQ(shown[0].posted, MakeDate(1994, 3, 10));
  EXPECT_EQ(shown[5].posted, std::nullopt);
}

}  // namespace
}  // namespace fm
