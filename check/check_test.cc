/*
 * Tests of CheckBoard on small boards written into a temporary directory. TestBoard holds a sound
 * board in memory: a test changes its records, writes it, may then alter the written files, and
 * runs Check, comparing the printed findings, the exit status and, in most tests, a Snapshot of
 * the directory taken before and after. The table of rows gives each fault one row, so each
 * expected finding is tied to one change. The remaining tests cover records beyond the programs'
 * reach and the cap on findings per file, a board mended by FMADMIN's own functions, the faults of
 * a fresh sample board, and a missing configuration file.
 */
#include "check/check.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "admin/functions.h"
#include "admin/test_board.h"
#include "common/config/config.h"
#include "common/files/files.h"
#include "common/testing/temp_dir.h"
#include "tools/fmsample.h"
#include "tools/sample_exchange.h"
#include "tools/sample_packets.h"

namespace fm {
namespace {

// A small sound board, kept in memory until written; each row of the
// table below breaks one thing in it.
struct TestBoard {
  // The default configuration as file text; the first rows of the table cut it short or replace
  // one of its settings.
  std::string config = ConfigFileText(DefaultConfig());
  // Three categories, so the ads' categories 1 to 3 are all in the file and category 4 lies just
  // beyond it.
  std::string categories =
      "1,\"For Sale\",30,\"A\",1.5,\"B\",\"F\"\r\n"
      "2,\"Wanted\",30,\"A\",0,\"B\",\"V\"\r\n"
      "3,\"Swap\",30,\"A\",0,\"B\",\"V\"\r\n";
  std::vector<AdRecord> ads;
  std::vector<AdIndexRecord> ad_index;  // built from the ads when empty
  std::vector<MessageRecord> messages;
  // Like ad_index, filled by Write from the messages when it is still empty.
  std::vector<MessageIndexRecord> message_index;
  // Two entries with allowed length codes; the second has a count of 0, which the sound board
  // accepts.
  std::vector<PrepaidEntry> prepaid = {TestPrepaid("ANN LEE", 'W', 2),
                                       TestPrepaid("BOB RAY", 'Y', 0)};

  // Ads 1 to 3 get categories 1 to 3, expirations 04-01 to 04-03-1994 and ad numbers 101 to 103;
  // only ad 2 has the export flag Y, the others a blank, the two values the check allows. The
  // messages are numbered 501 and 502. Worked count: 3 ads + 3 entries + 2 messages + 2 entries +
  // 2 prepaid entries = 12 records read, across 7 files.
  TestBoard() {
    for (int i = 1; i <= 3; ++i) {
      AdRecord ad = TestAd(0, "CALLER " + std::to_string(i), static_cast<int16_t>(i),
                           "04-0" + std::to_string(i) + "-1994");
      // A posting date without leading zeros, which the sound board must still pass without a
      // finding.
      SetText(ad.posted_date, "3-1-1994");
      ad.ad_number = 100 + i;
      ad.export_flag = i == 2 ? 'Y' : ' ';
      ads.push_back(ad);
    }
    for (int i = 1; i <= 2; ++i) {
      MessageRecord message =
          TestMessage(0, "TO " + std::to_string(i), "FROM " + std::to_string(i));
      message.number = 500 + i;
      messages.push_back(message);
    }
  }

