/*
 * Tests MaintainPrepaidFile through scripted keys: the menu layout, each acceptance and refusal on
 * the add screen, the view-and-delete walk, and an empty or missing prepaid file. RunPrepaid
 * swallows InputEnded, so a script may stop mid-screen and the test then inspects what that screen
 * shows.
 */
#include <gtest/gtest.h>

#include "admin/functions.h"
#include "admin/test_board.h"
#include "common/testing/screen_text.h"

namespace fm {
namespace {

std::string Name(const PrepaidEntry& entry) {
  std::string name = GetText(entry.caller_name);
  // Trims the blank padding of the name field. For an all-blank name, npos + 1 wraps to 0 and
  // everything is erased.
  return name.erase(name.find_last_not_of(' ') + 1);
}

// Runs the prepaid menu on the keys; InputEnded leaves the screen where
// the keys ran out.
void RunPrepaid(TestDesk& desk) {
  AdminState state = desk.State();
  try {
    MaintainPrepaidFile(state);
  } catch (const InputEnded&) {
  }
}

TEST(PrepaidTest, MenuScreen) {
  TempDir dir;
  TestDesk desk("4\r");
  RunPrepaid(desk);
  const Screen& screen = desk.console.screen();
  SCOPED_TRACE(ScreenDump(screen));
  EXPECT_EQ(TextAt(screen, 1, 28, 26), " PREPAID File Maintenance ");
  EXPECT_TRUE(HasColors(screen, 1, 28, 26, 15, 1));
  const char* items[] = {"(1) Add an Entry     ", "(2) View All Entries ", "(3) Delete an Entry  ",
                         "(4) Exit to Main Menu"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(TextAt(screen, 4 + i, 30, 21), items[i]);
    EXPECT_TRUE(HasColors(screen, 4 + i, 30, 21, 14, 0));
  }
  EXPECT_EQ(TextAt(screen, 9, 28, 14), "Your Choice: 4");
  EXPECT_TRUE(HasColors(screen, 9, 28, 13, 13, 0));
  EXPECT_TRUE(HasColors(screen, 9, 41, 1, 15, 0));
  EXPECT_EQ(desk.terminal.KeysLeft(), 0u);
}

TEST(PrepaidTest, AddScreenAnswersAndRefusals) {
  const std::string name25(25, 'N');
  struct Case {
    std::string keys;  // after choice 1, before the closing choice 4
    const char* saved_name;
    char saved_code;
    int saved_count;
  } cases[] = {
      {"Ann Lee\rw\r3\rY\r", "Ann Lee", 'W', 3},
      {name25 + "\rM\r1\ry\r", "NNNNNNNNNNNNNNNNNNNNNNNNN", 'M', 1},
      {name25 + "N\r", nullptr, 0, 0},
      {"\r", nullptr, 0, 0},
      {"Ann\rWX\rBob\rq\r1\rY\r", "Bob", 'Q', 1},
      {"Ann\r\rBob\rY\r1\rY\r", "Bob", 'Y', 1},
      {"Ann\rM\r0.5\r", nullptr, 0, 0},
      {"Ann\rM\rabc\r", nullptr, 0, 0},
      {"Ann\rM\r-3\r", nullptr, 0, 0},
      {"Ann\rM\r32768\r", nullptr, 0, 0},
      {"Ann\rM\r40000\r", nullptr, 0, 0},
      {"Ann\rM\r32767\rY\r", "Ann", 'M', 32767},
      {"Ann\rM\r1.5\rY\r", "Ann", 'M', 2},
      {"Ann\rM\r2.5\rY\r", "Ann", 'M', 2},
      {"Ann\rM\r4 ads\rY\r", "Ann", 'M', 4},
      {"Ann\rM\r1\rN\r", nullptr, 0, 0},
      {"Ann\rM\r1\rmaybe\r\rY\r", "Ann", 'M', 1},
  };
  // Each script runs after choice 1 against a file holding one Old entry, so a saved entry is
  // always the second. A 26-character name is refused. A bad code, WX or empty, restarts from the
  // name, which is why Bob is saved. 0.5 is below 1, and 32768 and 40000 do not fit 16 bits. 1.5
  // and 2.5 both round to 2, and "4 ads" reads as 4.
  for (const Case& c : cases) {
    TempDir dir;
    WritePrepaids(kPrepaidFile, {TestPrepaid("Old", 'W', 1)});
    TestDesk desk("1\r" + c.keys + "4\r");
    RunPrepaid(desk);
    std::string trace = c.keys;
    for (char& ch : trace)
      if (ch == '\r') ch = '|';
    SCOPED_TRACE(trace);
    // No keys left shows that every refusal came back to the menu, where the closing 4 was read.
    EXPECT_EQ(desk.terminal.KeysLeft(), 0u);
    std::vector<PrepaidEntry> entries = ReadPrepaids(kPrepaidFile);
    ASSERT_EQ(entries.size(), c.saved_name ? 2u : 1u);
    EXPECT_EQ(Name(entries[0]), "Old");
    if (!c.saved_name) continue;
    EXPECT_EQ(Name(entries[1]), c.saved_name);
    EXPECT_EQ(entries[1].length_code, c.saved_code);
    EXPECT_EQ(entries[1].count, c.saved_count);
  }
}

TEST(PrepaidTest, AddScreenLayout) {
  TempDir dir;
  TestDesk desk("1\rAnn\rW\r2\r");
  RunPrepaid(desk);  // ends at the save question
  const Screen& screen = desk.console.screen();
  SCOPED_TRACE(ScreenDump(screen));
  EXPECT_EQ(TextAt(screen, 1, 30, 21), " ADD a Prepaid Entry ");
  EXPECT_EQ(RowText(screen, 3), "Caller's Name (Max: 25 char.): Ann");
  EXPECT_EQ(RowText(screen, 5), "Ad Length: W, M, Q, or Y     : W");
  EXPECT_EQ(RowText(screen, 7), "Number of Prepaid Ads        : 2");
  EXPECT_EQ(RowText(screen, 10), "Save this Entry? <Y/N>       :");
  EXPECT_TRUE(HasColors(screen, 1, 30, 21, 15, 1));
  // The prompts keep the title bar's 15 on 1, since no colour is set after the title.
  for (int row : {3, 5, 7}) EXPECT_TRUE(HasColors(screen, row, 1, 32, 15, 1)) << row;
  EXPECT_TRUE(HasColors(screen, 10, 1, 31, 15, 1));
  // The script stops before the save answer, so AppendEntry never ran and the file was never
  // created.
  EXPECT_FALSE(FileExists(kPrepaidFile));
}

// Of these five counts (2, 0, 1, -1 and 5), only Ann, Cal and Eve are live and shown.
TEST(PrepaidTest, ViewShowsLiveEntriesAndDeletes) {
  TempDir dir;
  WritePrepaids(kPrepaidFile,
                {TestPrepaid("Ann", 'W', 2), TestPrepaid("Bob", 'M', 0), TestPrepaid("Cal", 'Y', 1),
                 TestPrepaid("Dee", 'Q', -1), TestPrepaid("Eve", 'W', 5)});
  {
    TestDesk desk("2\r");
    RunPrepaid(desk);  // ends at the first entry shown
    const Screen& screen = desk.console.screen();
    SCOPED_TRACE(ScreenDump(screen));
    EXPECT_EQ(TextAt(screen, 1, 23, 36), " View and/or Delete a Prepaid Entry ");
    EXPECT_TRUE(HasColors(screen, 1, 23, 36, 15, 1));
    EXPECT_EQ(TextAt(screen, 3, 1, 40), "Caller's Name: Ann                      ");
    EXPECT_TRUE(HasColors(screen, 3, 1, 15, 13, 0));
    // The name is shown with its blank padding, as 25 cells from column 16 in 15 on 0.
    EXPECT_TRUE(HasColors(screen, 3, 16, 25, 15, 0));
    EXPECT_EQ(RowText(screen, 5), "Ad Length    : W");
    EXPECT_TRUE(HasColors(screen, 5, 16, 1, 15, 0));
    EXPECT_EQ(RowText(screen, 7), "Number of Ads: 2");
    EXPECT_TRUE(HasColors(screen, 7, 1, 14, 13, 0));
    EXPECT_TRUE(HasColors(screen, 7, 15, 2, 15, 0));
    EXPECT_EQ(TextAt(screen, 9, 1, 45), " (D)elete,  e(X)it to Menu,  (C/R) to Bypass ");
    EXPECT_TRUE(HasColors(screen, 9, 1, 45, 14, 0));
  }
  {
    // Delete Ann, pass Cal, leave at Eve; choice 3 starts again from the
    // first live entry, which is Cal now.
    TestDesk desk("2\rd\r\rx\r3\rX\r4\r");
    RunPrepaid(desk);
    EXPECT_EQ(desk.terminal.KeysLeft(), 0u);
    EXPECT_EQ(TextAt(desk.console.screen(), 9, 28, 14), "Your Choice: 4");
  }
  // Only Ann's count changed, from 2 to 0; X at Cal on the second walk changed nothing.
  std::vector<PrepaidEntry> entries = ReadPrepaids(kPrepaidFile);
  ASSERT_EQ(entries.size(), 5u);
  int counts[] = {0, 0, 1, -1, 5};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(entries[i].count, counts[i]) << i;
}

TEST(PrepaidTest, EmptyOrMissingFileShowsNothing) {
  TempDir dir;
  TestDesk desk("2\r3\r4\r");
  RunPrepaid(desk);
  EXPECT_EQ(desk.terminal.KeysLeft(), 0u);
  // Both walks open the missing file shared, which leaves it created and empty, and neither walk
  // shows an entry.
  EXPECT_EQ(FileLength(kPrepaidFile), 0);
}

}  // namespace
}  // namespace fm
