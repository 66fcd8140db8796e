/*
 * Tests RunAdmin end to end in a scratch directory holding the start files. It covers the menu's
 * texts, places and colours, the error screen and WrongCommandLine text for each bad tail, an
 * empty configuration file, bad category files, how a typed answer becomes a menu choice, event
 * mode, and a data file held open elsewhere. Each TestDesk gets a script of keys, and KeysLeft
 * shows whether the run read exactly the answers expected.
 */
#include "admin/main_menu.h"

#include <gtest/gtest.h>

#include "admin/test_board.h"
#include "common/config/category.h"
#include "common/console/program.h"
#include "common/testing/screen_text.h"

namespace fm {
namespace {

TEST(MainMenuTest, MenuScreenTextsPlacesAndColours) {
  TempDir dir;
  WriteStartFiles();
  TestDesk desk("9\r");
  RunAdmin(desk.console, desk.clock, "FLEAMART.CFG");
  const Screen& screen = desk.console.screen();

  // CenterText rounds down, so the 35-character title starts at column 23 and the 32-character
  // version line at column 25. The cells outside them keep 7 on 0.
  EXPECT_EQ(TextAt(screen, 1, 23, 35), " Swapmarket Ads Maintenance Module ");
  EXPECT_TRUE(HasColors(screen, 1, 23, 35, 15, 1));
  EXPECT_EQ(TextAt(screen, 2, 25, 32), " Version: 3.0    Date: 07/15/93 ");
  EXPECT_TRUE(HasColors(screen, 2, 25, 32, 15, 1));
  EXPECT_TRUE(HasColors(screen, 1, 1, 22, 7, 0));
  EXPECT_TRUE(HasColors(screen, 2, 57, 24, 7, 0));

  const char* items[] = {
      "(1) Maintain PREPAID Ads File",
      "(2) Purge Swapmarket Ads Files",
      "(3) Maintain Paid Ads (View/Make Visible/Delete)",
      "(4) Setup Swapmarket Ads Configuration File",
      "(5) Reset Export Flag in ALL Ads",
      "(6) Reset Export Flag in ALL Messages",
      "(7) Check for Duplicate Ads",
      "(8) Re-Index ALL Databases",
      "(9) Exit to Dos",
  };
  for (int i = 0; i < 9; ++i) {
    int row = 4 + i;
    EXPECT_EQ(RowText(screen, row), std::string(16, ' ') + items[i]) << row;
    // Column 17 is the item's opening bracket, column 18 the menu number drawn over it in 14 on 0,
    // and the 45 cells from column 19 the rest of the item.
    EXPECT_TRUE(HasColors(screen, row, 17, 1, 15, 0)) << row;
    EXPECT_TRUE(HasColors(screen, row, 18, 1, 14, 0)) << row;
    EXPECT_TRUE(HasColors(screen, row, 19, 45, 15, 0)) << row;
  }
  // The 14-character prompt starts at column 20, and the echoed answer lands at column 34 in 15 on
  // 0.
  EXPECT_EQ(TextAt(screen, 14, 20, 15), " Your Choice: 9");
  EXPECT_TRUE(HasColors(screen, 14, 20, 14, 13, 0));
  EXPECT_TRUE(HasColors(screen, 14, 34, 1, 15, 0));
  EXPECT_EQ(RowText(screen, 3), "");
  EXPECT_EQ(RowText(screen, 13), "");
  EXPECT_EQ(desk.terminal.KeysLeft(), 0u);
}

TEST(MainMenuTest, ErrorScreenForMissingNameOrFileAndTheProblemNamed) {
  struct Case {
    const char* tail;
    const char* problem;
  } cases[] = {
      {"", "no configuration file named"},
      {"   ", "no configuration file named"},
      {"/EVENT", "no configuration file named"},
      {"/event FLEAMART.CFG", "no configuration file named"},
      {"NOFILE.CFG", "no configuration file NOFILE.CFG"},
      {"nofile.cfg /EVENT", "no configuration file nofile.cfg"},
      {"FLEAMART.CFG EVENT", "unknown switch EVENT (only /EVENT)"},
      {"fleamart.cfg /purge", "unknown switch /purge (only /EVENT)"},
      {"/No/Such/board.cfg", "no configuration file /No/Such/board.cfg"},
  };
  // An empty problem string fails the check, so every tail must throw WrongCommandLine. The first
  // four tails leave the parsed name empty. /No/Such/board.cfg holds a second slash, so it is
  // taken as a path. In the two unknown-switch cases, the word before the blank names an existing
  // file.
  for (const Case& c : cases) {
    TempDir dir;
    WriteStartFiles();
    TestDesk desk;
    std::string problem;
    try {
      RunAdmin(desk.console, desk.clock, c.tail);
    } catch (const WrongCommandLine& wrong) {
      problem = wrong.what();
    }
    const Screen& screen = desk.console.screen();
    SCOPED_TRACE(std::string("tail \"") + c.tail + "\"\n" + ScreenDump(screen));
    EXPECT_EQ(problem, c.problem);

    EXPECT_EQ(TextAt(screen, 12, 16, 49), " CONFIGURATION  FILE  NAME  MISSING or NOT FOUND ");
    EXPECT_TRUE(HasColors(screen, 12, 16, 49, 15, 4));
    EXPECT_EQ(TextAt(screen, 14, 24, 33), " Example:   FMADMIN FLEAMART.CFG ");
    EXPECT_EQ(TextAt(screen, 15, 24, 33), "              or                 ");
    EXPECT_EQ(TextAt(screen, 16, 24, 33), "     FMADMIN FLEAMART.CFG /EVENT ");
    for (int row = 14; row <= 16; ++row) EXPECT_TRUE(HasColors(screen, row, 24, 33, 15, 4));
    EXPECT_TRUE(HasColors(screen, 12, 1, 15, 7, 0));
    EXPECT_EQ(RowText(screen, 1), "");
    EXPECT_EQ(RowText(screen, 13), "");
    // The closing WriteLine after row 16 leaves the cursor at row 17, column 1, with the colour
    // back at 7 on 0.
    EXPECT_EQ(screen.row, 17);
    EXPECT_EQ(screen.column, 1);
    EXPECT_EQ(screen.fg, 7);
    EXPECT_EQ(screen.bg, 0);
    // RunAdmin throws before any data file is opened, so the ad data file never appears.
    EXPECT_FALSE(FileExists(kAdDataFile));
  }
}

TEST(MainMenuTest, EmptyConfigurationFileIsAWrongCommandLineWithNothingDrawn) {
  TempDir dir;
  WriteStartFiles();
  WriteFileBytes("FLEAMART.CFG", "");
  TestDesk desk("9\r");
  Screen blank;
  // The file is named as it was typed.
  for (const char* tail : {"FLEAMART.CFG /EVENT", "fleamart.cfg"}) {
    SCOPED_TRACE(tail);
    try {
      RunAdmin(desk.console, desk.clock, tail);
      ADD_FAILURE() << "no WrongCommandLine";
    } catch (const WrongCommandLine& wrong) {
      // Both tails start with a 12-character file name, and the message repeats it as typed.
      const std::string name = std::string(tail).substr(0, 12);
      EXPECT_EQ(wrong.what(), "configuration file " + name + " is empty");
    }
  }
  // The screen is still blank and both scripted keys are unread, so nothing was drawn or asked.
  EXPECT_TRUE(desk.console.screen().cells == blank.cells);
  EXPECT_EQ(desk.terminal.KeysLeft(), 2u);
  EXPECT_FALSE(FileExists(kAdDataFile));
}

TEST(MainMenuTest, BadCategoryFileStopsBeforeAnyDataFileIsOpened) {
  TempDir dir;
  WriteStartFiles();
  DeleteFile("FLEAMART.CAT");
  {
    TestDesk desk("9\r");
    try {
      RunAdmin(desk.console, desk.clock, "FLEAMART.CFG /EVENT");
      ADD_FAILURE() << "no error for a missing category file";
    } catch (const FileError& error) {
      EXPECT_NE(std::string(error.what()).find("FLEAMART.CAT"), std::string::npos) << error.what();
    }
  }
  // The second line differs from the first only in its leading field, TWO for 1, and the error
  // names entry 2.
  WriteFileBytes("FLEAMART.CAT",
                 "1,\"A\",30,\"B\",1.5,\"C\",\"D\"\r\nTWO,\"A\",30,\"B\",1.5,\"C\",\"D\"\r\n");
  {
    TestDesk desk("9\r");
    try {
      RunAdmin(desk.console, desk.clock, "FLEAMART.CFG");
      ADD_FAILURE() << "no error for a bad category entry";
    } catch (const CategoryError& error) {
      EXPECT_EQ(error.entry, 2);
      EXPECT_NE(std::string(error.what()).find("FLEAMART.CAT"), std::string::npos) << error.what();
    }
  }
  // LoadCategories runs before the AdminState is built, so neither data file is created.
  EXPECT_FALSE(FileExists(kAdDataFile));
  EXPECT_FALSE(FileExists(kMessageDataFile));
}

// Choice 8 (re-index) leaves FLEAMART.INX behind, a redrawn menu does not.
TEST(MainMenuTest, ChoiceNumberRules) {
  struct Case {
    const char* answer;
    bool starts_reindex;
    bool ends_program;
  } cases[] = {
      {"8", true, false},      {"  8", true, false},  {"8abc", true, false}, {"7.6", true, false},
      {"8.5", true, false},    {"7.5", true, false},  {"8 ", true, false},   {"abc8", false, false},
      {"", false, false},      {"0", false, false},   {"10", false, false},  {"-8", false, false},
      {"99999", false, false}, {"9.5", false, false}, {"9", false, true},    {" 9xyz", false, true},
      {"8.4999", true, false},
  };
  // Answers round to the nearest whole number with ties to even: 7.5 and 8.5 both give 8, while
  // 9.5 does not give 9. Leading blanks are skipped and trailing text is ignored. abc8, and 99999
  // (too big for 16 bits), choose nothing. Two keys left means that 9 ended the run at once.
  for (const Case& c : cases) {
    TempDir dir;
    WriteStartFiles();
    TestDesk desk(std::string(c.answer) + "\r9\r");
    RunAdmin(desk.console, desk.clock, "FLEAMART.CFG");
    EXPECT_EQ(FileExists(kAdIndexFile), c.starts_reindex) << '"' << c.answer << '"';
    EXPECT_EQ(desk.terminal.KeysLeft(), c.ends_program ? 2u : 0u) << '"' << c.answer << '"';
  }
}

TEST(MainMenuTest, EventModeRunsOnlyThePurgeAndWaitsForNothing) {
  TempDir dir;
  WriteStartFiles();
  WriteAds(kAdDataFile, {TestAd(0, "KEPT", 1, "12-31-1999"), TestAd(1, "GONE", 1, "12-31-1999")});
  WritePrepaids(kPrepaidFile, {TestPrepaid("ANN", 'W', 1)});
  TestDesk desk;  // no keys: any wait for an answer would throw
  // A tail with no blank before /event still runs the purge, and one of the two ads is left
  // afterwards.
  RunAdmin(desk.console, desk.clock, "fleamart.cfg/event");
  const Screen& screen = desk.console.screen();
  EXPECT_EQ(TextAt(screen, 1, 29, 24), " SWAPMARKET  ADS  PURGE ") << ScreenDump(screen);
  EXPECT_EQ(RowText(screen, 2), "");
  EXPECT_EQ(RowText(screen, 25), "");
  ASSERT_EQ(ReadAds(kAdDataFile).size(), 1u);
}

// A terminal that keeps what row 23 showed at each pause.
struct NoticeTerminal : ScriptedTerminal {
  using ScriptedTerminal::ScriptedTerminal;
  // Records row 23 at every pause before passing the wait on, so a test can see each notice that
  // was shown.
  void Wait(const Screen& screen, int seconds) override {
    notices.push_back(RowText(screen, 23));
    ScriptedTerminal::Wait(screen, seconds);
  }
  std::vector<std::string> notices;
};

TEST(MainMenuTest, FileHeldByAnotherProgramStopsTheFunctionWithNothingChanged) {
  TempDir dir;
  WriteStartFiles();
  WriteAds(kAdDataFile, {TestAd(0, "KEPT", 1, "12-31-1999"), TestAd(1, "GONE", 1, "12-31-1999")});
  WriteMessages(kMessageDataFile, {TestMessage(1, "A", "B")});
  SetLockWaitSeconds(0.2);
  // This plain open of the message data file makes the purge and the re-index fail with FileInUse
  // once the 0.2-second lock wait runs out.
  RecordFile held(kMessageDataFile, kMessageRecordSize, Share::kPlain);

  NoticeTerminal terminal("2\r8\r9\r");
  Console console(terminal);
  FixedClock clock({1994, 3, 15, 10, 0, 0});
  RunAdmin(console, clock, "FLEAMART.CFG");
  held.Close();
  SetLockWaitSeconds(30);

  // There is one notice per refused choice, each shown during the three-second pause before the
  // menu returned.
  ASSERT_EQ(terminal.notices.size(), 2u);
  for (const std::string& notice : terminal.notices)
    EXPECT_NE(notice.find("FMMSG.DAT: file in use by another program"), std::string::npos)
        << notice;
  // Both ads, the one message and the absent ad index show that neither function changed anything
  // before it stopped.
  EXPECT_EQ(ReadAds(kAdDataFile).size(), 2u);
  EXPECT_FALSE(FileExists(kAdIndexFile));
  EXPECT_EQ(ReadMessages(kMessageDataFile).size(), 1u);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
}

}  // namespace
}  // namespace fm
