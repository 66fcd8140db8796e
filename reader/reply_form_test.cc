/*
 * Drives the whole reply form through a scripted terminal and checks both what the screen showed
 * and what the reply file holds. The fixture runs RunReplyForm on a key script, expects every key
 * to be used, and keeps a copy of the screen each time a key is read. A save goes to the first
 * name made under the fixed clock and a fresh generator. Tests cover entry with word wrap, the
 * empty-line rules, the fifteen-line limit, the line editor, and a save that fails.
 */
#include "reader/reply_form.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/files/files.h"
#include "common/testing/screen_text.h"
#include "common/testing/temp_dir.h"
#include "reader/test_support.h"

namespace fm {
namespace {

const std::string kBlankLine(75, ' ');
const std::string kMenu = "(S)ave    (A)bort    (E)dit  ";
const std::string kEditorMenu = "(E)dit a Line   (D)elete a Line   (A)bort ";

std::string Words(int count) {  // nine-letter words, each followed by a blank
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(9, static_cast<char>('a' + i)) + " ";
  return text;
}

// Each test gets a fresh temporary directory, so no earlier *.REP file can be found there and
// picked up as the reply file name.
struct ReplyFormTest : ::testing::Test {
  TempDir dir;
  PeekingTerminal terminal;
  Console console{terminal};
  FixedClock clock{{1993, 4, 21, 0, 0, 10}};
  Generator generator;

