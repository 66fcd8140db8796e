/*
 * Checks Console and its free helpers against a scripted terminal. Each test moves the cursor,
 * sets colours, writes text or queues keys, then inspects the Screen's cells, its cursor and the
 * counters the terminal keeps. Rows and columns count from 1. RowText returns a row without its
 * trailing blanks, so an empty row reads as "".
 */
#include "common/console/console.h"

#include <gtest/gtest.h>

#include "common/testing/screen_text.h"

namespace fm {
namespace {

// Each test gets a fresh terminal and a console drawing through it. The console is declared after
// the terminal so that the reference it holds is built first.
struct ConsoleTest : ::testing::Test {
  ScriptedTerminal terminal;
  Console console{terminal};
  const Screen& screen() { return console.screen(); }
  // Returns the cursor as a (row, column) pair so that one EXPECT_EQ against make_pair checks
  // both.
  std::pair<int, int> Cursor() { return {screen().row, screen().column}; }
};

// Answers are compared in upper case: only a to z change, so a code page
// 437 letter typed in an answer (0x82, small e acute) stays as it is.
TEST(UpperCaseTest, ChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(UpperCase(std::string("fleamart.cfg /event")), "FLEAMART.CFG /EVENT");
  EXPECT_EQ(UpperCase(std::string("caf\x82 {z}")), "CAF\x82 {Z}");
  EXPECT_EQ(UpperCase('w'), 'W');
  // A byte above 127 passes through unchanged, since UpperCase maps only a to z.
  EXPECT_EQ(UpperCase('\xA4'), '\xA4');
}

TEST_F(ConsoleTest, StartsBlankInLightGreyOnBlack) {
  EXPECT_EQ(Cursor(), std::make_pair(1, 1));
  // The startup colours are 7 on 0, checked over the whole top row and the whole bottom row.
  EXPECT_TRUE(HasColors(screen(), 1, 1, 80, 7, 0));
  EXPECT_TRUE(HasColors(screen(), 25, 1, 80, 7, 0));
  EXPECT_EQ(RowText(screen(), 13), "");
}

TEST_F(ConsoleTest, ClearScreenUsesCurrentColoursAndHomesCursor) {
  console.MoveCursor(10, 10);
  console.Write("old");
  console.SetColor(14, 1);
  console.ClearScreen();
  EXPECT_EQ(Cursor(), std::make_pair(1, 1));
  // Every row must be blank and take the colours current at the clear, 14 on 1, not only the row
  // that held "old".
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(RowText(screen(), row), "");
    EXPECT_TRUE(HasColors(screen(), row, 1, 80, 14, 1));
  }
}

TEST_F(ConsoleTest, WriteUsesCurrentColoursAndWrapsAfterColumn80) {
  console.SetColor(15, 4);
  console.MoveCursor(3, 79);
  // From column 79, 'a' lands at 79 and 'b' at 80. 'c' wraps to row 4, column 1, which leaves the
  // cursor at (4, 2). The cell after it keeps the startup 7 on 0.
  console.Write("abc");
  EXPECT_EQ(TextAt(screen(), 3, 79, 2), "ab");
  EXPECT_EQ(TextAt(screen(), 4, 1, 1), "c");
  EXPECT_TRUE(HasColors(screen(), 3, 79, 2, 15, 4));
  EXPECT_TRUE(HasColors(screen(), 4, 1, 1, 15, 4));
  EXPECT_TRUE(HasColors(screen(), 4, 2, 1, 7, 0));
  EXPECT_EQ(Cursor(), std::make_pair(4, 2));
}

TEST_F(ConsoleTest, WriteLineEndsAtColumn1OfNextRowColourKept) {
  console.SetColor(11, 0);
  console.MoveCursor(5, 20);
  // WriteLine goes to column 1 of the next row from any column. With no text it still advances one
  // row, and the colour set before it stays current.
  console.WriteLine("x");
  EXPECT_EQ(Cursor(), std::make_pair(6, 1));
  console.WriteLine();
  EXPECT_EQ(Cursor(), std::make_pair(7, 1));
  console.Write("y");
  EXPECT_TRUE(HasColors(screen(), 7, 1, 1, 11, 0));
}

// The screen does not scroll: the row after row 25 is row 25 again.
TEST_F(ConsoleTest, RowAfterLastRowIsLastRowAgain) {
  console.MoveCursor(25, 79);
  console.Write("abc");
  EXPECT_EQ(TextAt(screen(), 25, 79, 2), "ab");
  // The wrapped 'c' overwrites row 25, column 1, and row 24 stays empty, so nothing scrolled up.
  EXPECT_EQ(TextAt(screen(), 25, 1, 1), "c");
  EXPECT_EQ(RowText(screen(), 24), "");
  EXPECT_EQ(Cursor(), std::make_pair(25, 2));
  // A line end on row 25 stays on row 25.
  console.WriteLine("d");
  EXPECT_EQ(Cursor(), std::make_pair(25, 1));
}

TEST_F(ConsoleTest, MoveCursorStaysOnScreenAndColoursAreMasked) {
  // Row 0 is raised to 1 and column 200 lowered to 80. Row 99 and column -3 become 25 and 1.
  console.MoveCursor(0, 200);
  EXPECT_EQ(Cursor(), std::make_pair(1, 80));
  console.MoveCursor(99, -3);
  EXPECT_EQ(Cursor(), std::make_pair(25, 1));
  // 31 mod 16 gives 15 and 9 mod 8 gives 1.
  console.SetColor(31, 9);
  EXPECT_EQ(screen().fg, 15);
  EXPECT_EQ(screen().bg, 1);
}

TEST_F(ConsoleTest, ReadLineEchoesInCurrentColoursAndBackspaceErases) {
  // After "abc", two backspaces erase c and b, and d is then typed, so the line is "ad".
  terminal.AddKeys("abc\b\bd\n");
  console.MoveCursor(22, 1);
  console.SetColor(13, 0);
  console.Write(" Your Choice: ");
  console.SetColor(15, 0);
  EXPECT_EQ(console.ReadLine(), "ad");
  EXPECT_EQ(RowText(screen(), 22), " Your Choice: ad");
  // The 14-character prompt keeps 13 on 0, while the echo at columns 15-16 takes 15 on 0.
  EXPECT_TRUE(HasColors(screen(), 22, 1, 14, 13, 0));
  EXPECT_TRUE(HasColors(screen(), 22, 15, 2, 15, 0));
  // The erased cell is a blank in the current colours.
  EXPECT_TRUE(HasColors(screen(), 22, 17, 1, 15, 0));
  // Enter leaves the cursor at column 1 of the next row, and answers_awaited counts this one
  // ReadLine.
  EXPECT_EQ(Cursor(), std::make_pair(23, 1));
  EXPECT_EQ(terminal.answers_awaited, 1);
}

TEST_F(ConsoleTest, ReadLineWritesPromptAndReturnsTypedText) {
  // Both \n and \r end a line. The script is an empty line, then "yes", then "x" with three
  // backspaces, one more than there are characters.
  terminal.AddKeys("\nyes\rx\b\b\b\n");
  EXPECT_EQ(console.ReadLine("Go? "), "");
  // The prompt's trailing blank is trimmed by RowText, so only "Go?" shows.
  EXPECT_EQ(RowText(screen(), 1), "Go?");
  EXPECT_EQ(console.ReadLine("Again? "), "yes");
  EXPECT_EQ(RowText(screen(), 2), "Again? yes");
  // Backspace on an empty line leaves the prompt alone.
  EXPECT_EQ(console.ReadLine("> "), "");
  EXPECT_EQ(RowText(screen(), 3), ">");
  EXPECT_EQ(terminal.answers_awaited, 3);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
}

TEST_F(ConsoleTest, BackspaceAfterEchoWrappedErasesOnThePreviousRow) {
  // The echo of xyz from column 79 wraps z onto row 5. The first backspace erases z there, and the
  // second crosses back to erase y at row 4, column 80.
  terminal.AddKeys("xyz\b\b\n");
  console.MoveCursor(4, 79);
  EXPECT_EQ(console.ReadLine(), "x");
  EXPECT_EQ(TextAt(screen(), 4, 79, 2), "x ");
  EXPECT_EQ(RowText(screen(), 5), "");
  // Enter after the erase at (4, 80) moves the cursor to the start of the next row, (5, 1).
  EXPECT_EQ(Cursor(), std::make_pair(5, 1));
}

TEST_F(ConsoleTest, ReadLineIgnoresControlKeysAndBeepsPastMaximum) {
  terminal.AddKeys(
      "\x1b"
      "a\t" +
      std::string(Console::kMaxLineLength + 2, 'b') + "\n");
  // Esc and Tab are dropped without a beep. Of the 257 b's offered, 254 fit after "a" in the 255
  // limit, and each of the 3 extra beeps.
  std::string line = console.ReadLine();
  EXPECT_EQ(line, "a" + std::string(Console::kMaxLineLength - 1, 'b'));
  EXPECT_EQ(terminal.beeps, 3);
}

TEST_F(ConsoleTest, ReadLineKeepsCodePage437Bytes) {
  terminal.AddKeys("\x82\xfe\n");
  // Bytes above 127 are kept as typed and echoed unchanged.
  EXPECT_EQ(console.ReadLine(), "\x82\xfe");
  EXPECT_EQ(TextAt(screen(), 1, 1, 2), "\x82\xfe");
}

TEST_F(ConsoleTest, ReadKeyDoesNotEchoAndEndOfScriptThrows) {
  terminal.AddKeys("q");
  console.MoveCursor(7, 7);
  // ReadKey neither echoes nor moves the cursor. Once the script is empty it throws InputEnded,
  // and ReadLine throws too when the keys run out before Enter.
  EXPECT_EQ(console.ReadKey(), 'q');
  EXPECT_EQ(RowText(screen(), 7), "");
  EXPECT_EQ(Cursor(), std::make_pair(7, 7));
  EXPECT_THROW(console.ReadKey(), InputEnded);
  terminal.AddKeys("ab");
  EXPECT_THROW(console.ReadLine(), InputEnded);
}

TEST_F(ConsoleTest, PauseAndBeepReachTheTerminal) {
  // Pause and Beep go straight to the terminal, which records the 3 seconds and the single beep.
  console.Pause(3);
  console.Beep();
  EXPECT_EQ(terminal.waited_seconds, 3);
  EXPECT_EQ(terminal.beeps, 1);
}

TEST_F(ConsoleTest, CenterTextColumns) {
  struct Case {
    int length;
    int column;
  };
  // The expected column is 41 - (length + 1) / 2 with integer division. Length 24 gives 41 - 12 =
  // 29, 35 gives 41 - 18 = 23, and 80 gives 41 - 40 = 1.
  for (Case c : {Case{1, 40}, {2, 40}, {24, 29}, {35, 23}, {48, 17}, {79, 1}, {80, 1}}) {
    SCOPED_TRACE(c.length);
    // Clearing in 7 on 0 before each case removes the previous case's x's and colours.
    console.SetColor(7, 0);
    console.ClearScreen();
    console.SetColor(15, 1);
    CenterText(console, 12, std::string(c.length, 'x'));
    std::string row = RowText(screen(), 12);
    // find returns a 0-based index, so adding 1 gives the column. The row's size ends at the last
    // x because trailing blanks are trimmed.
    EXPECT_EQ(row.find('x') + 1, static_cast<size_t>(c.column));
    EXPECT_EQ(row.size(), static_cast<size_t>(c.column + c.length - 1));
    EXPECT_TRUE(HasColors(screen(), 12, c.column, c.length, 15, 1));
  }
}

TEST_F(ConsoleTest, CenterTextOfSearchingNotice) {
  console.SetColor(15, 4);
  CenterText(console, 12, " Searching Database.... ");
  // The 24-character notice starts at column 29 and ends at 52, so column 53 keeps the startup
  // colours.
  EXPECT_EQ(TextAt(screen(), 12, 29, 24), " Searching Database.... ");
  EXPECT_TRUE(HasColors(screen(), 12, 29, 24, 15, 4));
  EXPECT_TRUE(HasColors(screen(), 12, 53, 1, 7, 0));
  // No line end: the cursor stays after the text.
  EXPECT_EQ(Cursor(), std::make_pair(12, 53));
}

TEST_F(ConsoleTest, CenterTextCutsOverlongTextToTheRow) {
  // 82 characters are cut to 80 at column 1, and nothing spills onto row 4.
  CenterText(console, 3, std::string(80, 'a') + "bc");
  EXPECT_EQ(RowText(screen(), 3), std::string(80, 'a'));
  EXPECT_EQ(RowText(screen(), 4), "");
}

TEST_F(ConsoleTest, ClearInputRowsMakesGreyBarsAndLeavesBlackOnGrey) {
  console.SetColor(14, 1);
  console.MoveCursor(23, 1);
  console.Write("an earlier prompt");
  ClearInputRows(console);
  for (int row : {23, 24}) {
    EXPECT_EQ(RowText(screen(), row), "");
    EXPECT_TRUE(HasColors(screen(), row, 1, 80, 0, 7));
  }
  // Rows 22 and 25 keep 7 on 0. A later write at row 23 takes 0 on 7, the colours ClearInputRows
  // leaves current.
  EXPECT_TRUE(HasColors(screen(), 22, 1, 80, 7, 0));
  EXPECT_TRUE(HasColors(screen(), 25, 1, 80, 7, 0));
  console.MoveCursor(23, 5);
  console.Write("z");
  EXPECT_TRUE(HasColors(screen(), 23, 5, 1, 0, 7));
}

TEST_F(ConsoleTest, BlankSpanBlanksWidthInCurrentColoursThenLineEnd) {
  console.MoveCursor(3, 1);
  console.Write(std::string(80, 'x'));
  console.SetColor(7, 1);
  BlankSpan(console, 3, 5, 10);
  // The 10 blanks from column 5 cover columns 5-14 in 7 on 1. Column 15 keeps its x in the startup
  // colours, and the line end moves the cursor to (4, 1).
  EXPECT_EQ(RowText(screen(), 3), "xxxx" + std::string(10, ' ') + std::string(66, 'x'));
  EXPECT_TRUE(HasColors(screen(), 3, 5, 10, 7, 1));
  EXPECT_TRUE(HasColors(screen(), 3, 15, 1, 7, 0));
  EXPECT_EQ(Cursor(), std::make_pair(4, 1));
}

TEST_F(ConsoleTest, ShowNumberWritesBlankDigitsBlank) {
  console.MoveCursor(10, 30);
  console.Write("#########");
  console.MoveCursor(10, 30);
  ShowNumber(console, 12);
  ShowNumber(console, -7);
  // Nine # mark the span. " 12 " takes four cells and "-7 " three, leaving two #. A non-negative
  // number gets a leading blank where a negative one has its minus sign.
  EXPECT_EQ(TextAt(screen(), 10, 30, 9), " 12 -7 ##");
}

}  // namespace
}  // namespace fm
