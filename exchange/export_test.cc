/*
 * Tests ExportAds and ExportMessages on a scratch board set up by SwapBoardTest. Most tests write
 * ad or message records into FLEAMART.DAT and FMMSG.DAT, export with the run that ExportRun
 * builds, and then compare the exchange files, the stored records, the log lines, the screen or
 * the directory listing with what should be there. The failure tests install a file step hook that
 * throws FileError at a chosen write or sync, or they hold the data file open elsewhere. They then
 * check that no copy file is left and that the data file is unchanged.
 */
#include "exchange/export.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "common/files/files.h"
#include "common/testing/screen_text.h"
#include "common/testing/temp_dir.h"
#include "exchange/swap_test_boards.h"

namespace fm {
namespace {

// The run the export tests share is export mode with base FLEAMA and suffix 56, so both exchange
// files are named FLEAMA56. Tests that export a second time switch ad_file and message_file to the
// 4D names, so the first files can be compared afterwards.
SwapRun ExportRun() {
  SwapRun run;
  run.mode = RunMode::kExport;
  run.base_name = "FLEAMA";
  run.suffix = "56";
  run.ad_file = "FLEAMA56.AXP";
  run.message_file = "FLEAMA56.MXP";
  return run;
}

// Export runs both halves with the same run, ads first, so the ad log line always comes before the
// message line.
struct ExportTest : SwapBoardTest {
  SwapRun run = ExportRun();

  void Export() {
    ExportAds(console, clock, run);
    ExportMessages(console, clock, run);
  }
};

// Of a deleted ad, an ad with visible set to 'N' and a live ad, only the live one is written out.
// Its stored copy is rewritten in place with the export mark, while the other two keep their exact
// bytes.
TEST_F(ExportTest, OnlyLiveVisibleAdsLeaveAndAreMarked) {
  AdRecord deleted = TestAd(1);
  deleted.deleted = 1;
  AdRecord waiting = TestAd(2);
  waiting.visible = 'N';
  AdRecord live = TestAd(3);
  SetText(live.version, "   ");  // the export writes the mark
  WriteAds("FLEAMART.DAT", {deleted, waiting, live});

  Export();

  const std::vector<AdRecord> sent = ReadAds("FLEAMA56.AXP");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(AdBytes(sent[0]), AdBytes(Exported(live)));
  // The file length equals one record, so the exchange file holds only the records sent and
  // nothing else.
  EXPECT_EQ(FileLength("FLEAMA56.AXP"), kAdRecordSize);
  const std::vector<AdRecord> stored = ReadAds("FLEAMART.DAT");
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(AdBytes(stored[0]), AdBytes(deleted));
  EXPECT_EQ(AdBytes(stored[1]), AdBytes(waiting));
  EXPECT_EQ(AdBytes(stored[2]), AdBytes(Exported(live)));
  // The read count includes ads that were skipped (3 read, 1 exported). The message line is
  // written even when there are no messages, with both counts at 0.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "07-14-1993 EXPORT Ads Read: 3   Ads Exported: 1",
                            "07-14-1993 EXPORT Messages Read: 0   Messages Exported: 0"}));
  // Only the ad exchange file, and no work file, is left.
  EXPECT_EQ(DirectoryNames(),
            (std::vector<std::string>{"FLEAMA56.AXP", "FLEAMART.DAT", "FMMSG.DAT", "FMSWAP.LOG"}));
}

// Only an export flag of exactly 'Y' holds an ad back: blank, lower-case 'y', NUL and 'N' are all
// sent. A category on the exclusion list (7 or 12) holds an ad back, and category 13 does not.
TEST_F(ExportTest, ExportFlagAndExclusionDecide) {
  struct Case {
    char export_flag;
    int16_t category;
    bool sent;
  };
  const Case cases[] = {
      {' ', 1, true},  {'y', 1, true},  {'\0', 1, true},  {'N', 1, true},
      {'Y', 1, false}, {' ', 7, false}, {' ', 12, false}, {' ', 13, true},
  };
  std::vector<AdRecord> ads;
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Each ad's number is its table position plus one, so the numbers sent can be matched back to
    // the cases.
    AdRecord ad = TestAd(static_cast<double>(i + 1), cases[i].category);
    ad.export_flag = cases[i].export_flag;
    ads.push_back(ad);
  }
  WriteAds("FLEAMART.DAT", ads);
  run.exclusion_present = true;
  // The list is given unsorted, {12, 7}, and both entries still exclude.
  run.excluded_categories = {12, 7};

  Export();

  const std::vector<AdRecord> stored = ReadAds("FLEAMART.DAT");
  std::vector<double> sent;
  for (const AdRecord& ad : ReadAds("FLEAMA56.AXP")) sent.push_back(ad.ad_number);
  std::vector<double> expected;
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    if (cases[i].sent) {
      expected.push_back(static_cast<double>(i + 1));
      // A sent ad is also marked in the data file; an ad that is held back keeps its bytes
      // unchanged.
      EXPECT_EQ(AdBytes(stored[i]), AdBytes(Exported(ads[i])));
    } else {
      EXPECT_EQ(AdBytes(stored[i]), AdBytes(ads[i]));
    }
  }
  EXPECT_EQ(sent, expected);

  // Category 7 taken off the list: the next export sends that ad.
  run.excluded_categories = {12};
  // New file names keep the second export from overwriting the first. Only the category 7 ad goes
  // this time, because the ads sent before now carry the mark, and the 'Y' ad and the category 12
  // ad are still held back.
  run.ad_file = "FLEAMA4D.AXP";
  run.message_file = "FLEAMA4D.MXP";
  ExportAds(console, clock, run);
  const std::vector<AdRecord> second = ReadAds("FLEAMA4D.AXP");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].category, 7);
}

