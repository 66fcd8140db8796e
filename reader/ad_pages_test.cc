/*
 * Checks both ad pages and both prompts on a Console over a ScriptedTerminal: where each field,
 * rule and text line lands and in which colours, that overlong fields and text lines stay inside
 * their width and row, and how typed answers map to AdChoice. The fixture keeps one terminal for
 * the whole test, so keys queued with AddKeys are used up by successive Ask calls in order.
 */
#include "reader/ad_pages.h"

#include <gtest/gtest.h>

#include "common/testing/screen_text.h"
#include "reader/test_support.h"

namespace fm {
namespace {

// The expected texts are literals, so a change to the constants in ad_pages.cc shows up here.
const std::string kTitle =
    " HALCYON DOOR SOFTWARE's   Swapmarket Ads Offline Reader     v3.0   04/21/93 ";
const std::string kFirstPrompt =
    " (ENTER) Remainder of Ad  (R)eply   (N)ext Ad   (P)rint Ad   (Q)uit ";
const std::string kSecondPrompt = " (R)eply   (Q)uit to DOS   (N)ext Ad   (P)rint Ad   (A)gain ";

struct AdPagesTest : ::testing::Test {
  ScriptedTerminal terminal;
  Console console{terminal};
  const Screen& screen() { return console.screen(); }
};

TEST_F(AdPagesTest, FirstPageShowsFieldsRuleAndTenTextLines) {
  AdBlock ad = TestAd();
  // "door label 2: " fills the 14-character label column, so the value is "Bicycles   " with its
  // three trailing blanks.
  ad.lines[1] = "door label 2: Bicycles   ";  // trailing blanks are shown
  DrawFirstPage(console, ad);
  const Screen& s = screen();
  // Centring 77 characters in 80 columns starts the title at column 2.
  EXPECT_EQ(TextAt(s, 1, 2, 77), kTitle) << ScreenDump(s);
  EXPECT_TRUE(HasColors(s, 1, 2, 77, 15, 1));
  const char* labels[8] = {"Message     : ", "Category    : ", "Ad Origin   : ", "Caller Name : ",
                           "Date        : ", "Item        : ", "Item Cost   : ", "Contact Info: "};
  const char* values[8] = {"Ad number 17", "Bicycles   ",   "The Hub BBS", "John Smith",
                           "04-21-1993",   "Mountain bike", "$25",         "Call 555-1234"};
  for (int n = 1; n <= 8; ++n) {
    // Fields 1 to 8 are drawn on rows 4 to 11, as in DrawFirstPage's line + 3.
    const int row = n + 3;
    // Only the value's own columns are compared; the rest of the row is checked in
    // EachFieldKeepsToItsWidthOnItsRow.
    const int length = static_cast<int>(std::string(values[n - 1]).size());
    EXPECT_EQ(TextAt(s, row, 1, 14), labels[n - 1]);
    EXPECT_TRUE(HasColors(s, row, 1, 14, 13, 0)) << row;
    EXPECT_EQ(TextAt(s, row, 15, length), values[n - 1]);
    EXPECT_TRUE(HasColors(s, row, 15, length, 14, 0)) << row;
  }
  // The rule is kScreenColumns - 1 = 79 underscores, so column 80 stays blank.
  EXPECT_EQ(TextAt(s, 12, 1, 80), std::string(79, '_') + " ");
  EXPECT_TRUE(HasColors(s, 12, 1, 79, 10, 0));
  EXPECT_EQ(RowText(s, 13), "Red frame, 21 gears, hardly used.");
  EXPECT_TRUE(HasColors(s, 13, 1, 75, 11, 0));
  EXPECT_EQ(RowText(s, 22), "Text line ten.");
  EXPECT_EQ(RowText(s, 23), "");
  EXPECT_EQ(RowText(s, 3), "");
}

TEST_F(AdPagesTest, ContinuationPageShowsItemCallerAndTwentyLines) {
  AdBlock ad = TestAd("Mountain bike", true);
  DrawContinuationPage(console, ad);
  const Screen& s = screen();
  EXPECT_EQ(RowText(s, 1), "Item        : Mountain bike");
  EXPECT_TRUE(HasColors(s, 1, 1, 14, 13, 0));
  // 13 columns is the length of "Mountain bike".
  EXPECT_TRUE(HasColors(s, 1, 15, 13, 14, 0));
  EXPECT_EQ(TextAt(s, 2, 1, 24), "Caller Name : John Smith");
  EXPECT_TRUE(HasColors(s, 2, 1, 14, 13, 0));
  EXPECT_TRUE(HasColors(s, 2, 15, 10, 14, 0));
  EXPECT_EQ(TextAt(s, 2, 60, 19), " Message Continued ");
  EXPECT_TRUE(HasColors(s, 2, 60, 19, 15, 5));
  EXPECT_EQ(RowText(s, 3), "");
  EXPECT_EQ(RowText(s, 4), "Text line eleven.");
  EXPECT_TRUE(HasColors(s, 4, 1, 75, 11, 0));
  EXPECT_EQ(RowText(s, 23), "Text line thirty.");
  EXPECT_EQ(RowText(s, 24), "");
}

// 300 bytes of a packet line, with bytes that would act on a terminal or
// end a line early.
std::string HostileText(char fill) {
  // The constructor with an explicit length of 3 is needed because a plain C string would end at
  // the embedded NUL.
  std::string text = "\x1b[2J\r";
  text += std::string("\0\x7f\x0c", 3);
  // Always 300 bytes, longer than every field width and than the 75 columns of a text line.
  return text + std::string(300 - text.size(), fill);
}

// A field as long as a packet line changes its own row only, and shows the
// width of its field there; every other row is as for a plain ad.
TEST_F(AdPagesTest, EachFieldKeepsToItsWidthOnItsRow) {
  DrawFirstPage(console, TestAd());
  // A copy of the screen, not a reference, because each case redraws it.
  const Screen plain = screen();
  struct Case {
    int line, width;
  } cases[] = {{1, 66}, {2, 66}, {3, 35}, {4, 25}, {5, 10}, {6, 30}, {7, 25}, {8, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    AdBlock ad = TestAd();
    const std::string value = HostileText('F');
    // The 14-character label column is dropped by FieldValue, so the whole 300-byte value is left
    // to cut.
    ad.lines[c.line - 1] = "door label  : " + value;
    DrawFirstPage(console, ad);
    const Screen& s = screen();
    const int row = c.line + 3;
    // Label, value cut to width, then blanks: 14 + width + (66 - width) = 80. For the date, 10
    // bytes are followed by 56 blanks.
    EXPECT_EQ(s.RowBytes(row), std::string(kFieldLabels[c.line - 1]) + value.substr(0, c.width) +
                                   std::string(66 - c.width, ' '))
        << ScreenDump(s);
    for (int other = 1; other <= kScreenRows; ++other) {
      if (other == row) continue;
      EXPECT_EQ(s.RowBytes(other), plain.RowBytes(other)) << "row " << other;
    }
  }
}

// Text lines longer than 75 never reach the rows below them, where the
// prompt bar stands.
TEST_F(AdPagesTest, LongTextLinesKeepToTheirRows) {
  AdBlock ad = TestAd("Mountain bike", true);
  ad.lines[18] = HostileText('T');  // the last line of the first page
  ad.lines[38] = HostileText('U');  // the last of the continuation page
  // 75 bytes of the line plus 5 blanks make up the 80-column row.
  const std::string line19 = HostileText('T').substr(0, 75) + "     ";
  const std::string line39 = HostileText('U').substr(0, 75) + "     ";
  // Two Enters: at the first prompt an empty answer gives kRemainder, at the second it gives
  // kNext.
  terminal.AddKeys("\r\r");
  DrawFirstPage(console, ad);
  EXPECT_EQ(screen().RowBytes(22), line19);
  EXPECT_EQ(AskFirstPrompt(console), AdChoice::kRemainder);
  for (int row : {23, 24}) EXPECT_EQ(RowText(screen(), row), "") << ScreenDump(screen());
  // The 68-character prompt is centred as 6 + 68 + 6 = 80; the 60-character second prompt as 10 +
  // 60 + 10.
  EXPECT_EQ(screen().RowBytes(25), std::string(6, ' ') + kFirstPrompt + std::string(6, ' '));

  DrawContinuationPage(console, ad);
  EXPECT_EQ(screen().RowBytes(23), line39);
  EXPECT_EQ(AskSecondPrompt(console), AdChoice::kNext);
  EXPECT_EQ(RowText(screen(), 24), "") << ScreenDump(screen());
  EXPECT_EQ(screen().RowBytes(25), std::string(10, ' ') + kSecondPrompt + std::string(10, ' '));
}

// On the continuation page the item and the caller name stay clear of the
// mark of a continued ad.
TEST_F(AdPagesTest, ContinuationFieldsKeepToTheirWidths) {
  AdBlock ad = TestAd("Mountain bike", true);
  ad.lines[3] = "door label  : " + HostileText('C');
  ad.lines[5] = "door label  : " + HostileText('I');
  DrawContinuationPage(console, ad);
  const Screen& s = screen();
  // 14 + 30 + 36 = 80 columns.
  EXPECT_EQ(s.RowBytes(1),
            "Item        : " + HostileText('I').substr(0, 30) + std::string(36, ' '));
  // 14 + 25 = 39 columns, 20 blanks up to column 59, the 19-column mark from column 60, then 2
  // blanks: 80 in all.
  EXPECT_EQ(s.RowBytes(2), "Caller Name : " + HostileText('C').substr(0, 25) +
                               std::string(20, ' ') + " Message Continued   ");
  EXPECT_EQ(RowText(s, 3), "") << ScreenDump(s);
}

TEST_F(AdPagesTest, PromptsAreCentredOnTheLastRow) {
  terminal.AddKeys("r\r");
  EXPECT_EQ(AskFirstPrompt(console), AdChoice::kReply);
  EXPECT_EQ(TextAt(screen(), 25, 7, 68), kFirstPrompt) << ScreenDump(screen());
  EXPECT_TRUE(HasColors(screen(), 25, 7, 68, 14, 1));
  // After the prompt the colours are back to 7 on 0 for the typed answer.
  EXPECT_EQ(screen().fg, 7);
  EXPECT_EQ(screen().bg, 0);

  console.ClearScreen();
  terminal.AddKeys("q\r");
  EXPECT_EQ(AskSecondPrompt(console), AdChoice::kQuit);
  EXPECT_EQ(TextAt(screen(), 25, 11, 60), kSecondPrompt) << ScreenDump(screen());
  EXPECT_TRUE(HasColors(screen(), 25, 11, 60, 14, 1));
}

// The first prompt knows only exact single letters and the empty answer and sends anything else,
// even "RE" or " R", to kSecondPrompt. The second sends every unknown answer, empty included, to
// kNext.
TEST(AdPromptTest, AnswersOfBothPrompts) {
  struct Case {
    std::string answer;
    AdChoice first, second;
  } cases[] = {
      {"R", AdChoice::kReply, AdChoice::kReply},
      {"Q", AdChoice::kQuit, AdChoice::kQuit},
      {"N", AdChoice::kNext, AdChoice::kNext},
      {"A", AdChoice::kAgain, AdChoice::kAgain},  // unlisted at the first prompt
      {"P", AdChoice::kPrint, AdChoice::kPrint},
      {"", AdChoice::kRemainder, AdChoice::kNext},
      {"X", AdChoice::kSecondPrompt, AdChoice::kNext},
      {"RE", AdChoice::kSecondPrompt, AdChoice::kNext},
      {" R", AdChoice::kSecondPrompt, AdChoice::kNext},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstPromptChoice(c.answer), c.first) << '"' << c.answer << '"';
    EXPECT_EQ(SecondPromptChoice(c.answer), c.second) << '"' << c.answer << '"';
  }
}

// AskAt upper-cases the line, so "a" and "p" match; the three queued answers are used up one per
// call.
TEST_F(AdPagesTest, LowerCaseAnswersCount) {
  terminal.AddKeys("a\rp\r\r");
  EXPECT_EQ(AskFirstPrompt(console), AdChoice::kAgain);
  EXPECT_EQ(AskSecondPrompt(console), AdChoice::kPrint);
  EXPECT_EQ(AskFirstPrompt(console), AdChoice::kRemainder);
}

}  // namespace
}  // namespace fm
