/*
 * Runs FMSWAP end to end through SwapSession in temporary board directories and checks three
 * things afterward: the screen that the ScriptedTerminal records, the lines of FMSWAP.LOG, and
 * which files exist. The helpers write a board, run one export and read back the exchange names.
 * The last test copies exchange files between three directories, so records travel from one board
 * through a hub to a third board.
 */
#include "exchange/swap.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "common/config/config.h"
#include "common/console/program.h"
#include "common/files/files.h"
#include "common/testing/screen_text.h"
#include "common/testing/temp_dir.h"
#include "exchange/swap_test_boards.h"

namespace fm {
namespace {

// The start column centres the text: the 39 characters of ">>>>> INVALID COMMAND LINE ENTRY!
// <<<<<" give 41 - 40 / 2 = 21, and the 27 carets give 41 - 14 = 27. Both the text and its colours
// must be found there.
void ExpectCentered(const Screen& screen, int row, const std::string& text, int fg, int bg) {
  const int column = 41 - (static_cast<int>(text.size()) + 1) / 2;
  EXPECT_EQ(TextAt(screen, row, column, static_cast<int>(text.size())), text) << row;
  EXPECT_TRUE(HasColors(screen, row, column, static_cast<int>(text.size()), fg, bg)) << row;
}

TEST(SwapRunTest, InvalidCommandLineShowsUsageAndTouchesNoFile) {
  // An empty tail, a mode with no file, a mode with only a trailing space, an unknown mode and the
  // two words swapped must all fail before any file is written.
  for (const char* tail : {"", "IMPORT", "IMPORT ", "SEND FLEAMART.CFG", "FLEAMART.CFG IMPEXP"}) {
    SCOPED_TRACE(tail);
    TempDir dir;
    WriteConfig();
    SwapSession session;
    EXPECT_THROW(session.Run(tail), WrongCommandLine);
    const Screen& screen = session.console.screen();
    ExpectCentered(screen, 6, ">>>>> INVALID COMMAND LINE ENTRY! <<<<<", 15, 4);
    ExpectCentered(screen, 11, "Valid Command Line Entries:", 10, 0);
    ExpectCentered(screen, 12, std::string(27, '^'), 10, 0);
    ExpectCentered(screen, 14, "FMSWAP IMPORT FLEAMART.CFG", 10, 0);
    ExpectCentered(screen, 15, "FMSWAP EXPORT FLEAMART.CFG", 10, 0);
    ExpectCentered(screen, 16, "FMSWAP IMPEXP FLEAMART.CFG", 10, 0);
    ExpectCentered(screen, 18, "FMSWAP HUBIMPORT FLEAMART.CFG", 10, 0);
    ExpectCentered(screen, 19, "FMSWAP HUBEXPORT FLEAMART.CFG", 10, 0);
    ExpectCentered(screen, 20, "FMSWAP HUBIMPEXP FLEAMART.CFG", 10, 0);
    // Row 1 stays blank because the title is never drawn once the command line is refused; the
    // cursor ends at row 21, column 1.
    EXPECT_EQ(RowText(screen, 1), "");
    EXPECT_EQ(screen.row, 21);
    EXPECT_EQ(screen.column, 1);
    // Only the configuration file remains, so not even FMSWAP.LOG was created.
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"FLEAMART.CFG"});
  }
}

TEST(SwapRunTest, ImportInLowerCaseWithNoExchangeFiles) {
  TempDir dir;
  WriteConfig();
  WriteFileBytes("FLEAMART.CAT", "");
  SwapSession session;
  // A mode and file name in small letters are accepted, although the file on disk is named in
  // capitals.
  session.Run("import fleamart.cfg");

  const Screen& screen = session.console.screen();
  ExpectCentered(screen, 1, " Swapmarket Ads/Messages  IMPORT/EXPORT  System ", 15, 1);
  ExpectCentered(screen, 2, " v3.0    07/14/93 ", 15, 1);
  EXPECT_EQ(RowText(screen, 4), "Command Line Validation: COMPLETE");
  EXPECT_EQ(RowText(screen, 5), "Config  File Validation: COMPLETE");
  // The 25 columns of "Command Line Validation: " take one colour pair and the 8 columns of
  // "COMPLETE" take another.
  EXPECT_TRUE(HasColors(screen, 4, 1, 25, 10, 0));
  EXPECT_TRUE(HasColors(screen, 4, 26, 8, 7, 0));
  EXPECT_TRUE(HasColors(screen, 5, 1, 25, 10, 0));
  EXPECT_TRUE(HasColors(screen, 5, 26, 8, 7, 0));
  EXPECT_EQ(screen.row, 22);
  EXPECT_EQ(screen.column, 1);
  // Even with no exchange files, an import writes one log line for ads and one for messages.
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"07-14-1993 ++++ No Ads Files to Import ++++ ",
                                                  "07-14-1993  No Message Files to Import... "}));
  // The first log line is 44 characters long, its trailing space included: 10 for the date, 6 for
  // each " ++++ " and 22 for the words. The CR LF must follow at once.
  EXPECT_EQ(ReadFileBytes("FMSWAP.LOG").substr(44, 2), "\r\n");
}

