/*
 * Drives ReviewPaidAds with scripted key lines over files written by WaitingAd and
 * WriteAdsWithIndex, then checks the files and the screen. A script that runs out of keys throws
 * InputEnded, which leaves the screen as it stood while the review waited. A KeysLeft of zero
 * shows the review asked exactly as many questions as the script answers.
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

// 1-31-1993 plus 30 days crosses February's 28 days to 3-2-1993, and 2-29-1996 plus 365 gives
// 2-28-1997. Here 'w', blank and NUL fall to the default 30 days, taking 7-15 to 8-14, and every
// date is padded to 10 characters.
TEST(ReviewApproval, ExpirationIsTodayPlusTheDaysOfTheLengthCode) {
  struct Case {
    LocalTime today;
    char code;
    const char* expiration;
  };
  const Case cases[] = {
      {{1993, 7, 15, 9, 0, 0}, 'W', "7-22-1993 "},  {{1993, 1, 31, 9, 0, 0}, 'M', "3-2-1993  "},
      {{1996, 2, 29, 9, 0, 0}, 'Y', "2-28-1997 "},  {{1993, 10, 5, 9, 0, 0}, 'Q', "1-3-1994  "},
      {{1993, 7, 15, 9, 0, 0}, 'w', "8-14-1993 "},  {{1993, 7, 15, 9, 0, 0}, ' ', "8-14-1993 "},
      {{1993, 7, 15, 9, 0, 0}, '\0', "8-14-1993 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("code ") + c.code);
    AdminRun run("V\nY\n", c.today);
    WriteAdsWithIndex({WaitingAd("ANN", c.code)});
    ReviewPaidAds(run.state);
    const AdRecord ad = ReadAds(kAdDataFile).at(0);
    EXPECT_EQ(ad.visible, 'Y');
    EXPECT_EQ(GetText(ad.expiration), c.expiration);
    EXPECT_EQ(ad.deleted, 0);
    EXPECT_EQ(run.terminal.KeysLeft(), 0u);
  }
}

TEST(ReviewCommands, AnswersAndConfirmation) {
  enum Result { kUnchanged, kApproved, kDeleted };
  struct Case {
    const char* keys;
    Result result;
  };
  // Each script ends the review: a second waiting ad that is only passed
  // over follows, except after Q.
  const Case cases[] = {
      {"\n\n", kUnchanged},          {"v\ny\n\n", kApproved},
      {"V\nN\n\n\n", kUnchanged},    {"V\n\n\n\n", kUnchanged},
      {"V\nYES\n\n\n", kUnchanged},  {"d\ny\n\n", kDeleted},
      {"D\nn\nv\nY\n\n", kApproved}, {"x\n\n\n", kUnchanged},
      {"q\n", kUnchanged},           {"2\nr\n2\nV\nY\n\n", kApproved},
  };
  // Answers are upper-cased, so small letters act as capitals. Only an exact Y confirms: N, an
  // empty line or YES returns to the command row. An unknown answer asks again, and 2 on the blank
  // second screen changes nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    AdminRun run(c.keys);
    WriteAdsWithIndex({WaitingAd("ANN", 'W'), WaitingAd("BOB")});
    const std::string before = ReadFileBytes(kAdDataFile);
    const std::string index_before = ReadFileBytes(kAdIndexFile);
    ReviewPaidAds(run.state);
    EXPECT_EQ(run.terminal.KeysLeft(), 0u);
    const AdRecord ad = ReadAds(kAdDataFile).at(0);
    const AdIndexRecord entry = ReadAdIndexes(kAdIndexFile).at(0);
    switch (c.result) {
      case kUnchanged:
        EXPECT_EQ(ReadFileBytes(kAdDataFile), before);
        EXPECT_EQ(ReadFileBytes(kAdIndexFile), index_before);
        break;
      case kApproved:
        EXPECT_EQ(ad.visible, 'Y');
        EXPECT_EQ(GetText(ad.expiration), "7-22-1993 ");
        EXPECT_EQ(ad.deleted, 0);
        EXPECT_EQ(entry.deleted, 0);
        break;
      case kDeleted:
        EXPECT_EQ(ad.deleted, 1);
        EXPECT_EQ(entry.deleted, 1);
        // A deletion sets only the deleted words; the visible flag stays N.
        EXPECT_EQ(ad.visible, 'N');
        break;
    }
    // The second ad is never changed by these scripts.
    EXPECT_EQ(ReadAds(kAdDataFile).at(1).visible, 'N');
  }
}

// Approve writes back the whole record it read, so the fields set here must survive. Only the
// visible byte at 2437 and the ten-byte expiration at 2463 change.
TEST(ReviewCommands, ApprovalChangesOnlyVisibleFlagAndExpiration) {
  AdminRun run("V\nY\n");
  AdRecord ad = WaitingAd("ANN", 'W');
  SetText(ad.expiration, "01-01-1990");
  SetText(ad.reserved_text, "carried");
  ad.export_flag = 'Y';
  ad.ad_number = 1234.5;
  WriteAdsWithIndex({ad});
  std::string expected = ReadFileBytes(kAdDataFile);
  ReviewPaidAds(run.state);
  expected[2437] = 'Y';
  expected.replace(2463, 10, "7-22-1993 ");
  EXPECT_EQ(ReadFileBytes(kAdDataFile), expected);
}

// Small n, Y and blank are not waiting, and entry 5 is deleted, so only DELETED AD and WAITING are
// approved, giving nY YNY. The scan checks the entry's deleted flag, not the ad's, so DELETED AD
// is shown.
TEST(ReviewScan, ShowsOnlyWaitingAdsOfLiveIndexEntries) {
  // Every ad shown is approved, so the visible flags tell which were shown.
  AdminRun run("V\nY\nV\nY\n");
  AdRecord small_n = WaitingAd("SMALL N");
  small_n.visible = 'n';
  AdRecord visible = WaitingAd("VISIBLE");
  visible.visible = 'Y';
  AdRecord blank = WaitingAd("BLANK");
  blank.visible = ' ';
  AdRecord deleted_ad = WaitingAd("DELETED AD");
  deleted_ad.deleted = 1;  // its index entry stays live
  AdRecord deleted_entry = WaitingAd("DELETED ENTRY");
  AdRecord waiting = WaitingAd("WAITING");
  WriteAdsWithIndex({small_n, visible, blank, deleted_ad, deleted_entry, waiting});
  std::vector<AdIndexRecord> index = ReadAdIndexes(kAdIndexFile);
  index[3].deleted = 0;
  index[4].deleted = 1;
  // Entries that point outside the data file are passed over.
  for (int16_t outside : {0, -1, 7, 300}) {
    AdIndexRecord stray = index[5];
    stray.record_number = outside;
    index.insert(index.begin() + 5, stray);
  }
  WriteAdIndexes(kAdIndexFile, index);

  ReviewPaidAds(run.state);
  EXPECT_EQ(run.terminal.KeysLeft(), 0u);
  std::string flags;
  for (const AdRecord& ad : ReadAds(kAdDataFile)) flags += ad.visible;
  EXPECT_EQ(flags, "nY YNY");
  EXPECT_EQ(ReadAds(kAdDataFile).at(3).deleted, 1);
}

// With no files, the review creates both and draws the title, version line and search notice,
// centred from columns 20, 25 and 29 for widths 41, 32 and 24.
TEST(ReviewScan, EmptyDatabaseShowsTheSearchNoticeAndReturns) {
  AdminRun run;
  ReviewPaidAds(run.state);
  const Screen& screen = run.screen();
  EXPECT_EQ(TextAt(screen, 1, 20, 41), " Swapmarket Pay-To-Advertise Maintenance ");
  EXPECT_TRUE(HasColors(screen, 1, 20, 41, 15, 1));
  EXPECT_EQ(TextAt(screen, 2, 25, 32), " Version: 3.0    Date: 07/15/93 ");
  EXPECT_TRUE(HasColors(screen, 2, 25, 32, 15, 1));
  EXPECT_EQ(TextAt(screen, 12, 29, 24), " Searching Database.... ");
  EXPECT_TRUE(HasColors(screen, 12, 29, 24, 15, 4));
  EXPECT_TRUE(FileExists(kAdDataFile));
  EXPECT_TRUE(FileExists(kAdIndexFile));
}

// Fills every field and text line, so leftovers after a shorter ad show up and there is a second
// screen to show.
AdRecord LongAd() {
  AdRecord ad = WaitingAd("");
  SetText(ad.origin, std::string(35, 'O'));
  SetText(ad.caller_name, std::string(25, 'C'));
  SetText(ad.posted_date, std::string(10, 'D'));
  SetText(ad.item, std::string(30, 'I'));
  SetText(ad.item_cost, std::string(25, '$'));
  SetText(ad.contact_info, std::string(50, 'K'));
  for (int k = 0; k < kAdTextLines; ++k) {
    SetText(ad.lines[k], "Line " + std::to_string(k + 1) + std::string(70, '='));
  }
  return ad;
}

void ExpectFirstScreen(const Screen& screen, const AdRecord& ad) {
  struct Row {
    int row;
    const char* label;
    std::string value;
  };
  const Row rows[] = {
      {5, "Ad Origin   : ", GetText(ad.origin)},
      {6, "Caller  Name: ", GetText(ad.caller_name)},
      {7, "Date        : ", GetText(ad.posted_date)},
      {8, "Item        : ", GetText(ad.item)},
      {9, "Item Cost   : ", GetText(ad.item_cost)},
      {10, "Contact Info: ", GetText(ad.contact_info)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(TextAt(screen, r.row, 1, 14), r.label);
    EXPECT_TRUE(HasColors(screen, r.row, 1, 14, 13, 0));
    const int width = static_cast<int>(r.value.size());
    EXPECT_EQ(TextAt(screen, r.row, 15, width), r.value);
    EXPECT_TRUE(HasColors(screen, r.row, 15, width, 11, 0));
    EXPECT_EQ(TextAt(screen, r.row, 15 + width, 80 - 14 - width),
              std::string(80 - 14 - width, ' '));
  }
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(TextAt(screen, 12 + k, 1, 80), GetText(ad.lines[k]) + "     ");
    EXPECT_TRUE(HasColors(screen, 12 + k, 1, 75, 14, 0));
  }
  for (int row : {3, 4, 11, 22}) EXPECT_EQ(RowText(screen, row), "") << row;
}

TEST(ReviewScreens, FirstScreenAndCommandRow) {
  AdminRun run;  // no keys: input ends at the command row
  const AdRecord ad = LongAd();
  WriteAdsWithIndex({ad});
  EXPECT_THROW(ReviewPaidAds(run.state), InputEnded);
  const Screen& screen = run.screen();
  EXPECT_EQ(TextAt(screen, 1, 20, 41), " Swapmarket Pay-To-Advertise Maintenance ");
  ExpectFirstScreen(screen, ad);
  EXPECT_EQ(
      TextAt(screen, 23, 1, 80),
      Padded("(Enter) to ByPass  (V)isible   (D)elete  (2)nd Screen  (R)eDisplay  (Q)uit ", 80));
  EXPECT_TRUE(HasColors(screen, 23, 1, 75, 10, 0));
  // The cursor waits just past the 75-character command prompt.
  EXPECT_EQ(screen.row, 23);
  EXPECT_EQ(screen.column, 76);
}

// After a second screen, ClearSecondScreen blanks rows 3 to 22 first; after a first screen, the
// next ad is drawn straight over it. Either way, nothing of LongAd may remain.
TEST(ReviewScreens, NextAdIsDrawnOverTheLastWithoutRemains) {
  // After the second screen of a long ad, an approval and a deletion.
  for (const char* keys : {"2\nV\nY\n", "2\nD\nY\n", "V\nY\n"}) {
    SCOPED_TRACE(keys);
    AdminRun run(keys);
    AdRecord short_ad = WaitingAd("Al");
    SetText(short_ad.origin, "X");
    WriteAdsWithIndex({LongAd(), short_ad});
    EXPECT_THROW(ReviewPaidAds(run.state), InputEnded);
    ExpectFirstScreen(run.screen(), short_ad);
    EXPECT_EQ(RowText(run.screen(), 23),
              "(Enter) to ByPass  (V)isible   (D)elete  (2)nd Screen  (R)eDisplay  (Q)uit");
  }
}

// Text line index k (10 to 29) lands on row k-7, and R then redraws the title and the first
// screen.
TEST(ReviewScreens, SecondScreenAndRedisplay) {
  const AdRecord ad = LongAd();
  {
    AdminRun run("2\n");
    WriteAdsWithIndex({ad});
    EXPECT_THROW(ReviewPaidAds(run.state), InputEnded);
    const Screen& screen = run.screen();
    EXPECT_EQ(TextAt(screen, 1, 20, 41), " Swapmarket Pay-To-Advertise Maintenance ");
    EXPECT_TRUE(HasColors(screen, 2, 25, 32, 15, 1));
    for (int k = 10; k < kAdTextLines; ++k) {
      EXPECT_EQ(TextAt(screen, k - 7, 1, 75), GetText(ad.lines[k]));
      EXPECT_TRUE(HasColors(screen, k - 7, 1, 75, 14, 0));
    }
    EXPECT_EQ(RowText(screen, 23),
              "(Enter) to ByPass  (V)isible   (D)elete  (2)nd Screen  (R)eDisplay  (Q)uit");
  }
  {
    AdminRun run("2\nR\n");
    WriteAdsWithIndex({ad});
    EXPECT_THROW(ReviewPaidAds(run.state), InputEnded);
    ExpectFirstScreen(run.screen(), ad);
  }
}

// HasSecondScreen sees only blank lines, so 2 leaves the first screen up and the command row is
// simply asked again.
TEST(ReviewScreens, SecondScreenOfBlankLinesOnlyRedrawsTheCommandRow) {
  AdminRun run("2\n");
  const AdRecord ad = WaitingAd("ANN");  // lines 11 to 30 blank
  WriteAdsWithIndex({ad});
  EXPECT_THROW(ReviewPaidAds(run.state), InputEnded);
  ExpectFirstScreen(run.screen(), ad);
  EXPECT_EQ(RowText(run.screen(), 23),
            "(Enter) to ByPass  (V)isible   (D)elete  (2)nd Screen  (R)eDisplay  (Q)uit");
}

// The row is blanked and the 43-character question is centred at column 19, so the cursor waits at
// 62. The colours are back to plain text before the answer is read.
TEST(ReviewScreens, Confirmation) {
  AdminRun run("V\n");
  WriteAdsWithIndex({WaitingAd("ANN")});
  EXPECT_THROW(ReviewPaidAds(run.state), InputEnded);
  const Screen& screen = run.screen();
  EXPECT_EQ(TextAt(screen, 23, 1, 80), Padded("                  "
                                              " Are You Sure? <Y/N> - It is Irreversible! ",
                                              80));
  EXPECT_TRUE(HasColors(screen, 23, 19, 43, 15, 4));
  EXPECT_EQ(screen.fg, 7);
  EXPECT_EQ(screen.bg, 0);
  EXPECT_EQ(screen.column, 62);
}

}  // namespace
}  // namespace fm