// An exclusion list that is present but empty sends ads of every category, here 0 and 5.
TEST_F(ExportTest, ListPresentButEmptyExcludesNothing) {
  WriteAds("FLEAMART.DAT", {TestAd(1, 0), TestAd(2, 5)});
  run.exclusion_present = true;
  ExportAds(console, clock, run);
  EXPECT_EQ(ReadAds("FLEAMA56.AXP").size(), 2u);
}

// A deleted message (deleted = 3) and one flagged 'Y' are neither sent nor changed. The
// NUL-flagged message with version text V20 is sent, and its stored and sent copies both equal
// Exported(zero_flag).
TEST_F(ExportTest, MessagesByteForByteAndDeletedOnesUntouched) {
  MessageRecord live = TestMessage(10);
  MessageRecord deleted = TestMessage(11);
  deleted.deleted = 3;
  MessageRecord sent_before = TestMessage(12);
  sent_before.export_flag = 'Y';
  MessageRecord zero_flag = TestMessage(13);
  zero_flag.export_flag = '\0';
  SetText(zero_flag.version, "V20");
  WriteMessages("FMMSG.DAT", {live, deleted, sent_before, zero_flag});

  Export();

  const std::vector<MessageRecord> sent = ReadMessages("FLEAMA56.MXP");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(MessageBytes(sent[0]), MessageBytes(Exported(live)));
  EXPECT_EQ(MessageBytes(sent[1]), MessageBytes(Exported(zero_flag)));
  const std::vector<MessageRecord> stored = ReadMessages("FMMSG.DAT");
  EXPECT_EQ(MessageBytes(stored[0]), MessageBytes(Exported(live)));
  EXPECT_EQ(MessageBytes(stored[1]), MessageBytes(deleted));
  EXPECT_EQ(MessageBytes(stored[2]), MessageBytes(sent_before));
  EXPECT_EQ(MessageBytes(stored[3]), MessageBytes(Exported(zero_flag)));
  // With no ads to send, no ad exchange file is left behind.
  EXPECT_FALSE(FileExists("FLEAMA56.AXP"));
  // All four messages count as read, including the two that are not sent.
  EXPECT_EQ(LogLines().back(), "07-14-1993 EXPORT Messages Read: 4   Messages Exported: 2");
}

// The second export finds everything already marked. It leaves no 4D files, the first exchange
// files keep their bytes, and the log shows 0 exported for both kinds.
TEST_F(ExportTest, SecondExportSendsNothingAndLeavesNoNewFiles) {
  WriteAds("FLEAMART.DAT", {TestAd(1), TestAd(2)});
  WriteMessages("FMMSG.DAT", {TestMessage(1)});
  Export();
  const std::string first_ads = ReadFileBytes("FLEAMA56.AXP");
  const std::string first_messages = ReadFileBytes("FLEAMA56.MXP");

  run.ad_file = "FLEAMA4D.AXP";
  run.message_file = "FLEAMA4D.MXP";
  Export();

  EXPECT_EQ(DirectoryNames(),
            (std::vector<std::string>{"FLEAMA56.AXP", "FLEAMA56.MXP", "FLEAMART.DAT", "FMMSG.DAT",
                                      "FMSWAP.LOG"}));
  EXPECT_EQ(ReadFileBytes("FLEAMA56.AXP"), first_ads);
  EXPECT_EQ(ReadFileBytes("FLEAMA56.MXP"), first_messages);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "07-14-1993 EXPORT Ads Read: 2   Ads Exported: 2",
                            "07-14-1993 EXPORT Messages Read: 1   Messages Exported: 1",
                            "07-14-1993 EXPORT Ads Read: 2   Ads Exported: 0",
                            "07-14-1993 EXPORT Messages Read: 1   Messages Exported: 0"}));
}