// The names of the exchange files one ad leaves in.
std::vector<std::string> ExportedNames(const std::vector<std::string>& config_lines,
                                       const std::string& line_end = "\r\n") {
  // The names are gathered before dir is destroyed on return, so each call sees only its own run.
  TempDir dir;
  WriteConfigLines(config_lines, line_end);
  WriteAds("FLEAMART.DAT", {TestAd(1)});
  SwapSession session;
  session.Run("EXPORT FLEAMART.CFG");
  return FindFiles("*.AXP");
}

std::vector<std::string> TwentyLines(const std::string& setting17) {
  // Twenty lines of "0" with a door path that is not GT's, so setting 17 is read from the 15th
  // line.
  std::vector<std::string> lines(20, "0");
  lines[0] = "C:\\BBS\\DOOR.SYS";
  lines[14] = setting17;
  return lines;
}

TEST(SwapRunTest, ExchangeFileNamesFromTheExportFileSetting) {
  // The base is the first six characters of the setting: "FLEAMART" gives "FLEAMA".
  EXPECT_EQ(ExportedNames(TwentyLines("FLEAMART")), std::vector<std::string>{"FLEAMA56.AXP"});
  // A dot ends the base, so "SWAP.DAT" gives "SWAP".
  EXPECT_EQ(ExportedNames(TwentyLines("SWAP.DAT")), std::vector<std::string>{"SWAP56.AXP"});
  EXPECT_EQ(ExportedNames(TwentyLines("NORTHSIDE")), std::vector<std::string>{"NORTHS56.AXP"});
  // An empty setting leaves only the suffix.
  EXPECT_EQ(ExportedNames(TwentyLines("")), std::vector<std::string>{"56.AXP"});

  // A GT door path makes the file 22 lines long and moves setting 17 to the 17th line, so "LINE15"
  // on the 15th line must be ignored.
  std::vector<std::string> gt(22, "0");
  gt[0] = "C:\\GT\\GTUSER.BBS";
  gt[14] = "LINE15";
  gt[16] = "LINE17";
  EXPECT_EQ(ExportedNames(gt), std::vector<std::string>{"LINE1756.AXP"});
  // The GT path is recognised in small letters too.
  gt[0] = "C:\\GT\\gtuser.bbs";
  EXPECT_EQ(ExportedNames(gt), std::vector<std::string>{"LINE1756.AXP"});
}

TEST(SwapRunTest, ReadsTheFileTheEditorWritesForAGtPathInSmallLetters) {
  // The editor's own text for a GT path in small letters must read back to the default export
  // name.
  Config config = DefaultConfig();
  config.line[1] = "c:\\gt\\gtuser.bbs";
  EXPECT_EQ(ExportedNames(SplitLines(ConfigFileText(config))),
            std::vector<std::string>{"FLEAMA56.AXP"});
}

TEST(SwapRunTest, ConfigurationLinesEndedByAnyLineEnd) {
  // CR LF, a bare LF and a bare CR each end a configuration line.
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    EXPECT_EQ(ExportedNames(TwentyLines("SWAP.DAT"), end), std::vector<std::string>{"SWAP56.AXP"})
        << (end == "\r" ? "CR" : end);
  }
}

TEST(SwapRunTest, SuffixMovesOnWhenAMessageFileHoldsTheName) {
  TempDir dir;
  WriteConfig();
  // Only the message file holds suffix 56, yet both new files move to 4D, which is 77 in
  // hexadecimal. The empty file already there keeps its length of 0.
  WriteFileBytes("FLEAMA56.MXP", "");
  WriteAds("FLEAMART.DAT", {TestAd(1)});
  WriteMessages("FMMSG.DAT", {TestMessage(1)});
  SwapSession session;
  session.Run("EXPORT FLEAMART.CFG");
  EXPECT_TRUE(FileExists("FLEAMA4D.AXP"));
  EXPECT_TRUE(FileExists("FLEAMA4D.MXP"));
  EXPECT_FALSE(FileExists("FLEAMA56.AXP"));
  EXPECT_EQ(FileLength("FLEAMA56.MXP"), 0);
}