  // An index is built only when the test left it empty, with entry n pointing to record n and
  // copying that record's deleted flag. A row that fills the index itself and then edits the
  // records leaves that index stale, which is how the index rows make their mismatches.
  void Write() {
    WriteFileBytes("FLEAMART.CFG", config);
    WriteFileBytes(kCategoryFile, categories);
    WriteAds(kAdDataFile, ads);
    if (ad_index.empty()) {
      for (size_t i = 0; i < ads.size(); ++i) {
        ad_index.push_back(MakeAdIndex(ads[i], static_cast<int16_t>(i + 1), ads[i].deleted));
      }
    }
    WriteAdIndexes(kAdIndexFile, ad_index);
    WriteMessages(kMessageDataFile, messages);
    if (message_index.empty()) {
      for (size_t i = 0; i < messages.size(); ++i) {
        message_index.push_back(
            MakeMessageIndex(messages[i], static_cast<int16_t>(i + 1), messages[i].deleted));
      }
    }
    WriteMessageIndexes(kMessageIndexFile, message_index);
    WritePrepaids(kPrepaidFile, prepaid);
  }
};

// Reads the whole file and writes it back with the bytes added, leaving a cut record or entry at
// its end.
void Append(const std::string& name, const std::string& bytes) {
  WriteFileBytes(name, ReadFileBytes(name) + bytes);
}

// Every file of the directory with its bytes.
std::map<std::string, std::string> Snapshot() {
  // Both patterns are listed and merged in the map, so a name found by either one is kept once
  // with its bytes.
  std::map<std::string, std::string> files;
  for (const std::string& name : FindFiles("*")) files[name] = ReadFileBytes(name);
  for (const std::string& name : FindFiles("*.*")) files[name] = ReadFileBytes(name);
  return files;
}

struct CheckRun {
  int status;
  std::string out, err;
};

// Quiet by default, so out holds only the findings and the row table can compare it line for line.
CheckRun Check(bool quiet = true, const std::string& config = "FLEAMART.CFG") {
  std::ostringstream out, err;
  const int status = CheckBoard(config, quiet, out, err);
  return {status, out.str(), err.str()};
}

TEST(CheckBoardTest, SoundBoardHasNoFindings) {
  TempDir dir;
  TestBoard board;
  board.Write();
  const CheckRun run = Check(false);
  EXPECT_EQ(run.status, 0);
  // The 7 files and 12 records follow from the counts traced above the TestBoard constructor.
  EXPECT_EQ(run.out, "fmcheck: 7 files checked, 12 records read, 0 findings\n");
  EXPECT_EQ(run.err, "");
  // Quiet on a sound board prints nothing at all, not even the summary.
  EXPECT_EQ(Check(true).out, "");
}

// Every row starts from a fresh directory and a fresh sound board, so each row's expected lines
// come from its own fault alone.
TEST(CheckBoardTest, EachFaultGivesItsFindings) {
  struct Row {
    const char* fault;
    std::function<void(TestBoard&)> change;  // before the board is written
    std::function<void()> after;             // on the written files
    std::vector<std::string> lines;
  };
  const auto nothing = [] {};
  const auto as_is = [](TestBoard&) {};
  const Row rows[] = {
      // Configuration.
      {"19 configuration lines",
       [](TestBoard& b) {
         // The search starts at size - 3, skipping the final CRLF, so it finds the end of the line
         // before the last one; keeping everything up to that CRLF drops the last line and leaves
         // 19.
         b.config = b.config.substr(0, b.config.rfind("\r\n", b.config.size() - 3) + 2);
       },
       nothing,
       {"FLEAMART.CFG: 19 lines, where a configuration has 20 or 22; run FMADMIN choice 4 and save "
        "it"}},
      {"file ends before setting 17",
       [](TestBoard& b) { b.config = "C:\\BBS\\DOOR.SYS\r\nBBS\r\n"; },
       nothing,
       {"FLEAMART.CFG: 2 lines, where a configuration has 20 or 22; run FMADMIN choice 4 and save "
        "it",
        "FLEAMART.CFG: the file ends before the FMSWAP EXPORT File Name, so FMSWAP stops; run "
        "FMADMIN choice 4 and save it"}},
      {"setting 17 no DOS name",
       [](TestBoard& b) {
         // Setting 17 set to a path with an escape byte; the finding prints that byte as \x1B.
         Config config = DefaultConfig();
         config.line[17] = "../OUT\x1b";
         b.config = ConfigFileText(config);
       },
       nothing,
       {"FLEAMART.CFG: FMSWAP EXPORT File Name \"../OUT\\x1B\" is not a DOS file name, so FMSWAP "
        "stops; run FMADMIN choice 4 and change it"}},
      {"no category file",
       as_is,
       [] { DeleteFile(kCategoryFile); },
       {"FLEAMART.CAT: missing, so FMADMIN and FMUPGRD stop; write it by hand"}},
      {"bad category entry",
       [](TestBoard& b) { b.categories += "4,\"Odd\",99999,\"A\",0,\"B\",\"V\"\r\n"; },
       nothing,
       {"FLEAMART.CAT:4: item 3 is outside -32768 to 32767; fix it by hand"}},
      {"exclusion beyond 16 bits",
       as_is,
       [] { WriteFileBytes("FMEXPORT.CAT", "17\r\n40000\r\n"); },
       {"FMEXPORT.CAT:2: \"40000\" is outside -32768 to 32767, so FMSWAP ignores it; fix it by "
        "hand"}},
      // Data files.
      {"cut ad at the end",
       as_is,
       [] { Append(kAdDataFile, std::string(100, ' ')); },
       {"FLEAMART.DAT: 100 bytes of a cut ad at the end, after 3 ads; run FMADMIN choice 2 "
        "(purge)"}},
      {"previous layout",
       as_is,
       [] { WriteFileBytes(kAdDataFile, std::string(2 * 851 + 40, 'x')); },
       {"FLEAMART.DAT: the ads are in the layout of the previous release; run FMUPGRD"}},
      {"ad without version mark",
       [](TestBoard& b) { SetText(b.ads[1].version, "V2"); },
       nothing,
       {"FLEAMART.DAT:2: version mark \"V2 \" instead of V30, so other boards refuse it; run "
        "FMADMIN choice 5, then FMSWAP EXPORT"}},
      {"message without version mark",
       [](TestBoard& b) {
         // Three zero bytes as the version mark, which the finding shows as \x00\x00\x00.
         b.messages[0].version = {'\0', '\0', '\0'};
       },
       nothing,
       {"FMMSG.DAT:1: version mark \"\\x00\\x00\\x00\" instead of V30, so other boards refuse it; "
        "run FMADMIN choice 6, then FMSWAP EXPORT"}},
      {"ad deleted flag 2",
       [](TestBoard& b) { b.ads[2].deleted = 2; },
       nothing,
       {"FLEAMART.DAT:3: deleted flag 2, where the programs write 1; run FMADMIN choice 2 "
        "(purge)"}},
      {"message deleted flag -1",
       [](TestBoard& b) { b.messages[1].deleted = -1; },
       nothing,
       {"FMMSG.DAT:2: deleted flag -1, where the programs write 1; run FMADMIN choice 2 (purge)"}},
      {"unreadable expiration",
       [](TestBoard& b) { SetText(b.ads[0].expiration, "02-30-1994"); },
       nothing,
       {"FLEAMART.DAT:1: expiration date \"02-30-1994\" cannot be read, so no purge removes the "
        "ad; set the date by hand"}},
      {"unreadable posting date",
       [](TestBoard& b) { SetText(b.ads[2].posted_date, "\x07SOON"); },
       nothing,
       {"FLEAMART.DAT:3: posting date \"\\x07SOON     \" cannot be read; set the date by hand"}},
      {"category below 1",
       [](TestBoard& b) { b.ads[1].category = 0; },
       nothing,
       {"FLEAMART.DAT:2: category 0 is not in FLEAMART.CAT; run FMADMIN choice 2 (purge), which "
        "removes the ad"}},
      {"category beyond the file",
       [](TestBoard& b) { b.ads[1].category = 4; },
       nothing,
       {"FLEAMART.DAT:2: category 4 is not in FLEAMART.CAT (1 to 3); change the ad or the category "
        "file by hand"}},
      {"visible flag",
       [](TestBoard& b) { b.ads[0].visible = 'y'; },
       nothing,
       {"FLEAMART.DAT:1: visible flag \"y\", where the programs write Y or N; set it by hand"}},
      {"export flag",
       [](TestBoard& b) { b.ads[2].export_flag = 'N'; },
       nothing,
       {"FLEAMART.DAT:3: export flag \"N\", where the programs write Y or a blank; run FMADMIN "
        "choice 5"}},
      // Indexes.
      {"no ad index",
       as_is,
       [] { DeleteFile(kAdIndexFile); },
       {"FLEAMART.INX: missing; run FMADMIN choice 8"}},
      {"cut index entry",
       as_is,
       [] { Append(kMessageIndexFile, "ab"); },
       {"FMMSG.INX: 2 bytes of a cut entry at the end; run FMADMIN choice 8"}},
      {"index one entry longer",
       [](TestBoard& b) {
         // Fills the index by hand, so Write keeps it; the copy of entry 1 appended last makes 4
         // entries for 3 ads.
         for (int16_t i = 1; i <= 3; ++i) b.ad_index.push_back(MakeAdIndex(b.ads[i - 1], i, 0));
         b.ad_index.push_back(b.ad_index[0]);
       },
       nothing,
       {"FLEAMART.INX: 4 entries for 3 ads of FLEAMART.DAT; run FMADMIN choice 8"}},
      {"entry outside the data file",
       [](TestBoard& b) {
         for (int16_t i = 1; i <= 3; ++i) b.ad_index.push_back(MakeAdIndex(b.ads[i - 1], i, 0));
         // Entry 3 points past the 3 records, so two findings follow: the bad pointer, and ad 3
         // left with no entry.
         b.ad_index[2].record_number = 7;
       },
       nothing,
       {"FLEAMART.INX:3: points to ad 7, outside the 3 of FLEAMART.DAT; run FMADMIN choice 8",
        "FLEAMART.INX: no entry for ad 3; run FMADMIN choice 8"}},
      {"two entries for one ad",
       [](TestBoard& b) {
         for (int16_t i = 1; i <= 3; ++i) b.ad_index.push_back(MakeAdIndex(b.ads[i - 1], i, 0));
         // Entry 2 becomes a copy of entry 1: ad 1 then has two entries and ad 2 none.
         b.ad_index[1] = b.ad_index[0];
       },
       nothing,
       {"FLEAMART.INX: more than one entry for ad 1; run FMADMIN choice 8",
        "FLEAMART.INX: no entry for ad 2; run FMADMIN choice 8"}},
      {"deleted flag only in the ad (duplicate check)",
       [](TestBoard& b) {
         for (int16_t i = 1; i <= 3; ++i) b.ad_index.push_back(MakeAdIndex(b.ads[i - 1], i, 0));
         // The index was built while ad 2 still had the deleted flag 0, so its entry keeps 0 while
         // the ad now has 1.
         b.ads[1].deleted = 1;
       },
       nothing,
       {"FLEAMART.INX:2: deleted flag 0, where ad 2 has 1; run FMADMIN choice 8"}},
      {"caller name changed in the ad",
       [](TestBoard& b) {
         for (int16_t i = 1; i <= 3; ++i) b.ad_index.push_back(MakeAdIndex(b.ads[i - 1], i, 0));
         // The name changes after the entry copied it, so the hash of the entry's fields no longer
         // matches the ad's.
         SetText(b.ads[0].caller_name, "SOMEONE ELSE");
       },
       nothing,
       {"FLEAMART.INX:1: caller name or category differ from ad 1; run FMADMIN choice 8"}},
      {"category changed in the ad (the entry's last bytes)",
       [](TestBoard& b) {
         for (int16_t i = 1; i <= 3; ++i) b.ad_index.push_back(MakeAdIndex(b.ads[i - 1], i, 0));
         // Ad 3 has category 3, so it becomes 1. The row shows that a change in the entry's last
         // bytes is caught as well.
         b.ads[2].category = b.ads[2].category == 1 ? 2 : 1;
       },
       nothing,
       {"FLEAMART.INX:3: caller name or category differ from ad 3; run FMADMIN choice 8"}},
      {"message text changed",
       [](TestBoard& b) {
         for (int16_t i = 1; i <= 2; ++i) {
           b.message_index.push_back(MakeMessageIndex(b.messages[i - 1], i, 0));
         }
         // Here the index entry itself is changed, not the message, and the check still reports
         // the mismatch against message 2.
         b.message_index[1].blanks[49] = 'x';
       },
       nothing,
       {"FMMSG.INX:2: copied text fields differ from message 2; run FMADMIN choice 8"}},
      // Duplicates.
      {"live ad repeats a deleted one",
       [](TestBoard& b) {
         // Ad 1 is deleted and ad 3 takes its number 101; the expected line shows that a live ad
         // repeating a deleted one is still reported.
         b.ads[0].deleted = 1;
         b.ads[2].ad_number = b.ads[0].ad_number;
       },
       nothing,
       {"FLEAMART.DAT:3: ad number 101 repeats ad 1; run FMADMIN choice 7"}},
      {"messages share a number",
       [](TestBoard& b) { b.messages[1].number = 501.0; },
       nothing,
       {"FMMSG.DAT:2: message number 501 repeats message 1; delete one of them by hand"}},
      // PREPAID.
      {"cut prepaid entry",
       as_is,
       [] { Append(kPrepaidFile, "ZED"); },
       {"PREPAID: 3 bytes of a cut entry at the end; run FMADMIN choice 2 (purge)"}},
      {"prepaid length code",
       [](TestBoard& b) { b.prepaid[0].length_code = 'w'; },
       nothing,
       {"PREPAID:1: ad length code \"w\", not W, M, Q or Y; delete the entry with FMADMIN choice 1 "
        "and add it anew"}},
      {"negative prepaid count",
       [](TestBoard& b) { b.prepaid[1].count = -3; },
       nothing,
       {"PREPAID:2: -3 prepaid ads; set the number by hand"}},
      // Left behind.
      {"purge work copy",
       as_is,
       [] { WriteFileBytes("FMMSG.NEW", ""); },
       {"FMMSG.NEW: work copy of a purge, re-index or conversion that stopped; delete it by hand; "
        "the file it was to replace is whole"}},
      {"pending pair marker",
       as_is,
       [] { WriteFileBytes("FMPAIR.PND", "FLEAMART.NEW FLEAMART.DAT\r\n"); },
       {"FMPAIR.PND: a data file and its index were being replaced when a run stopped; start "
        "FMADMIN (or FMSWAP, FMUPGRD, FMVIEWER), which completes it first"}},
      {"export work copy",
       as_is,
       [] { WriteFileBytes("FLEAMA56.AX$", std::string(2585, ' ')); },
       {"FLEAMA56.AX$: work copy of an export that stopped; the next FMSWAP EXPORT removes this "
        "board's own and sends their records again; delete any other by hand"}},
      {"old exchange file",
       as_is,
       [] { WriteFileBytes("lakeside.exp", std::string(851, ' ')); },
       {"lakeside.exp: exchange file of the previous release; run FMUPGRD /EXP"}},
      {"exchange file kept",
       as_is,
       [] {
         // The log's last line naming NORTHS12.AXP is the Full line of 12-12-2026, and the finding
         // cites that date and the full index.
         WriteFileBytes("NORTHS12.AXP", std::string(2585, ' '));
         WriteFileBytes(
             "FMSWAP.LOG",
             "12-11-2026 IMPORT File: NORTHS12.AXP   Ads In: 1   Dupes: 0   Ads Accepted: 1\r\n"
             "12-12-2026>  FLEAMART.INX Full at 32767 Records: NORTHS12.AXP ... File Kept for a "
             "Later Run!\r\n"
             "12-12-2026 EXPORT Ads Read: 3   Ads Exported: 0\r\n");
       },
       {"NORTHS12.AXP: kept by the import of 12-12-2026, FLEAMART.INX was full; run FMADMIN choice "
        "2 (purge), then FMSWAP IMPORT"}},
      {"exchange file refused",
       as_is,
       [] {
         // An empty exchange file, which the log records as bypassed.
         WriteFileBytes("CHANNE5.MXP", "");
         WriteFileBytes(
             "FMSWAP.LOG",
             "12-12-2026>  Invalid Import File Encountered: CHANNE5.MXP ... File Bypassed!\r\n");
       },
       {"CHANNE5.MXP: refused by the import of 12-12-2026: empty, or a record without the V30 "
        "mark; delete it by hand"}},
      {"exchange files passed over or not deleted",
       as_is,
       [] {
         // NORTHS13.AXP appears twice in the log; the finding gives the later entry's date and
         // reason, not the earlier Permission denied.
         WriteFileBytes("NORTHS13.AXP", std::string(2585, ' '));
         WriteFileBytes("CHANNE6.MXP", std::string(1340, ' '));
         WriteFileBytes("FMSWAP.LOG",
                        "12-11-2026>  Import File Cannot be Read: NORTHS13.AXP (Permission denied) "
                        "... File Left in Place!\r\n"
                        "12-12-2026>  Import File Cannot be Read: NORTHS13.AXP (file in use by "
                        "another program) ... File Left in Place!\r\n"
                        "12-12-2026>  Import File Cannot be Deleted: CHANNE6.MXP (Permission "
                        "denied) ... File Left in Place!\r\n");
       },
       {"NORTHS13.AXP: passed over by the import of 12-12-2026: file in use by another program; "
        "mend that, then the next FMSWAP IMPORT takes it; or delete it by hand",
        "CHANNE6.MXP: taken by the import of 12-12-2026 but not deleted: Permission denied; delete "
        "it by hand; its records are in the database"}},
      {"last exchange run stopped",
       as_is,
       [] {
         // Two runs stopped, but the check reports only the last run, on 12-13-2026.
         WriteFileBytes(
             "FMSWAP.LOG",
             "12-11-2026>  FMSWAP Run Stopped: FLEAMART.DAT: file in use by another program\r\n"
             "12-12-2026 EXPORT Ads Read: 3   Ads Exported: 0\r\n"
             "12-13-2026>  FMSWAP Run Stopped: write FMMSG.DAT: No space left on device\r\n");
       },
       {"FMSWAP.LOG: the last FMSWAP run, on 12-13-2026, stopped: write FMMSG.DAT: No space left "
        "on device; mend the cause and run FMSWAP again"}},
  };
  // The trace names the row, so a failure shows which fault it came from.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fault);
    TempDir dir;
    TestBoard board;
    // The change is applied before Write, the after step on the written files, matching where each
    // fault has to be made.
    row.change(board);
    board.Write();
    row.after();
    // Taken after the fault is in place, so the comparison below sees only what the check itself
    // changed or created.
    const std::map<std::string, std::string> before = Snapshot();

    const CheckRun run = Check();
    std::string expected;
    for (const std::string& line : row.lines) expected += line + "\n";
    EXPECT_EQ(run.out, expected);
    // Every row must end with status 1, findings present, and nothing written to err.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Snapshot(), before) << "the check changed or created a file";
  }
}

// Covers two limits: a file longer than the programs reach, and the cap on findings printed for
// one file.
TEST(CheckBoardTest, RecordsBeyondTheReachOfTheProgramsAndTheLinesOfOneFile) {
  TempDir dir;
  TestBoard board;
  board.Write();
  // 32,768 deleted messages: no other finding in them.
  std::array<uint8_t, kMessageRecordSize> bytes;
  MessageRecord message = TestMessage(1, "A", "B");
  EncodeMessage(message, bytes);
  std::string file;
  // The loop runs from 0 to kMaxRecords inclusive, so it writes one record more than kMaxRecords:
  // the 32768 of the expected text. Each copy is deleted, so the records give no other finding.
  for (int i = 0; i <= kMaxRecords; ++i) file.append(bytes.begin(), bytes.end());
  WriteFileBytes(kMessageDataFile, file);
  // An empty index gives the 0 entries of the last expected line.
  WriteFileBytes(kMessageIndexFile, "");
  // Thirty cut categories of exclusion: twenty lines, then one for the rest.
  std::string exclusions;
  // Thirty out-of-range lines: the expected text lists 20 of them, then one line for the 10 left
  // over.
  for (int i = 0; i < 30; ++i) exclusions += "99999\r\n";
  WriteFileBytes("FMEXPORT.CAT", exclusions);

  const CheckRun run = Check();
  EXPECT_EQ(run.status, 1);
  std::string expected;
  for (int i = 1; i <= 20; ++i) {
    expected += "FMEXPORT.CAT:" + std::to_string(i) +
                ": \"99999\" is outside -32768 to 32767, so FMSWAP ignores it; fix it by hand\n";
  }
  expected +=
      "FMEXPORT.CAT: 10 more findings like those above; fix them and run fmcheck again\n"
      "FMMSG.DAT: 32768 messages, more than the 32767 the programs can reach; remove the records "
      "beyond by hand\n"
      "FMMSG.INX: 0 entries for 32768 messages of FMMSG.DAT; run FMADMIN choice 8\n";
  EXPECT_EQ(run.out, expected);
}

// A worn board must come out sound after FMADMIN's purge, duplicate check and re-index, run on it
// in that order.
TEST(CheckBoardTest, BoardJustPurgedDuplicateCheckedAndReindexedIsSound) {
  TempDir dir;
  TestBoard board;
  // What a night leaves to mend: duplicates, deleted and expired ads and
  // messages, a stale index with a cut entry, used-up prepaid entries.
  board.ads.push_back(board.ads[1]);
  board.ads[2].ad_number = board.ads[1].ad_number;
  board.ads[1].deleted = 2;
  // Earlier than the desk clock's day, 1994-03-15, so this ad is expired.
  SetText(board.ads[0].expiration, "3-1-1994");
  board.messages[0].deleted = 1;
  // A second entry with count 0 beside BOB RAY's.
  board.prepaid.push_back(TestPrepaid("CY DEE", 'M', 0));
  board.Write();
  // A cut entry on the index and ten stray bytes after the last ad, both for the mending run to
  // clear.
  Append(kAdIndexFile, "x");
  Append(kAdDataFile, std::string(10, 'x'));
  // Makes sure the board really has findings before it is mended.
  ASSERT_EQ(Check().status, 1);

  // The desk clock's default day is 1994-03-15, the same day the expiration above is compared
  // with. The scripted keys are "x".
  TestDesk desk("x");
  AdminState state = desk.State();
  Purge(state);
  CheckDuplicateAds(state);
  ReindexDatabases(state);

  const CheckRun run = Check(false);
  // With quiet off, the summary line is the only output, so any finding would make this comparison
  // fail.
  EXPECT_EQ(run.out, "fmcheck: 7 files checked, 7 records read, 0 findings\n");
  EXPECT_EQ(run.status, 0);
}

// Uses the same sample writers as fmsample, so changes to them show up here as changed expected
// lines.
TEST(CheckBoardTest, FreshSampleBoardGivesItsDeliberateFaults) {
  TempDir dir;
  SampleOptions options;
  options.ads = 60;
  options.messages = 40;
  options.prepaid = 10;
  // What fmsample DIR writes.
  WriteSampleBoard(options);
  WriteSampleExchange(options);
  WriteSamplePackets(options);

  const CheckRun run = Check(false);
  EXPECT_EQ(run.status, 1);
  // Ads 7 and 17 are the deleted-flag-2 and category-0 ads, 20 to 43 the
  // flags of converted and hand-made ads, 45 to 49 the unreadable dates,
  // 57 and 59 the duplicates; the messages hold one of each. The exchange
  // files wait for their import, which is no fault.
  EXPECT_EQ(
      run.out,
      "FLEAMART.DAT:7: deleted flag 2, where the programs write 1; run FMADMIN choice 2 (purge)\n"
      "FLEAMART.DAT:17: category 0 is not in FLEAMART.CAT; run FMADMIN choice 2 (purge), which "
      "removes the ad\n"
      "FLEAMART.DAT:20: visible flag \" \" (a blank), where the programs write Y or N; set it by "
      "hand\n"
      "FLEAMART.DAT:26: export flag \"y\", where the programs write Y or a blank; run FMADMIN "
      "choice 5\n"
      "FLEAMART.DAT:30: visible flag \" \" (a blank), where the programs write Y or N; set it by "
      "hand\n"
      "FLEAMART.DAT:38: export flag \"N\", where the programs write Y or a blank; run FMADMIN "
      "choice 5\n"
      "FLEAMART.DAT:39: export flag \"y\", where the programs write Y or a blank; run FMADMIN "
      "choice 5\n"
      "FLEAMART.DAT:41: visible flag \" \" (a blank), where the programs write Y or N; set it by "
      "hand\n"
      "FLEAMART.DAT:43: visible flag \\x00 (a zero byte), where the programs write Y or N; set it "
      "by hand\n"
      "FLEAMART.DAT:45: expiration date \"          \" cannot be read, so no purge removes the ad; "
      "set the date by hand\n"
      "FLEAMART.DAT:47: expiration date \"13-45-1994\" cannot be read, so no purge removes the ad; "
      "set the date by hand\n"
      "FLEAMART.DAT:49: expiration date \"NEVER     \" cannot be read, so no purge removes the ad; "
      "set the date by hand\n"
      "FLEAMART.DAT:57: ad number 1023 repeats ad 23; run FMADMIN choice 7\n"
      "FLEAMART.DAT:59: ad number 1026.25 repeats ad 26; run FMADMIN choice 7\n"
      "FMMSG.DAT:11: deleted flag 2, where the programs write 1; run FMADMIN choice 2 (purge)\n"
      "FMMSG.DAT:36: message number 1032 repeats message 32; delete one of them by hand\n"
      "fmcheck: 8 files checked, 210 records read, 16 findings\n");
}

// The configuration file is deleted after writing, so every other file of the board is present.
TEST(CheckBoardTest, NoConfigurationFileMeansNotChecked) {
  TempDir dir;
  TestBoard board;
  board.Write();
  DeleteFile("FLEAMART.CFG");
  const std::map<std::string, std::string> before = Snapshot();

  // The name is given in lower case, and the reason in err repeats it exactly as given.
  const CheckRun run = Check(false, "fleamart.cfg");
  EXPECT_EQ(run.status, 2);
  // Even with quiet off, a board that is not checked writes nothing to out, not even the summary.
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "fleamart.cfg: missing; run fmcheck in the board's directory, or name its "
            "configuration file\n");
  // Even when checking stops early, the directory must be left exactly as it was.
  EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace fm
