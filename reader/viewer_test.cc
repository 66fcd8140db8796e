/*
 * Drives RunViewer end to end from scripted keys, with a FixedClock and a RecordingPrinter, inside
 * a TempDir where each test first writes its packet and any .REP files. Run queues the keys, runs
 * the viewer and expects every key to be consumed, so a viewer that stops early fails. ScreenAfter
 * picks one of the terminal's recorded screens by how many keys had been typed, which lets a test
 * check each page and prompt in turn. The last test uses a HeadlessTerminal over streams instead.
 */
#include "reader/viewer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "common/console/headless_terminal.h"
#include "common/errors.h"
#include "common/files/files.h"
#include "common/testing/screen_text.h"
#include "common/testing/temp_dir.h"
#include "reader/print_ad.h"
#include "reader/test_support.h"

namespace fm {
namespace {

// Asked when the ad has a remainder page; it is 68 characters wide, so it is centred at column 41
// - (68 + 1) / 2 = 7.
const std::string kFirstPrompt =
    " (ENTER) Remainder of Ad  (R)eply   (N)ext Ad   (P)rint Ad   (Q)uit ";
// At 60 characters it is centred at 41 - 61 / 2 = 11.
const std::string kSecondPrompt = " (R)eply   (Q)uit to DOS   (N)ext Ad   (P)rint Ad   (A)gain ";

struct ViewerTest : ::testing::Test {
  TempDir dir;
  PeekingTerminal terminal;
  Console console{terminal};
  FixedClock clock{{1993, 4, 21, 0, 0, 10}};
  RecordingPrinter printer;