TEST(SwapRunTest, DirectoryAtTheFirstNameIsPassedOver) {
  TempDir dir;
  WriteConfig();
  // A directory standing at FLEAMA56.AXP makes the export choose 4D for both files and leave the
  // directory where it is.
  ASSERT_EQ(mkdir("FLEAMA56.AXP", 0777), 0);
  WriteAds("FLEAMART.DAT", {TestAd(1)});
  WriteMessages("FMMSG.DAT", {TestMessage(1)});
  SwapSession session;
  session.Run("EXPORT FLEAMART.CFG");
  EXPECT_EQ(ReadAds("FLEAMA4D.AXP").size(), 1u);
  EXPECT_TRUE(FileExists("FLEAMA4D.MXP"));
  EXPECT_TRUE(std::filesystem::is_directory("FLEAMA56.AXP"));
  // Names ending in '$' are checked because no copy of the export may remain.
  for (const std::string& name : DirectoryNames())
    EXPECT_FALSE(name.ends_with("$")) << name;  // no copy left behind
}

// The report shows the whole setting, a NUL or an escape as '?', and the
// configuration file as it was typed.
TEST(SwapRunTest, UnsafeExportFileNameStopsBeforeAnyDataFile) {
  // Parent-directory steps, backslash and slash paths, a space, and a NUL with escape bytes must
  // all be refused.
  struct Case {
    std::string setting, shown;
  } cases[] = {
      {"../../etc/x", "../../etc/x"},
      {"C:\\SWAP\\OUT", "C:\\SWAP\\OUT"},
      {"FLEA MART", "FLEA MART"},
      {"/tmp/x", "/tmp/x"},
      {std::string("FLEA\0MART\x1b[2J", 13), "FLEA?MART?[2J"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TempDir dir;
    // WriteConfig puts the setting on the 15th line; the string of 13 bytes keeps its NUL.
    WriteConfig(c.setting);
    SwapSession session;
    // The command line names the file in small letters, and the report repeats the name that way.
    EXPECT_THROW(session.Run("IMPEXP fleamart.cfg"), FatalError);
    const std::string stop = "07-14-1993>  FMSWAP Run Stopped: FMSWAP EXPORT File Name \"" +
                             c.shown + "\" in fleamart.cfg is not a DOS File Name";
    EXPECT_EQ(LogLines(), std::vector<std::string>{stop});
    // Only the configuration file and the log exist, so the run stopped before any data file was
    // created.
    EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"FLEAMART.CFG", "FMSWAP.LOG"}));
    // Row 18 of the screen carries the same reason.
    EXPECT_NE(RowText(session.console.screen(), 18).find("is not a DOS File Name"),
              std::string::npos);
  }
}

TEST(SwapRunTest, MissingOrEmptyConfigurationIsAWrongCommandLine) {
  struct Case {
    bool file;
    const char* problem;
  } cases[] = {{false, "no configuration file fleamart.cfg"},
               {true, "configuration file fleamart.cfg is empty"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    TempDir dir;
    // Only the second case writes the file, and it writes no bytes.
    if (c.file) WriteFileBytes("FLEAMART.CFG", "");
    SwapSession session;
    try {
      session.Run("EXPORT fleamart.cfg");
      ADD_FAILURE() << "no WrongCommandLine";
    } catch (const WrongCommandLine& wrong) {
      // The exception text is the exact reason that row 18 shows.
      EXPECT_EQ(wrong.what(), std::string(c.problem));
    }
    // Nothing was done, so the log is not even created.
    EXPECT_EQ(DirectoryNames().size(), c.file ? 1u : 0u);
    // Row 5 lacks COMPLETE because the configuration was never validated.
    EXPECT_EQ(RowText(session.console.screen(), 5), "Config  File Validation:");
    EXPECT_NE(RowText(session.console.screen(), 18).find(c.problem), std::string::npos);
  }
}

TEST(SwapRunTest, ShortConfigurationStops) {
  {
    TempDir dir;
    // Fourteen lines end one short of the 15th, the line where the export name stands.
    WriteConfigLines(std::vector<std::string>(14, "X"));
    SwapSession session;
    EXPECT_THROW(session.Run("EXPORT FLEAMART.CFG"), FatalError);
    EXPECT_EQ(LogLines(), std::vector<std::string>{
                              "07-14-1993>  FMSWAP Run Stopped: Configuration File FLEAMART.CFG "
                              "Ends Before its FMSWAP EXPORT File Name"});
    // The short file stops the run after the log is created but before any data file appears.
    EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"FLEAMART.CFG", "FMSWAP.LOG"}));
  }
}

