// Every operation that rewrites the board, stopped dead before each of its
// file steps in turn: afterwards the files parse, every record is in its
// old or its new state, nothing the board held is missing, and running the
// operation again gives what an uninterrupted run gives.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "admin/admin.h"
#include "admin/functions.h"
#include "admin/main_menu.h"
#include "common/console/console.h"
#include "common/console/terminal.h"
#include "common/files/files.h"
#include "common/files/pending_pair.h"
#include "common/testing/temp_dir.h"
#include "exchange/swap.h"
#include "faults/boards.h"
#include "faults/checks.h"
#include "faults/fault_board.h"
#include "faults/kill_steps.h"
#include "upgrade/old_ad.h"
#include "upgrade/upgrade.h"

namespace fm {
namespace {

// Runs `check` after a kill (by `signal_number`) before every file step of
// `run` on a board made by `setup`; returns the number of kill points tried.
int KillAtEveryStep(const std::string& operation, const std::function<void()>& setup,
                    const std::function<void()>& run, const std::function<void()>& check,
                    int signal_number = SIGKILL) {
  int steps = 0;
  {
    TempDir dir;
    setup();
    steps = CountFileSteps(run);
  }
  EXPECT_GT(steps, 3);
  for (int step = 1; step <= steps; ++step) {
    SCOPED_TRACE(operation + " killed before file step " + std::to_string(step));
    TempDir dir;
    setup();
    EXPECT_TRUE(RunKilledBeforeStep(run, step, signal_number));
    check();
  }
  std::cout << operation << ": killed before each of " << steps << " file steps\n";
  return steps;
}

// The board `setup` makes, and what `run` leaves of it when nothing stops
// it: the two states an interrupted run may leave each file in.
void RunUninterrupted(const std::function<void()>& setup, const std::function<void()>& run,
                      Board& before, Board& after) {
  TempDir dir;
  setup();
  before = ReadBoard();
  run();
  after = ReadBoard();
}

const FixedClock kClock{FaultTestTime()};

// ---- Re-index ----

void RunReindex() {
  ScriptedTerminal keys;
  Console console(keys);
  AdminState state{console, kClock, false, "FLEAMART.CFG", {}, {}};
  ReindexDatabases(state);
}

TEST(InterruptionTest, Reindex) {
  Board before, after;
  RunUninterrupted(WriteReindexBoard, RunReindex, before, after);
  ASSERT_NE(before.ad_index, after.ad_index);
  ASSERT_NE(before.message_index, after.message_index);
  KillAtEveryStep("re-index", WriteReindexBoard, RunReindex, [&] {
    Board now = ReadBoard();
    EXPECT_EQ(now.ads, before.ads);
    EXPECT_EQ(now.messages, before.messages);
    EXPECT_TRUE(now.ad_index == before.ad_index || now.ad_index == after.ad_index);
    EXPECT_TRUE(now.message_index == before.message_index ||
                now.message_index == after.message_index);
    RunReindex();
    Board again = ReadBoard();
    EXPECT_EQ(again.ad_index, after.ad_index);
    EXPECT_EQ(again.message_index, after.message_index);
    EXPECT_EQ(again.ads, before.ads);
  });
}

// ---- Purge of a board large enough to be written in several blocks ----

void RunEventPurge() {
  ScriptedTerminal keys;
  Console console(keys);
  AdminState state{console, kClock, true, "FLEAMART.CFG", {}, {}};
  Purge(state);
}

TEST(InterruptionTest, PurgeOfALargeBoardWithItsIndexes) {
  Board before, after;
  RunUninterrupted(WritePurgeBoard, RunEventPurge, before, after);
  ASSERT_GT(after.ads.size(), 1024u * 1024u);  // more than one write-behind block
  ASSERT_NE(before.ads, after.ads);
  ASSERT_NE(before.prepaid, after.prepaid);
  KillAtEveryStep("purge", WritePurgeBoard, RunEventPurge, [&] {
    CompletePendingPair();  // what the next run of any program does first
    EXPECT_FALSE(FileExists(kPairMarkerFile));
    Board now = ReadBoard();
    ExpectEachFileBeforeOrAfter(now, before, after);
    // A data file and its index change as a pair.
    EXPECT_EQ(now.ads == after.ads, now.ad_index == after.ad_index);
    EXPECT_EQ(now.messages == after.messages, now.message_index == after.message_index);
    RunEventPurge();
    ExpectSameBoard(ReadBoard(), after);
  });
}

// SIGTERM before each file step: the purge ends only with each data file
// and its index both old or both new, and leaves nothing pending.
TEST(InterruptionTest, PurgeEndedBySigtermAtEveryStep) {
  Board before, after;
  RunUninterrupted(WritePurgeBoard, RunEventPurge, before, after);
  int ads_new = 0;
  const auto check = [&] {
    EXPECT_FALSE(FileExists(kPairMarkerFile));
    Board now = ReadBoard();
    EXPECT_TRUE(now.ads == before.ads || now.ads == after.ads);
    EXPECT_TRUE(now.messages == before.messages || now.messages == after.messages);
    EXPECT_EQ(now.ads == after.ads, now.ad_index == after.ad_index);
    EXPECT_EQ(now.ads == before.ads, now.ad_index == before.ad_index);
    EXPECT_EQ(now.messages == after.messages, now.message_index == after.message_index);
    EXPECT_EQ(now.messages == before.messages, now.message_index == before.message_index);
    ads_new += now.ads == after.ads ? 1 : 0;
  };
  const int steps =
      KillAtEveryStep("purge ended by SIGTERM", WritePurgeBoard, RunEventPurge, check, SIGTERM);
  EXPECT_GT(ads_new, 0);
  EXPECT_LT(ads_new, steps);
}

// ---- Export ----

void RunSwapMode(const char* tail) {
  ScriptedTerminal keys;
  Console console(keys);
  RunSwap(console, kClock, tail);
}

void RunExport() { RunSwapMode("EXPORT FLEAMART.CFG"); }

TEST(InterruptionTest, Export) {
  const ExportRecords whole = RecordWholeExport(RunExport);
  ASSERT_GT(whole.sent_ads.size(), 10u);
  ASSERT_GT(whole.sent_messages.size(), 10u);
  KillAtEveryStep("export", WriteExportBoard, RunExport, [&] {
    ExpectStoppedExportSound(whole);
    // Run again: the database as after one run, every record sent at least
    // once, nothing else sent.
    RunExport();
    EXPECT_TRUE(FindFiles("*.?X$").empty()) << "a copy the killed run left";
    ExpectExportCompleted(whole);
  });
}

// ---- Import ----

void RunImport() { RunSwapMode("HUBIMPORT FLEAMART.CFG"); }

TEST(InterruptionTest, Import) {
  Databases before, after;
  std::string north_ads, south_ads, north_messages, south_messages;
  {
    TempDir dir;
    WriteImportBoardAndConfig();
    before = ReadDatabases();
    north_ads = ReadFileBytes("NORTH1.AXP");
    south_ads = ReadFileBytes("SOUTH2.AXP");
    north_messages = ReadFileBytes("NORTH1.MXP");
    south_messages = ReadFileBytes("SOUTH2.MXP");
    RunImport();
    after = ReadDatabases();
    ASSERT_TRUE(FindFiles("*.?XP").empty());
  }
  ASSERT_EQ(after.ads.size(), 480u);
  ASSERT_EQ(after.messages.size(), 60u);
  KillAtEveryStep("import", WriteImportBoardAndConfig, RunImport, [&] {
    Databases now = ReadDatabases();
    // What the board held is still there, and what came in came in order.
    EXPECT_TRUE(IsPrefix(now.ads, after.ads, before.ads.size()));
    EXPECT_TRUE(IsPrefix(now.ad_index, after.ad_index, before.ad_index.size()));
    EXPECT_TRUE(IsPrefix(now.messages, after.messages, before.messages.size()));
    EXPECT_TRUE(IsPrefix(now.message_index, after.message_index, 0));
    // An exchange file is gone only when all it brought is in.
    for (const auto& [name, bytes] :
         {std::pair{"NORTH1.AXP", &north_ads}, std::pair{"SOUTH2.AXP", &south_ads}}) {
      if (!FileExists(name)) {
        EXPECT_EQ(now.ads, after.ads) << name << " deleted early";
        EXPECT_EQ(now.ad_index, after.ad_index) << name << " deleted early";
      } else {
        EXPECT_EQ(ReadFileBytes(name), *bytes);
      }
    }
    for (const auto& [name, bytes] :
         {std::pair{"NORTH1.MXP", &north_messages}, std::pair{"SOUTH2.MXP", &south_messages}}) {
      if (!FileExists(name)) {
        EXPECT_EQ(now.messages, after.messages) << name << " deleted early";
        EXPECT_EQ(now.message_index, after.message_index) << name << " deleted early";
      } else {
        EXPECT_EQ(ReadFileBytes(name), *bytes);
      }
    }
    RunImport();
    ExpectSameDatabases(ReadDatabases(), after);
    EXPECT_TRUE(FindFiles("*.?XP").empty());
  });
}

// ---- Exchange-file conversion ----

void RunExchangeConversion() {
  ScriptedTerminal keys;
  Console console(keys);
  RunUpgrade(console, kClock, "/EXPOFF");
}

TEST(InterruptionTest, ExchangeFileConversion) {
  std::vector<std::string> east, west;
  std::string east_old, west_old;
  {
    TempDir dir;
    WriteOldExchangeFiles();
    east_old = ReadFileBytes("EAST.EXP");
    west_old = ReadFileBytes("WEST.EXP");
    RunExchangeConversion();
    east = Records("EAST.AXP", kAdRecordSize);
    west = Records("WEST.AXP", kAdRecordSize);
    ASSERT_TRUE(FindFiles("*.EXP").empty());
  }
  const std::vector<std::string> received(west.begin(), west.begin() + 2);
  ASSERT_GT(east.size(), 500u);
  KillAtEveryStep("exchange-file conversion", WriteOldExchangeFiles, RunExchangeConversion, [&] {
    const bool east_left = FileExists("EAST.EXP"), west_left = FileExists("WEST.EXP");
    if (east_left) {
      EXPECT_EQ(ReadFileBytes("EAST.EXP"), east_old);
    }
    if (west_left) {
      EXPECT_EQ(ReadFileBytes("WEST.EXP"), west_old);
    }
    std::vector<std::string> east_now = Records("EAST.AXP", kAdRecordSize);
    std::vector<std::string> west_now = Records("WEST.AXP", kAdRecordSize);
    // An old file goes only after every new file is complete.
    if (!east_left || !west_left) {
      EXPECT_EQ(east_now, east);
      EXPECT_EQ(west_now, west);
    }
    EXPECT_TRUE(IsPrefix(east_now, east, 0));
    EXPECT_TRUE(IsPrefix(west_now, west, received.size()));

    // Run again: every old ad arrives in its new file. The records a
    // stopped run had already written stand in front as second copies,
    // which the import drops as duplicates.
    RunExchangeConversion();
    EXPECT_TRUE(FindFiles("*.EXP").empty());
    std::vector<std::string> east_again = Records("EAST.AXP", kAdRecordSize);
    std::vector<std::string> west_again = Records("WEST.AXP", kAdRecordSize);
    ASSERT_GE(east_again.size(), east.size());
    ASSERT_GE(west_again.size(), west.size());
    EXPECT_TRUE(std::equal(east.begin(), east.end(), east_again.end() - east.size()) ||
                east_again == east);
    EXPECT_TRUE(std::equal(received.begin(), received.end(), west_again.begin()));
    EXPECT_TRUE(std::equal(west.begin() + 2, west.end(), west_again.end() - (west.size() - 2)));
    EXPECT_EQ(AsSet(east_again), AsSet(east));
    EXPECT_EQ(AsSet(west_again), AsSet(west));
  });
}

// ---- Configuration save ----

void RunEditorSave() {
  ScriptedTerminal keys("4\nDOOR.CFG\n2\nNew BBS Name\nS\nN\n9\n");
  Console console(keys);
  RunAdmin(console, kClock, "FLEAMART.CFG");
}

TEST(InterruptionTest, ConfigurationSave) {
  std::string before, after;
  {
    TempDir dir;
    WriteEditorBoard();
    before = ReadFileBytes("DOOR.CFG");
    RunEditorSave();
    after = ReadFileBytes("DOOR.CFG");
  }
  ASSERT_NE(after.find("New BBS Name"), std::string::npos);
  KillAtEveryStep("configuration save", WriteEditorBoard, RunEditorSave, [&] {
    const std::string now = FileOrMissing("DOOR.CFG");
    EXPECT_TRUE(now == before || now == after) << now;
    RunEditorSave();
    EXPECT_EQ(ReadFileBytes("DOOR.CFG"), after);
  });
}

}  // namespace
}  // namespace fm