  void Run(const std::string& keys) {
    terminal.AddKeys(keys);
    RunViewer(console, clock, printer);
    EXPECT_EQ(terminal.KeysLeft(), 0u);
  }
  // The index is the count of typed keys, so at() throws if the viewer read fewer keys than typed
  // holds.
  const Screen& ScreenAfter(const std::string& typed) { return terminal.screens.at(typed.size()); }
  const Screen& screen() { return console.screen(); }
};

TEST_F(ViewerTest, NoPacketBeepsTwiceAndEnds) {
  WriteFileBytes("ADS.TXT", PacketText({TestAd()}));
  WriteFileBytes("OLD.REP", "");
  Run("");
  // The 16-character text is centred at 41 - 17 / 2 = 33, so 32 blanks come before it.
  EXPECT_EQ(RowText(screen(), 13), std::string(32, ' ') + " No ADS to Read")
      << ScreenDump(screen());
  EXPECT_TRUE(HasColors(screen(), 13, 33, 16, 15, 4));
  EXPECT_EQ(terminal.beeps, 2);
  // ADS.TXT is not taken as a packet, so the run ends before the .REP question and both files are
  // kept.
  EXPECT_EQ(FindFiles("*.*"), (std::vector<std::string>{"ADS.TXT", "OLD.REP"}));
}

TEST_F(ViewerTest, ReplyFileQuestion) {
  WriteFileBytes("ADS", PacketText({TestAd()}));
  struct Case {
    std::string answer;
    bool deleted;
  } cases[] = {{"d", true}, {"D", true}, {"DEL", false}, {"", false}};
  for (const Case& c : cases) {
    // The lower-case name is rewritten each round, and it counts as a .REP file too.
    WriteFileBytes("old.rep", "MSG+++++\r\n");
    WriteFileBytes("FM2CC.REP", "");
    WriteFileBytes("KEEP.TXT", "");
    // Cleared each round, so front() below is the question screen from the last case.
    terminal.screens.clear();
    Run(c.answer + "\rQ\r");
    EXPECT_EQ(FindFiles("*.REP").empty(), c.deleted) << c.answer;
    EXPECT_TRUE(FileExists("KEEP.TXT"));
  }
  const Screen& s = terminal.screens.front();
  const char* lines[4] = {" You have a .REP file in the current directory. If you have already  ",
                          " uploaded it to the Swapmarket Ads Door, then signal us to delete it ",
                          " for you. If you do not delete it, any messages you enter will be    ",
                          " appended to the file.                                               "};
  for (int row = 10; row <= 13; ++row) {
    // Each 69-character line is centred at 41 - 70 / 2 = 6, in the colours of kReplyFileText.
    EXPECT_EQ(TextAt(s, row, 6, 69), lines[row - 10]) << ScreenDump(s);
    EXPECT_TRUE(HasColors(s, row, 6, 69, 15, 1));
  }
  EXPECT_EQ(TextAt(s, 16, 12, 57), " (D)elete .REP file     (ENTER) to leave it and continue ");
  EXPECT_TRUE(HasColors(s, 16, 12, 57, 0, 7));
}

TEST_F(ViewerTest, EmptyPacketIsAllProcessedAtOnce) {
  // An empty packet makes AtEnd true at once, so the end screen comes with no ad and no beep.
  WriteFileBytes("ads0421", "");
  Run("");
  EXPECT_EQ(TextAt(screen(), 12, 21, 40), " All Swapmarket Ads Have Been Processed ");
  EXPECT_TRUE(HasColors(screen(), 12, 21, 40, 15, 4));
  EXPECT_EQ(screen().fg, 7);
  EXPECT_EQ(screen().bg, 0);
  EXPECT_EQ(terminal.beeps, 0);
}

TEST_F(ViewerTest, NextAdThenAllProcessed) {
  WriteFileBytes("ADS", PacketText({TestAd("first"), TestAd("second")}, "\n"));
  // N moves on, and ENTER at the second prompt falls to the default case, which also moves on,
  // here to the end screen.
  Run("N\r\r");
  EXPECT_EQ(TextAt(ScreenAfter(""), 9, 15, 5), "first");
  EXPECT_EQ(TextAt(ScreenAfter(""), 25, 11, 60), kSecondPrompt);
  EXPECT_EQ(TextAt(ScreenAfter("N\r"), 9, 15, 6), "second");
  EXPECT_EQ(RowText(screen(), 12),
            std::string(20, ' ') + " All Swapmarket Ads Have Been Processed");
}

TEST_F(ViewerTest, ShortLastBlockShowsTheBadPacketScreenAfterTheGoodAds) {
  // The trailing CRLF starts a block that ReadAdBlock rejects once the good ad has been left with
  // n.
  WriteFileBytes("ADS", PacketText({TestAd()}) + "\r\n");
  Run("n\r");
  EXPECT_EQ(TextAt(screen(), 12, 8, 66),
            " Bad Packet of Ads -- Ensure that you have defined the right file ")
      << ScreenDump(screen());
  EXPECT_TRUE(HasColors(screen(), 12, 8, 66, 14, 4));
  EXPECT_EQ(RowText(screen(), 1), "");
}

// Two ads, then gigabytes of zero bytes (a sparse file): the reader takes
// the packet ad by ad, so the ads are shown and memory never runs out.
TEST_F(ViewerTest, PacketOfGigabytesIsReadAdByAd) {
  WriteFileBytes("ADS", PacketText({TestAd("first"), TestAd("second")}));
  // Zero bytes up to 6 GiB; Q on the second ad returns before any further ReadAdBlock.
  ASSERT_EQ(truncate("ADS", int64_t{6} << 30), 0);
  Run("N\rQ\r");
  EXPECT_EQ(TextAt(ScreenAfter(""), 9, 15, 5), "first");
  EXPECT_EQ(TextAt(ScreenAfter("N\r"), 9, 15, 6), "second");
}

TEST_F(ViewerTest, UnlistedAnswerAtTheFirstPromptAsksTheSecond) {
  WriteFileBytes("ADS", PacketText({TestAd("first", true), TestAd("second")}));
  // x is not a choice at the first prompt, so the second prompt follows over the unchanged first
  // page; ENTER there moves to the second ad, and Q quits.
  Run("x\r\rQ\r");
  const Screen& first = ScreenAfter("");
  EXPECT_EQ(TextAt(first, 25, 7, 68), kFirstPrompt) << ScreenDump(first);
  const Screen& second = ScreenAfter("x\r");
  EXPECT_EQ(TextAt(second, 25, 11, 60), kSecondPrompt) << ScreenDump(second);
  EXPECT_EQ(TextAt(second, 9, 15, 5), "first");  // still the first page
  EXPECT_EQ(TextAt(ScreenAfter("x\r\r"), 9, 15, 6), "second");
  // Quitting clears all 25 rows.
  EXPECT_EQ(ScreenDump(screen()), std::string(25, '\n'));  // quit clears
}

TEST_F(ViewerTest, EnterShowsTheRemainderAndAgainRedrawsTheFirstPage) {
  WriteFileBytes("ADS", PacketText({TestAd("first", true)}));
  // ENTER at the first prompt draws the continuation page, a lower-case a at the second prompt
  // redraws the first page, and q quits.
  Run("\ra\rq\r");
  const Screen& remainder = ScreenAfter("\r");
  EXPECT_EQ(TextAt(remainder, 2, 60, 19), " Message Continued ") << ScreenDump(remainder);
  EXPECT_EQ(RowText(remainder, 4), "Text line eleven.");
  EXPECT_EQ(TextAt(remainder, 25, 11, 60), kSecondPrompt);
  const Screen& again = ScreenAfter("\ra\r");
  EXPECT_EQ(RowText(again, 13), "Red frame, 21 gears, hardly used.") << ScreenDump(again);
  EXPECT_EQ(TextAt(again, 25, 7, 68), kFirstPrompt);
}

TEST_F(ViewerTest, PrintSendsTheAdAndGoesOnToTheNext) {
  WriteFileBytes("ADS", PacketText({TestAd("first", true), TestAd("second"), TestAd("third")}));
  Run("P\rp\rq\r");
  ASSERT_EQ(printer.jobs.size(), 2u);
  // The first ad has a remainder page, so it is printed with remainder true; the second ad is not.
  EXPECT_EQ(printer.jobs[0], PrintedAd(TestAd("first", true), true));
  EXPECT_EQ(printer.jobs[1], PrintedAd(TestAd("second"), false));
  EXPECT_EQ(TextAt(ScreenAfter("P\r"), 9, 15, 6), "second");
  EXPECT_EQ(TextAt(ScreenAfter("P\rp\r"), 9, 15, 5), "third");
}

TEST_F(ViewerTest, AFailingPrinterIsANoticeBesideTheNextAd) {
  struct BrokenPrinter : Printer {
    void Print(std::string_view) override {
      throw FatalError("print to /dev/lp0: Input/output error");
    }
  } broken;
  WriteFileBytes("ADS", PacketText({TestAd("first"), TestAd("second"), TestAd("third")}));
  // A reply is saved on the first ad, then P is pressed on the second ad and on the third, with A
  // between; S is a single key with no ENTER after it.
  terminal.AddKeys(
      "R\rhello\r\r\rS"
      "P\r"
      "A\r"
      "P\r");
  RunViewer(console, clock, broken);
  EXPECT_EQ(terminal.KeysLeft(), 0u);
  EXPECT_EQ(SplitLines(ReadWholeFile("FM2CC.REP")).size(), 18u);

  const std::string notice = " Not printed: print to /dev/lp0: Input/output error ";
  // Same centring as the banners: the 52-character notice starts at 41 - 53 / 2 = 15.
  const int column = 41 - (static_cast<int>(notice.size()) + 1) / 2;
  // The reply to the first ad, then P on the second: the third ad comes
  // with the notice.
  const Screen& third = ScreenAfter("R\rhello\r\r\rSP\r");
  EXPECT_EQ(TextAt(third, 9, 15, 5), "third") << ScreenDump(third);
  EXPECT_EQ(TextAt(third, 23, column, static_cast<int>(notice.size())), notice);
  EXPECT_TRUE(HasColors(third, 23, column, static_cast<int>(notice.size()), 15, 4));
  // Shown once: the same ad drawn again has no notice.
  const Screen& again = ScreenAfter("R\rhello\r\r\rSP\rA\r");
  EXPECT_EQ(TextAt(again, 9, 15, 5), "third") << ScreenDump(again);
  // ShowNotice empties the notice once it has drawn it, so the redraw after A leaves row 23 blank.
  EXPECT_EQ(RowText(again, 23), "");
  // P on the last ad: the notice stands on the end screen.
  EXPECT_EQ(TextAt(screen(), 12, 21, 40), " All Swapmarket Ads Have Been Processed ");
  // The last P sets the notice again, and the end screen shows it because AtEnd now holds.
  EXPECT_EQ(TextAt(screen(), 23, column, static_cast<int>(notice.size())), notice);
}

TEST_F(ViewerTest, TwoRepliesInOneRunShareOneFile) {
  WriteFileBytes("ADS", PacketText({TestAd("first"), TestAd("second", true), TestAd("third")}));
  // The middle line takes the remainder with ENTER, starts a reply with r and aborts it with A, so
  // only the first and third ads' replies are written.
  Run("R\rIs it red?\r\r\rS"
      "\rr\r\rA"
      "R\rStill there?\r\r\rs");
  EXPECT_EQ(FindFiles("*.REP"), std::vector<std::string>{"FM2CC.REP"});
  std::vector<std::string> lines = SplitLines(ReadWholeFile("FM2CC.REP"));
  ASSERT_EQ(lines.size(), 36u);
  EXPECT_EQ(lines[0], "MSG+++++");
  EXPECT_EQ(lines[1], "John Smith");
  EXPECT_EQ(lines[2], "first");
  EXPECT_EQ(lines[3], "Is it red?");
  EXPECT_EQ(lines[18], "MSG+++++");
  EXPECT_EQ(lines[20], "third");
  EXPECT_EQ(lines[21], "Still there?");
  EXPECT_TRUE(ReadWholeFile("FM2CC.REP").ends_with(std::string(75, ' ') + "\r\n"));
}

// Headless, the one-key answer of the Save/Abort/Edit menu takes its line
// whole, so the next ad's prompt waits for an answer of its own.
TEST(ViewerHeadlessTest, OneKeyAnswerTakesItsWholeLine) {
  TempDir dir;
  WriteFileBytes("ADS", PacketText({TestAd("one"), TestAd("two")}));
  // Each answer is on its own line; the S line must be used up whole, or its newline would answer
  // the second ad's prompt.
  std::istringstream in("r\nhello\n\n\nS\nq\n");
  std::ostringstream out;
  HeadlessTerminal terminal(in, out);
  Console console(terminal);
  FixedClock clock{{1993, 4, 21, 0, 0, 10}};
  RecordingPrinter printer;
  RunViewer(console, clock, printer);

  EXPECT_EQ(SplitLines(ReadWholeFile("FM2CC.REP")).at(3), "hello");
  EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
  // The second ad was shown and its prompt asked once, answered by q.
  const std::string output = out.str();
  std::vector<std::string> second_ad;
  // Splits the output at each kScreenSeparator; text after the last separator is not counted.
  for (size_t start = 0, end; (end = output.find(kScreenSeparator, start)) != std::string::npos;
       start = end + kScreenSeparator.size()) {
    const std::string screen = output.substr(start, end - start);
    if (screen.find("Item        : two") != std::string::npos) second_ad.push_back(screen);
  }
  ASSERT_EQ(second_ad.size(), 1u) << output;
  // The prompt is searched for without its last character, its trailing blank.
  EXPECT_NE(second_ad[0].find(kSecondPrompt.substr(0, kSecondPrompt.size() - 1)), std::string::npos)
      << second_ad[0];
}

}  // namespace
}  // namespace fm