TEST(SwapRunTest, FileHeldByTheDoorStopsTheRunWithALogLine) {
  TempDir dir;
  WriteConfig();
  WriteAds("FLEAMART.DAT", {TestAd(1)});
  const std::string before = ReadFileBytes("FLEAMART.DAT");
  // A short lock wait lets the held file fail the run quickly. The wait is set back to 30 after
  // the run and before the checks.
  SetLockWaitSeconds(0.1);
  // The ad file stays open in shared mode for the whole run.
  RecordFile held("FLEAMART.DAT", kAdRecordSize, Share::kShared);
  SwapSession session;
  EXPECT_THROW(session.Run("EXPORT FLEAMART.CFG"), FileInUse);
  held.Close();
  SetLockWaitSeconds(30);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"07-14-1993>  FMSWAP Run Stopped: FLEAMART.DAT: "
                                                 "file in use by another program"});
  // The data file is unchanged byte for byte, and no ad exchange file was begun.
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), before);
  EXPECT_EQ(FindFiles("*.AXP"), std::vector<std::string>{});
}

TEST(SwapRunTest, ExclusionListKeepsCategoriesBack) {
  TempDir dir;
  WriteConfig();
  // Categories 12 and 7 are kept back, so ad 1 in category 7 stays home and only ad 2, in category
  // 8, goes out.
  WriteFileBytes("FMEXPORT.CAT", "12\r\n7\r\n");
  WriteAds("FLEAMART.DAT", {TestAd(1, 7), TestAd(2, 8)});
  SwapSession session;
  session.Run("HUBEXPORT FLEAMART.CFG");
  const std::vector<AdRecord> sent = ReadAds("FLEAMA56.AXP");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].ad_number, 2);
}

TEST(SwapRunTest, HubImpExpPassesAnImportedMessageStraightOn) {
  TempDir dir;
  WriteConfig();
  // The ad file is empty, so everything exported must come from the imports.
  WriteFileBytes("FLEAMART.DAT", "");
  MessageRecord incoming = TestMessage(5);
  // The incoming message already carries 'Y', and it is passed on with every byte unchanged.
  incoming.export_flag = 'Y';
  WriteMessages("OTHER.MXP", {incoming});
  AdRecord incoming_ad = Exported(TestAd(6));
  WriteAds("OTHER.AXP", {incoming_ad});
  SwapSession session;
  session.Run("HUBIMPEXP FLEAMART.CFG");

  // The imported message file is deleted once its records are taken.
  EXPECT_FALSE(FileExists("OTHER.MXP"));
  const std::vector<MessageRecord> sent = ReadMessages("FLEAMA56.MXP");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(MessageBytes(sent[0]), MessageBytes(incoming));
  EXPECT_EQ(MessageBytes(ReadMessages("FMMSG.DAT").at(0)), MessageBytes(incoming));
  // The incoming ad, already marked as exported, is stored and sent again byte for byte.
  EXPECT_EQ(AdBytes(ReadAds("FLEAMA56.AXP").at(0)), AdBytes(incoming_ad));
  // Imports are logged before exports, and ads before messages.
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{
                "07-14-1993 IMPORT File: OTHER.AXP   Ads In: 1   Dupes: 0   Ads Accepted: 1",
                "07-14-1993 IMPORT File: OTHER.MXP   Messages In: 1   Dupes: 0   Messages "
                "Accepted: 1",
                "07-14-1993 EXPORT Ads Read: 1   Ads Exported: 1",
                "07-14-1993 EXPORT Messages Read: 1   Messages Exported: 1"}));
}

TEST(SwapRunTest, ImpExpDoesNotPassImportsOn) {
  TempDir dir;
  WriteConfig();
  WriteAds("FLEAMART.DAT", {TestAd(1)});
  // IMPEXP is not a hub mode, so the imported ad 2 is stored but only the board's own ad 1 is
  // sent. With no messages, no message file is made.
  WriteAds("OTHER.AXP", {Exported(TestAd(2))});
  SwapSession session;
  session.Run("IMPEXP FLEAMART.CFG");
  const std::vector<AdRecord> sent = ReadAds("FLEAMA56.AXP");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].ad_number, 1);
  EXPECT_FALSE(FileExists("FLEAMA56.MXP"));
}

