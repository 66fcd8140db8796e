#include "admin/purge.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "admin/functions.h"
#include "admin/test_board.h"
#include "common/testing/screen_text.h"

namespace fm {
namespace {

TEST(PurgeTest, WhichAdsGo) {
  struct Case {
    Date today;
    int16_t deleted;
    const char* expiration;
    int16_t category;
    bool drops;
    const char* kept_expiration;
  } cases[] = {
      // On its expiration day an ad stays; the day after it goes.
      {MakeDate(1994, 3, 15), 0, "03-14-1994", 1, true, nullptr},
      {MakeDate(1994, 3, 15), 0, "03-15-1994", 1, false, "03-15-1994"},
      {MakeDate(1994, 3, 15), 0, "03-16-1994", 1, false, "03-16-1994"},
      {MakeDate(1994, 3, 15), 0, "3-19-1994 ", 1, false, "03-19-1994"},
      {MakeDate(1994, 3, 15), 0, "3-9-1994  ", 1, true, nullptr},
      {MakeDate(1993, 10, 31), 0, "10-31-1993", 1, false, "10-31-1993"},
      {MakeDate(1993, 11, 1), 0, "10-31-1993", 1, true, nullptr},
      // Deleted goes whatever the rest holds.
      {MakeDate(1994, 3, 15), 1, "12-31-2099", 1, true, nullptr},
      {MakeDate(1994, 3, 15), 2, "12-31-2099", 5, true, nullptr},
      {MakeDate(1994, 3, 15), -1, "garbage   ", 5, true, nullptr},
      // A category below 1 goes.
      {MakeDate(1994, 3, 15), 0, "12-31-1999", 0, true, nullptr},
      {MakeDate(1994, 3, 15), 0, "12-31-1999", -4, true, nullptr},
      {MakeDate(1994, 3, 15), 0, "          ", 0, true, nullptr},
      // Full dates across the century and leap days.
      {MakeDate(2001, 1, 2), 0, "12-31-1999", 1, true, nullptr},
      {MakeDate(2001, 1, 2), 0, "1-1-2000  ", 1, true, nullptr},
      {MakeDate(1999, 12, 31), 0, "01-01-2000", 1, false, "01-01-2000"},
      {MakeDate(2000, 3, 1), 0, "02-29-2000", 1, true, nullptr},
      {MakeDate(2000, 2, 29), 0, "2-29-2000 ", 1, false, "02-29-2000"},
      {MakeDate(2000, 2, 29), 0, "2-28-2000 ", 1, true, nullptr},
      // An unreadable date keeps the ad and its field as it is.
      {MakeDate(2030, 1, 1), 0, "          ", 1, false, "          "},
      {MakeDate(2030, 1, 1), 0, "garbage   ", 1, false, "garbage   "},
      {MakeDate(2030, 1, 1), 0, "13-01-1994", 1, false, "13-01-1994"},
      {MakeDate(2030, 1, 1), 0, "02-30-1994", 1, false, "02-30-1994"},
      {MakeDate(2030, 1, 1), 0, "03-15-94  ", 1, false, "03-15-94  "},
  };
  for (const Case& c : cases) {
    AdRecord ad = TestAd(c.deleted, "X", c.category, c.expiration);
    SCOPED_TRACE(std::string(c.expiration) + " deleted " + std::to_string(c.deleted) +
                 " category " + std::to_string(c.category) + " today " + PaddedDate(c.today));
    EXPECT_EQ(PurgeDropsAd(ad, c.today), c.drops);
    if (!c.drops) {
      EXPECT_EQ(GetText(ad.expiration), c.kept_expiration);
    }
  }
}

TEST(PurgeTest, KeepsRecordsInOrderRebuildsIndexesAndShowsCounters) {
  TempDir dir;
  std::vector<AdRecord> ads = {TestAd(0, "ANN", 3, "03-20-1994"), TestAd(1, "BOB", 3, "03-20-1994"),
                               TestAd(0, "CAL", 7, "3-19-1994 "), TestAd(0, "DEE", 3, "03-14-1994"),
                               TestAd(0, "EVE", 9, "garbage   ")};
  ads[0].ad_number = 11;
  ads[2].ad_number = 33;
  ads[4].ad_number = 55;
  WriteAds(kAdDataFile, ads);
  std::vector<MessageRecord> messages = {
      TestMessage(0, "ALPHA", "one"), TestMessage(1, "BRAVO", "two"),
      TestMessage(0, "CHARLIE", "three"), TestMessage(5, "DELTA", "four")};
  WriteMessages(kMessageDataFile, messages);
  WritePrepaids(kPrepaidFile,
                {TestPrepaid("P2", 'W', 2), TestPrepaid("P0", 'M', 0), TestPrepaid("P1", 'Y', 1)});
  // An index left from a larger board is replaced, not overwritten in part.
  WriteFileBytes(kAdIndexFile, std::string(kAdIndexRecordSize * 9, 'x'));

  TestDesk desk("x");
  AdminState state = desk.State();
  Purge(state);

  AdRecord cal = ads[2];
  SetText(cal.expiration, "03-19-1994");
  std::vector<AdRecord> kept = ReadAds(kAdDataFile);
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(AdBytes(kept[0]), AdBytes(ads[0]));
  EXPECT_EQ(AdBytes(kept[1]), AdBytes(cal));
  EXPECT_EQ(AdBytes(kept[2]), AdBytes(ads[4]));
  std::vector<AdIndexRecord> index = ReadAdIndexes(kAdIndexFile);
  ASSERT_EQ(index.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(index[i].deleted, 0);
    EXPECT_EQ(index[i].record_number, i + 1);
    EXPECT_EQ(index[i].caller_name, kept[i].caller_name);
    EXPECT_EQ(index[i].category, kept[i].category);
  }

  std::vector<MessageRecord> kept_messages = ReadMessages(kMessageDataFile);
  ASSERT_EQ(kept_messages.size(), 2u);
  EXPECT_EQ(MessageBytes(kept_messages[0]), MessageBytes(messages[0]));
  EXPECT_EQ(MessageBytes(kept_messages[1]), MessageBytes(messages[2]));
  std::vector<MessageIndexRecord> message_index = ReadMessageIndexes(kMessageIndexFile);
  ASSERT_EQ(message_index.size(), 2u);
  EXPECT_EQ(message_index[1].deleted, 0);
  EXPECT_EQ(message_index[1].record_number, 2);
  EXPECT_EQ(GetText(message_index[1].field_a), GetText(messages[2].field_a));
  EXPECT_EQ(GetText(message_index[1].field_b), GetText(messages[2].field_b));

  std::vector<PrepaidEntry> prepaid = ReadPrepaids(kPrepaidFile);
  ASSERT_EQ(prepaid.size(), 2u);
  EXPECT_EQ(prepaid[0].count, 2);
  EXPECT_EQ(prepaid[1].count, 1);
  EXPECT_EQ(GetText(prepaid[1].caller_name).substr(0, 2), "P1");
  EXPECT_FALSE(FileExists(kAdNewFile));
  EXPECT_FALSE(FileExists(kMessageNewFile));
  EXPECT_FALSE(FileExists(kPrepaidNewFile));

  const Screen& screen = desk.console.screen();
  SCOPED_TRACE(ScreenDump(screen));
  EXPECT_EQ(TextAt(screen, 1, 29, 24), " SWAPMARKET  ADS  PURGE ");
  EXPECT_TRUE(HasColors(screen, 1, 29, 24, 15, 1));
  EXPECT_TRUE(HasColors(screen, 1, 1, 28, 7, 0));
  EXPECT_EQ(RowText(screen, 12), std::string(27, ' ') + "Record:  5     Deleted:  2");
  EXPECT_TRUE(HasColors(screen, 12, 28, 27, 15, 1));
  EXPECT_EQ(RowText(screen, 14), std::string(27, ' ') + "Msg In:  4     Msg Deleted:  2");
  EXPECT_TRUE(HasColors(screen, 14, 28, 27, 15, 1));
  EXPECT_TRUE(HasColors(screen, 14, 56, 3, 15, 1));
  EXPECT_EQ(TextAt(screen, 25, 27, 27), " Press ANY Key to Continue ");
  EXPECT_TRUE(HasColors(screen, 25, 27, 27, 15, 5));
  EXPECT_EQ(desk.terminal.KeysLeft(), 0u);

  // Counters start again at 0 on the next run.
  kept.push_back(TestAd(1, "FAY", 3, "03-20-1994"));
  WriteAds(kAdDataFile, kept);
  desk.terminal.AddKeys("x");
  Purge(state);
  EXPECT_EQ(RowText(desk.console.screen(), 12),
            std::string(27, ' ') + "Record:  4     Deleted:  1");
  EXPECT_EQ(RowText(desk.console.screen(), 14),
            std::string(27, ' ') + "Msg In:  2     Msg Deleted:");
}

TEST(PurgeTest, WithoutPrepaidFileNoPassAndNoKeyWait) {
  TempDir dir;
  WriteAds(kAdDataFile, {TestAd(0, "ANN", 3, "03-20-1994")});
  TestDesk desk;  // no keys: a key wait would throw
  AdminState state = desk.State();
  Purge(state);
  EXPECT_FALSE(FileExists(kPrepaidFile));
  EXPECT_EQ(RowText(desk.console.screen(), 25), "");
  EXPECT_EQ(ReadAds(kAdDataFile).size(), 1u);
}

TEST(PurgeTest, EventModeSkipsTheKeyWait) {
  TempDir dir;
  WritePrepaids(kPrepaidFile, {TestPrepaid("P0", 'M', 0)});
  TestDesk desk;
  AdminState state = desk.State(/*event_mode=*/true);
  Purge(state);
  EXPECT_TRUE(ReadPrepaids(kPrepaidFile).empty());
  EXPECT_EQ(RowText(desk.console.screen(), 25), "");
}

TEST(PurgeTest, MissingDataFilesLeaveEmptyFilesAndIndexes) {
  TempDir dir;
  WriteFileBytes(kMessageIndexFile, std::string(kMessageIndexRecordSize * 3, 'x'));
  TestDesk desk;
  AdminState state = desk.State();
  Purge(state);
  for (const char* name : {kAdDataFile, kAdIndexFile, kMessageDataFile, kMessageIndexFile})
    EXPECT_EQ(FileLength(name), 0) << name;
  EXPECT_EQ(RowText(desk.console.screen(), 12), std::string(27, ' ') + "Record:        Deleted:");
}

// Every file of the board directory with its length and a digest of its
// bytes (short enough to read in a failure).
std::map<std::string, std::string> BoardSnapshot() {
  std::map<std::string, std::string> files;
  for (const DirectoryEntry& entry : ListDirectory(".")) {
    if (!entry.plain_file) {
      files[entry.name] = "not a plain file";
      continue;
    }
    const std::string bytes = ReadFileBytes(entry.name);
    files[entry.name] = std::to_string(bytes.size()) + " bytes, digest " +
                        std::to_string(std::hash<std::string>{}(bytes));
  }
  return files;
}

// Two ads and two messages to keep, one of each to drop, a used-up
// prepaid entry.
void WriteRewriteBoard() {
  WriteAds(kAdDataFile, {TestAd(0, "ANN", 3, "03-20-1994"), TestAd(1, "BOB", 3, "03-20-1994"),
                         TestAd(0, "CAL", 7, "3-19-1994 "), TestAd(0, "DEE", 3, "03-14-1994")});
  WriteMessages(kMessageDataFile, {TestMessage(0, "ALPHA", "one"), TestMessage(1, "BRAVO", "two"),
                                   TestMessage(0, "CHARLIE", "three")});
  WritePrepaids(kPrepaidFile, {TestPrepaid("P2", 'W', 2), TestPrepaid("P0", 'M', 0)});
}

// With work files a killed run left, which count for nothing.
void WriteRewriteBoardWithLeftovers() {
  WriteRewriteBoard();
  WriteFileBytes(kAdNewIndexFile, std::string(kAdIndexRecordSize * 9, 'k'));
  WriteFileBytes(kMessageNewIndexFile, std::string(7, 'k'));
}

struct RewritingRun {
  const char* name;
  void (*run)(AdminState&);
};
const RewritingRun kRewritingRuns[] = {{"purge", Purge}, {"re-index", ReindexDatabases}};

// The second run, started from the first one's file-step hook at its
// first sync (its copy written, nothing replaced yet).
struct SecondRun {
  const RewritingRun* run = nullptr;
  bool started = false;
  bool refused = false;
  std::map<std::string, std::string> before, after;
} second;

void StartSecondRunAtFirstSync(const char* step) {
  if (second.started || std::string(step) != "sync") return;
  second.started = true;
  second.before = BoardSnapshot();
  SetLockWaitSeconds(0.2);
  TestDesk desk;
  AdminState state = desk.State(/*event_mode=*/true);
  try {
    second.run->run(state);
  } catch (const FileInUse&) {
    second.refused = true;
  }
  SetLockWaitSeconds(30);
  second.after = BoardSnapshot();
}

// Two purges (a cron event while the sysop purges from the menu), or a
// purge and a re-index, at once: the second waits for the first one's work
// files, stops with "in use" and changes nothing, and the board is exactly
// what the first run alone leaves.
TEST(PurgeTest, OneRewritingRunAtATime) {
  for (const RewritingRun& first : kRewritingRuns) {
    std::map<std::string, std::string> alone;
    {
      TempDir dir;
      WriteRewriteBoardWithLeftovers();
      TestDesk desk;
      AdminState state = desk.State(/*event_mode=*/true);
      first.run(state);
      alone = BoardSnapshot();
      // The leftovers were started afresh, not carried on (a re-index
      // keeps the deleted records' entries).
      const bool purge = first.run == Purge;
      EXPECT_EQ(FileLength(kAdIndexFile), (purge ? 2 : 4) * kAdIndexRecordSize);
      EXPECT_EQ(FileLength(kMessageIndexFile), (purge ? 2 : 3) * kMessageIndexRecordSize);
    }
    for (const RewritingRun& then : kRewritingRuns) {
      SCOPED_TRACE(std::string(then.name) + " during a " + first.name);
      TempDir dir;
      WriteRewriteBoardWithLeftovers();
      second = SecondRun{};
      second.run = &then;
      SetFileStepHook(StartSecondRunAtFirstSync);
      TestDesk desk;
      AdminState state = desk.State(/*event_mode=*/true);
      EXPECT_NO_THROW(first.run(state));
      SetFileStepHook(nullptr);
      ASSERT_TRUE(second.started);
      EXPECT_TRUE(second.refused);
      EXPECT_EQ(second.after, second.before);
      EXPECT_EQ(BoardSnapshot(), alone);
    }
  }
}

// Whatever the board holds, no work file outlives the run; without a
// prepaid file the purge still ends right after the message pass, with no
// key wait.
TEST(PurgeTest, NoWorkFileLeftBehind) {
  struct Case {
    const char* board;
    void (*write)();
  } cases[] = {
      {"empty board, no prepaid file", [] {}},
      {"ads only", [] { WriteAds(kAdDataFile, {TestAd(0, "ANN", 3, "03-20-1994")}); }},
      {"messages only, all deleted",
       [] { WriteMessages(kMessageDataFile, {TestMessage(1, "A", "b")}); }},
      {"full board", WriteRewriteBoard},
  };
  for (const Case& c : cases) {
    for (const RewritingRun& run : kRewritingRuns) {
      SCOPED_TRACE(std::string(run.name) + " of " + c.board);
      TempDir dir;
      c.write();
      TestDesk desk(run.run == Purge && FileExists(kPrepaidFile) ? "x" : "");
      AdminState state = desk.State();
      run.run(state);
      for (const char* name :
           {kAdNewFile, kAdNewIndexFile, kMessageNewFile, kMessageNewIndexFile, kPrepaidNewFile})
        EXPECT_FALSE(EntryExists(name)) << name;
      EXPECT_EQ(desk.terminal.KeysLeft(), 0u);
    }
  }
}

}  // namespace
}  // namespace fm