TEST_F(ExportTest, CountersAndLabelsOnTheScreen) {
  AdRecord waiting = TestAd(2);
  waiting.visible = 'N';
  WriteAds("FLEAMART.DAT", {TestAd(1), waiting, TestAd(3)});
  WriteMessages("FMMSG.DAT", {TestMessage(1)});
  Export();
  const Screen& screen = console.screen();
  // The ad counters use rows 7 and 8 and the message counters rows 10 and 11. The read count of 3
  // includes the waiting ad, which is not exported.
  EXPECT_EQ(RowText(screen, 7), "Swapmarket Ads Read         : 3");
  EXPECT_EQ(RowText(screen, 8), "Swapmarket Ads Exported     : 2");
  EXPECT_EQ(RowText(screen, 10), "Swapmarket Messages Read    : 1");
  EXPECT_EQ(RowText(screen, 11), "Swapmarket Messages Exported: 1");
  // Each row is checked as two spans with their own colour pairs: the label from column 1 and the
  // number from column 30.
  EXPECT_TRUE(HasColors(screen, 7, 1, 29, 14, 0));
  EXPECT_TRUE(HasColors(screen, 11, 1, 29, 14, 0));
  EXPECT_TRUE(HasColors(screen, 7, 30, 3, 7, 0));
  EXPECT_TRUE(HasColors(screen, 11, 30, 3, 7, 0));
}

// The export removes a leftover copy only when its name is this board's base followed by one or
// two hexadecimal digits, in either letter case. FLEAMA12, fleama3 and FLEAMAA8 therefore go.
// OTHER12 (another base), FLEAMA (no digits), FLEAMA123 (three digits) and FLEAMA12.AXP.AX$ (text
// after the digits) stay.
TEST_F(ExportTest, CopiesLeftByAStoppedExportOfThisBoardAreRemoved) {
  WriteAds("FLEAMART.DAT", {TestAd(1)});
  // This board's copies of other suffixes go; another board's copy and
  // names that are no copy of an export stay.
  for (const char* name : {"FLEAMA12.AX$", "fleama3.mx$", "FLEAMAA8.MX$", "OTHER12.AX$",
                           "FLEAMA.AX$", "FLEAMA123.AX$", "FLEAMA12.AXP.AX$"}) {
    WriteFileBytes(name, "left");
  }
  Export();
  EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{
                                  "FLEAMA.AX$", "FLEAMA12.AXP.AX$", "FLEAMA123.AX$", "FLEAMA56.AXP",
                                  "FLEAMART.DAT", "FMMSG.DAT", "FMSWAP.LOG", "OTHER12.AX$"}));
}

// FailAStep is a plain function with no captures, so the step it fails on and the countdown are
// held in these globals.
std::string failing_step;
int steps_until_failure = 0;

void FailAStep(const char* step) {
  // The post-decrement means a countdown of 0 fails the first matching step. With 1, the first
  // call sees 1, leaves 0, and the second call throws.
  if (failing_step == step && steps_until_failure-- == 0) {
    throw FileError(step, "FLEAMA56.AX$", ENOSPC);
  }
}

TEST_F(ExportTest, FailedPassRemovesItsCopy) {
  // Each write and sync of the two passes fails in turn.
  for (const char* step : {"write", "sync"}) {
    // The failure point moves one step later each round until an export completes with no failure,
    // so every write and every sync in both passes fails once.
    for (int at = 0;; ++at) {
      SCOPED_TRACE(std::string(step) + " " + std::to_string(at + 1));
      TempDir inner;
      WriteAds("FLEAMART.DAT", {TestAd(1), TestAd(2)});
      WriteMessages("FMMSG.DAT", {TestMessage(1)});
      failing_step = step;
      steps_until_failure = at;
      SetFileStepHook(FailAStep);
      bool failed = false;
      try {
        Export();
      } catch (const FileError&) {
        failed = true;
      }
      // The hook is cleared before checking, so the checks' own file calls cannot fail.
      SetFileStepHook(nullptr);
      // No copy file (".?X$") may remain, whether the export failed or finished.
      EXPECT_TRUE(FindFiles("*.?X$").empty());
      if (!failed) {
        // If the very first round did not fail, the hook never saw that step at all.
        EXPECT_GT(at, 0) << "no " << step << " failed";  // else nothing was tried
        break;
      }
    }
  }
}

// The data file is held shared by another RecordFile. The lock wait is cut to 0.1 seconds so
// FileInUse comes quickly, and the export must stop with the data bytes unchanged and no other
// file created.
TEST_F(ExportTest, AdFileHeldElsewhereStopsBeforeAnythingChanges) {
  WriteAds("FLEAMART.DAT", {TestAd(1)});
  const std::string before = ReadFileBytes("FLEAMART.DAT");
  SetLockWaitSeconds(0.1);
  RecordFile held("FLEAMART.DAT", kAdRecordSize, Share::kShared);
  EXPECT_THROW(ExportAds(console, clock, run), FileInUse);
  held.Close();
  // The wait goes back to 30 seconds before the checks, so later tests are not cut short.
  SetLockWaitSeconds(30);
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), before);
  EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"FLEAMART.DAT"}));
}

}  // namespace
}  // namespace fm