// A board's own exchange files wait in its directory until they are sent;
// an import beside them must neither take them back nor delete them.
TEST(SwapRunTest, ImportLeavesThisBoardsOwnExportsAlone) {
  TempDir dir;
  // The setting "BoardX.EXP" gives the base BOARDX, so BOARDX54 and BOARDX7 are this board's own
  // files, with two-digit and one-digit suffixes; LAKESI7F belongs to another board.
  WriteConfig("BoardX.EXP");
  WriteAds("FLEAMART.DAT", {TestAd(1)});
  // The board's own file repeats ad 1, which would be a duplicate if it were imported.
  WriteAds("BOARDX54.AXP", {Exported(TestAd(2)), Exported(TestAd(1))});
  WriteAds("BOARDX7.AXP", {Exported(TestAd(3))});
  WriteMessages("BOARDX54.MXP", {Exported(TestMessage(4))});
  WriteAds("LAKESI7F.AXP", {Exported(TestAd(5))});
  const std::string own_ads = ReadFileBytes("BOARDX54.AXP");
  const std::string own_messages = ReadFileBytes("BOARDX54.MXP");

  SwapSession session;
  session.Run("IMPORT FLEAMART.CFG");

  // Files are taken in name order, so BOARDX54 comes before BOARDX7 because '5' sorts before '7',
  // and ads come before messages.
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{
                "07-14-1993>  Own Export Not Imported: BOARDX54.AXP ... Still Waiting to be Sent!",
                "07-14-1993>  Own Export Not Imported: BOARDX7.AXP ... Still Waiting to be Sent!",
                "07-14-1993 IMPORT File: LAKESI7F.AXP   Ads In: 1   Dupes: 0   Ads Accepted: 1",
                "07-14-1993>  Own Export Not Imported: BOARDX54.MXP ... Still Waiting to be Sent!",
                "07-14-1993  No Message Files to Import... "}));
  EXPECT_EQ(ReadFileBytes("BOARDX54.AXP"), own_ads);
  EXPECT_EQ(ReadFileBytes("BOARDX54.MXP"), own_messages);
  EXPECT_TRUE(FileExists("BOARDX7.AXP"));
  // Only the other board's file is imported and then deleted.
  EXPECT_FALSE(FileExists("LAKESI7F.AXP"));
  const std::vector<AdRecord> stored = ReadAds("FLEAMART.DAT");
  ASSERT_EQ(stored.size(), 2u);
  // Ad 5 is appended after the board's own ad 1.
  EXPECT_EQ(stored[1].ad_number, 5);
  // The only message file is the board's own, so no message arrives.
  EXPECT_EQ(ReadMessages("FMMSG.DAT").size(), 0u);
}

void RunSwapHere(const std::string& command_tail) {
  // A new session on the test day, run in whatever directory is current.
  SwapSession session;
  session.Run(command_tail);
}

void CopyExchangeFiles(const std::string& from, const std::string& to) {
  // Only extensions in capitals match. copy_file throws when the destination already exists, so
  // each name may be copied only once.
  for (const auto& entry : std::filesystem::directory_iterator(from)) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".AXP" || extension == ".MXP") {
      std::filesystem::copy_file(entry.path(), std::filesystem::path(to) / entry.path().filename());
    }
  }
}