  // If a script leaves keys unread, the form returned early. If it runs out of keys, the form
  // asked for more than the test expected.
  void Run(const std::string& keys) {
    terminal.AddKeys(keys);
    RunReplyForm(console, TestAd(), generator, clock);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
  }
  // The screen as it stood when the keys of `typed` had been read.
  const Screen& ScreenAfter(const std::string& typed) { return terminal.screens.at(typed.size()); }
  // Lines 4 to 18 of the one saved reply.
  std::vector<std::string> SavedLines() {
    std::vector<std::string> lines = SplitLines(ReadWholeFile("FM2CC.REP"));
    EXPECT_EQ(lines.size(), 18u);
    if (lines.size() != 18u) return std::vector<std::string>(15);
    return std::vector<std::string>(lines.begin() + 3, lines.end());
  }
};

TEST_F(ReplyFormTest, FormShowsAddresseeSubjectAndAwaitsLineOne) {
  // An empty first line ends entry at once, and A aborts. The screen checked is the one from
  // before any key was read.
  Run("\rA");
  const Screen& s = ScreenAfter("");
  EXPECT_EQ(TextAt(s, 1, 1, 14), "To: John Smith") << ScreenDump(s);
  EXPECT_TRUE(HasColors(s, 1, 1, 4, 13, 0));
  EXPECT_TRUE(HasColors(s, 1, 5, 10, 15, 0));
  EXPECT_EQ(TextAt(s, 1, 29, 19), "Subj: Mountain bike");
  EXPECT_TRUE(HasColors(s, 1, 29, 6, 13, 0));
  EXPECT_TRUE(HasColors(s, 1, 35, 13, 15, 0));
  EXPECT_EQ(RowText(s, 2), std::string(79, '-'));
  EXPECT_TRUE(HasColors(s, 2, 1, 79, 4, 0));
  EXPECT_EQ(s.row, 3);
  EXPECT_EQ(s.column, 5);
  EXPECT_EQ(s.fg, 11);
  EXPECT_EQ(s.bg, 0);
}

// A caller name with a CR and an escape, and an item as long as a packet
// line: the saved reply is still 18 lines, and the heading stays on row 1.
TEST_F(ReplyFormTest, HostileFieldsKeepTheReplyAndTheHeadingInShape) {
  AdBlock ad = TestAd();
  ad.lines[3] = "door label 4: Jo\rMSG+++++\x1b[2J";
  ad.lines[5] = "door label 6: " + std::string(300, 'i');
  terminal.AddKeys("Hello\r\r\rS");
  RunReplyForm(console, ad, generator, clock);
  const std::vector<std::string> lines = SplitLines(ReadWholeFile("FM2CC.REP"));
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[1], "Jo MSG+++++ [2J");
  EXPECT_EQ(lines[2], std::string(30, 'i'));
  EXPECT_EQ(lines[3], "Hello");
  const Screen& s = ScreenAfter("");
  EXPECT_EQ(RowText(s, 1),
            "To: Jo MSG+++++ [2J" + std::string(9, ' ') + "Subj: " + std::string(30, 'i'))
      << ScreenDump(s);
  EXPECT_EQ(RowText(s, 2), std::string(79, '-'));
}

TEST_F(ReplyFormTest, LongLineWrapsAndTheCarriedTextIsContinued) {
  // This is 80 characters, with the last blank before position 74 at index 69. The first 69
  // letters are stored, and the ten b's are shown on row 4 with the cursor just after them at
  // column 15.
  const std::string typed = std::string(69, 'a') + " " + std::string(10, 'b') + "\r";
  // "xyz" continues the carried text. The first empty line after it only asks again, and the
  // second one ends entry.
  Run(typed + "xyz\r\r\rS");
  const Screen& s = ScreenAfter(typed);
  EXPECT_EQ(RowText(s, 3), "    " + std::string(69, 'a')) << ScreenDump(s);
  EXPECT_TRUE(HasColors(s, 3, 5, 69, 11, 0));
  EXPECT_EQ(RowText(s, 4), "    " + std::string(10, 'b'));
  EXPECT_EQ(s.row, 4);
  EXPECT_EQ(s.column, 15);
  std::vector<std::string> lines = SavedLines();
  EXPECT_EQ(lines[0], std::string(69, 'a'));
  EXPECT_EQ(lines[1], std::string(10, 'b') + "xyz");
  EXPECT_EQ(lines[2], kBlankLine);
}

TEST_F(ReplyFormTest, VeryLongLineIsStoredWithoutFurtherInput) {
  // This is 200 characters. The first cut stores 69 characters and carries 130. Since 130 is over
  // 75, it is cut again without waiting for input. The last 60 characters are shown on row 5, so
  // the cursor waits at column 65.
  const std::string typed = Words(20) + "\r";
  Run(typed + "\r\r\rS");
  const Screen& s = ScreenAfter(typed);
  EXPECT_EQ(RowText(s, 3), "    " + Words(7).substr(0, 69)) << ScreenDump(s);
  EXPECT_EQ(RowText(s, 4), "    " + Words(14).substr(70, 69));
  EXPECT_EQ(TextAt(s, 5, 5, 60), Words(20).substr(140));
  EXPECT_EQ(RowText(s, 6), "");
  EXPECT_EQ(s.row, 5);
  EXPECT_EQ(s.column, 65);
  std::vector<std::string> lines = SavedLines();
  EXPECT_EQ(lines[0], Words(7).substr(0, 69));
  EXPECT_EQ(lines[1], Words(14).substr(70, 69));
  EXPECT_EQ(lines[2], Words(20).substr(140));
}

TEST_F(ReplyFormTest, ExactlySeventyFiveWithABlankCarriesItsTail) {
  Run(std::string(60, 'a') + " " + std::string(14, 'b') + "\r\r\r\rS");
  std::vector<std::string> lines = SavedLines();
  EXPECT_EQ(lines[0], std::string(60, 'a'));
  EXPECT_EQ(lines[1], std::string(14, 'b'));
  EXPECT_EQ(lines[2], kBlankLine);
}

TEST_F(ReplyFormTest, EmptyFirstLineEndsEntryAndMenuReadsSingleKeys) {
  // Lower-case x beeps once as no choice. The lower-case a still aborts because the key is
  // upper-cased, so no file is written.
  Run("\rxa");
  const Screen& s = ScreenAfter("\r");
  EXPECT_EQ(TextAt(s, 20, 26, 29), kMenu) << ScreenDump(s);
  EXPECT_TRUE(HasColors(s, 20, 26, 29, 15, 1));
  EXPECT_EQ(terminal.beeps, 1);  // x is no choice
  EXPECT_FALSE(FileExists("FM2CC.REP"));
}

TEST_F(ReplyFormTest, OneEmptyLineAfterAStoredLineOnlyAsksAgain) {
  Run("first\r\r\rA");
  // After "first" is stored, its empty carry counts as shown. So one Enter leaves the cursor
  // waiting on row 4, and no menu is drawn.
  const Screen& s = ScreenAfter("first\r\r");
  EXPECT_EQ(RowText(s, 20), "") << ScreenDump(s);
  EXPECT_EQ(s.row, 4);
  EXPECT_EQ(s.column, 5);
}

TEST_F(ReplyFormTest, MenuComesAfterTheFifteenthLineAndDropsTheRest) {
  std::string typed;
  for (int k = 1; k <= 14; ++k) typed += "line " + std::to_string(k) + "\r";
  typed += Words(20) + "\r";
  Run(typed + "s");
  EXPECT_EQ(TextAt(ScreenAfter(typed), 20, 26, 29), kMenu) << ScreenDump(ScreenAfter(typed));
  std::vector<std::string> lines = SavedLines();
  EXPECT_EQ(lines[13], "line 14");
  EXPECT_EQ(lines[14], Words(7).substr(0, 69));
}

TEST_F(ReplyFormTest, EditorNumbersTheLinesAndShowsItsMenus) {
  const std::string typed = "one\r\r\rE";
  Run(typed + "D\r" + "0\r" + "E\r" + "1\r" + "one\r" + "two\r" + "A");
  const Screen& s = ScreenAfter(typed);
  for (int k = 1; k <= 15; ++k) {
    EXPECT_EQ(TextAt(s, k + 2, 1, 4), (k < 10 ? " " : "") + std::to_string(k) + "> ");
    EXPECT_TRUE(HasColors(s, k + 2, 1, 2, 12, 0)) << k;
    EXPECT_TRUE(HasColors(s, k + 2, 3, 2, 15, 0)) << k;
  }
  EXPECT_EQ(TextAt(s, 3, 5, 3), "one");
  EXPECT_EQ(TextAt(s, 20, 20, 42), kEditorMenu) << ScreenDump(s);
  EXPECT_TRUE(HasColors(s, 20, 20, 42, 15, 1));

  const Screen& deleting = ScreenAfter(typed + "D\r");
  // The delete prompt is centred, so blanks lead up to it. Its trailing blank does not show in the
  // row text.
  EXPECT_EQ(RowText(deleting, 20), std::string(24, ' ') + "Enter a line number to delete:");
  EXPECT_TRUE(HasColors(deleting, 20, 25, 31, 7, 0));
  EXPECT_EQ(TextAt(ScreenAfter(typed + "D\r0\r"), 20, 20, 42), kEditorMenu);

  const std::string editing = typed + "D\r0\rE\r";
  EXPECT_EQ(TextAt(ScreenAfter(editing), 20, 27, 28), " Enter line number to Edit: ");
  EXPECT_TRUE(HasColors(ScreenAfter(editing), 20, 27, 28, 14, 0));
  const Screen& old_string = ScreenAfter(editing + "1\r");
  EXPECT_EQ(RowText(old_string, 20), " Enter string to CHANGE:") << ScreenDump(old_string);
  EXPECT_TRUE(HasColors(old_string, 20, 1, 25, 15, 1));
  // The prompt for the old text is blanked from row 20 before the prompt for the new text is
  // written on row 21.
  const Screen& new_string = ScreenAfter(editing + "1\rone\r");
  EXPECT_EQ(RowText(new_string, 20), "");
  EXPECT_EQ(RowText(new_string, 21), "       Enter NEW string:") << ScreenDump(new_string);
  EXPECT_TRUE(HasColors(new_string, 21, 1, 25, 15, 1));
  // The change is made and the form is back at its menu.
  const Screen& changed = ScreenAfter(editing + "1\rone\rtwo\r");
  EXPECT_EQ(RowText(changed, 21), "");
  EXPECT_EQ(TextAt(changed, 3, 1, 7), " 1> two");
  EXPECT_EQ(TextAt(changed, 20, 26, 29), kMenu);
}

// Five lines typed, then the editor; the keys after the editor's choice
// end at the Save/Abort/Edit menu with a save.
struct EditCase {
  std::string keys;
  std::vector<std::string> first_lines;
};

TEST_F(ReplyFormTest, EditorChangesAndRefusals) {
  // The main menu reads one key, so E opens the editor without an Enter. The editor's own menu
  // reads a whole line.
  const std::string five = "one\rtwo\rthree\rfour\rfive\r\r\rE";
  const std::string back = "A\rS";  // from the editor menu: back, save
  EditCase cases[] = {
      {"D\r3\rS", {"one", "two", "four", "five", kBlankLine}},
      {"D\r 3\rS", {"one", "two", "four", "five", kBlankLine}},
      {"D\r2.5\rS", {"one", "three", "four", "five", kBlankLine}},
      {"D\r3.5\rS", {"one", "two", "three", "five", kBlankLine}},
      {"D\r16\r" + back, {"one", "two", "three", "four", "five"}},
      {"D\r0\r" + back, {"one", "two", "three", "four", "five"}},
      {"D\rx\r" + back, {"one", "two", "three", "four", "five"}},
      {"E\r3\rhr\rHR\rS", {"one", "two", "tHRee", "four", "five"}},
      {"E\r3\rHR\rhr\r" + back, {"one", "two", "three", "four", "five"}},  // not found
      {"E\r3\r\r" + back, {"one", "two", "three", "four", "five"}},        // empty old
      {"E\r3\rhr\r\r" + back, {"one", "two", "three", "four", "five"}},    // empty new
      {"E\r16\r" + back, {"one", "two", "three", "four", "five"}},
      {"X\rd\r1\rS", {"two", "three", "four", "five", kBlankLine}},
  };
  for (const EditCase& c : cases) {
    // Without the delete, the existing FM2CC.REP would be found and appended to, giving 36 lines.
    // Resetting the generator makes each save under that same name again.
    DeleteFile("FM2CC.REP");
    generator = Generator{};
    Run(five + c.keys);
    std::vector<std::string> lines = SavedLines();
    lines.resize(5);
    EXPECT_EQ(lines, c.first_lines) << c.keys;
    EXPECT_EQ(SavedLines()[14], kBlankLine) << c.keys;
  }
}

TEST_F(ReplyFormTest, ChangeReplacesTheFirstOccurrenceOnly) {
  // "Cat" does not match with its letter case, so that change is refused and the editor asks
  // again. Only the second attempt alters the line.
  Run("the cat sat on the cat\r\r\rE"
      "E\r1\rCat\rdog\r"
      "E\r1\rcat\rdog\rS");
  EXPECT_EQ(SavedLines()[0], "the dog sat on the cat");
}

TEST_F(ReplyFormTest, RedrawAfterAnEditCutsOverlongLines) {
  const std::string typed = std::string(90, 'z') +
                            "\rsecond\r\r\rE"
                            "D\r2\r";
  Run(typed + "S");
  const Screen& s = ScreenAfter(typed);
  EXPECT_EQ(TextAt(s, 3, 5, 75), std::string(75, 'z')) << ScreenDump(s);
  EXPECT_TRUE(HasColors(s, 3, 5, 75, 11, 0));
  EXPECT_EQ(TextAt(s, 4, 5, 75), kBlankLine);
  EXPECT_EQ(SavedLines()[0], std::string(75, 'z'));
  EXPECT_EQ(SavedLines()[1], kBlankLine);
}

TEST_F(ReplyFormTest, CodePageLettersAreSavedAsTyped) {
  // Bytes above 127 typed into the form are neither blanked nor dropped on their way to the file.
  Run("caf\x82 cr\x8A"
      "me \xAD"
      "Qu\x82?\r\r\rS");
  EXPECT_EQ(SavedLines()[0], "caf\x82 cr\x8Ame \xADQu\x82?");
}

TEST_F(ReplyFormTest, AReplyFileThatCannotBeWrittenKeepsTheReply) {
  std::filesystem::create_directory("FM2CC.REP");  // stands in for any write failure
  const std::string typed = "keep me\r\r\rS";
  Run(typed + "S");
  const Screen& s = ScreenAfter(typed);
  // The error text shown on row 22 names the file that could not be written. The typed line and
  // the main menu stay on screen for a second try.
  EXPECT_NE(RowText(s, 22).find("Reply not saved: "), std::string::npos) << ScreenDump(s);
  EXPECT_NE(RowText(s, 22).find("FM2CC.REP"), std::string::npos);
  EXPECT_EQ(TextAt(s, 20, 26, 29), kMenu);
  EXPECT_EQ(TextAt(s, 3, 5, 7), "keep me");
  EXPECT_EQ(terminal.beeps, 1);
  // Saved on the second try, under the next made name.
  std::vector<std::string> lines = SplitLines(ReadWholeFile("FM220.REP"));
  ASSERT_EQ(lines.size(), 18u);
  EXPECT_EQ(lines[3], "keep me");
}

}  // namespace
}  // namespace fm