TEST(SwapRunTest, RoundTripThroughAHub) {
  TempDir board_a;
  TempDir board_b;
  TempDir board_c;

  // Board A: two ads and two messages to send, one waiting, two deleted.
  std::filesystem::current_path(board_a.path());
  WriteConfig();
  // Ad 2 is hidden and ad 3 deleted, so board A sends ads 1 and 4; message 11 is deleted, which
  // leaves 10 and 12.
  AdRecord waiting = TestAd(2);
  waiting.visible = 'N';
  AdRecord deleted = TestAd(3);
  deleted.deleted = 1;
  const std::vector<AdRecord> ads_a = {TestAd(1), waiting, deleted, TestAd(4)};
  WriteAds("FLEAMART.DAT", ads_a);
  MessageRecord deleted_message = TestMessage(11);
  deleted_message.deleted = 1;
  const std::vector<MessageRecord> messages_a = {TestMessage(10), deleted_message, TestMessage(12)};
  WriteMessages("FMMSG.DAT", messages_a);
  RunSwapHere("EXPORT FLEAMART.CFG");

  // Board B, the hub, already holds ad 4 and has its own ad and message.
  std::filesystem::current_path(board_b.path());
  // The hub's export name is HUB, so the files it writes do not collide with board A's FLEAMA56
  // files.
  WriteConfig("HUB");
  const AdRecord own_ad = TestAd(50);
  // The hub already holds ad 4 as exported, so board A's copy is a duplicate there.
  WriteAds("FLEAMART.DAT", {Exported(TestAd(4)), own_ad});
  const MessageRecord own_message = TestMessage(60);
  WriteMessages("FMMSG.DAT", {own_message});
  CopyExchangeFiles(board_a.path(), board_b.path());
  RunSwapHere("HUBIMPEXP FLEAMART.CFG");
  // The hub took board A's files and deleted them.
  EXPECT_FALSE(FileExists("FLEAMA56.AXP"));
  EXPECT_FALSE(FileExists("FLEAMA56.MXP"));

  // Board C hears from the hub and from A directly.
  std::filesystem::current_path(board_c.path());
  // Board C receives board A's files and the hub's files, so some records arrive from both.
  WriteConfig("LEAF");
  WriteAds("FLEAMART.DAT", {TestAd(70)});
  CopyExchangeFiles(board_a.path(), board_c.path());
  CopyExchangeFiles(board_b.path(), board_c.path());
  RunSwapHere("IMPORT FLEAMART.CFG");
  // Every exchange file was taken and then deleted.
  EXPECT_EQ(FindFiles("*.AXP"), std::vector<std::string>{});
  EXPECT_EQ(FindFiles("*.MXP"), std::vector<std::string>{});

  // The map is keyed by ad number. Imported ads must match board A's records as exported, carrying
  // 'Y' and V30.
  std::map<double, std::string> expected_ads = {{70, AdBytes(TestAd(70))},
                                                {1, AdBytes(Exported(ads_a[0]))},
                                                {4, AdBytes(Exported(ads_a[3]))},
                                                {50, AdBytes(Exported(own_ad))}};
  const std::vector<AdRecord> ads_c = ReadAds("FLEAMART.DAT");
  ASSERT_EQ(ads_c.size(), expected_ads.size());
  for (const AdRecord& ad : ads_c) {
    SCOPED_TRACE(ad.ad_number);
    // Each number must appear exactly once: erasing it after its match turns a second copy into a
    // failure.
    ASSERT_EQ(expected_ads.count(ad.ad_number), 1u);
    EXPECT_EQ(AdBytes(ad), expected_ads[ad.ad_number]);
    expected_ads.erase(ad.ad_number);
  }
  EXPECT_EQ(ReadAdIndexes("FLEAMART.INX").size(), 3u);

  std::map<double, std::string> expected_messages = {{10, MessageBytes(Exported(messages_a[0]))},
                                                     {12, MessageBytes(Exported(messages_a[2]))},
                                                     {60, MessageBytes(Exported(own_message))}};
  const std::vector<MessageRecord> messages_c = ReadMessages("FMMSG.DAT");
  ASSERT_EQ(messages_c.size(), expected_messages.size());
  for (const MessageRecord& message : messages_c) {
    SCOPED_TRACE(message.number);
    ASSERT_EQ(expected_messages.count(message.number), 1u);
    EXPECT_EQ(MessageBytes(message), expected_messages[message.number]);
    expected_messages.erase(message.number);
  }
  const std::vector<MessageIndexRecord> index_c = ReadMessageIndexes("FMMSG.INX");
  ASSERT_EQ(index_c.size(), 3u);
  // The message index entries point at records 1, 2 and 3, in that order.
  for (size_t i = 0; i < index_c.size(); ++i) EXPECT_EQ(index_c[i].record_number, i + 1);

  // The hub marked what it passed on.
  std::filesystem::current_path(board_b.path());
  // Every ad and message at the hub ends marked 'Y', its own as well as those it passed on.
  for (const AdRecord& ad : ReadAds("FLEAMART.DAT")) EXPECT_EQ(ad.export_flag, 'Y');
  for (const MessageRecord& message : ReadMessages("FMMSG.DAT"))
    EXPECT_EQ(message.export_flag, 'Y');
}

}  // namespace
}  // namespace fm
