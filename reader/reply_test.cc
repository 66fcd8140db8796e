/*
 * Checks the reply functions without a screen: word wrap, the reading of line numbers, deleting
 * and changing lines, the text of the reply file, the blanking and cutting of fields taken from
 * the packet, and the choice of the reply file name.
 */
#include "reader/reply.h"

#include <gtest/gtest.h>

#include "common/files/files.h"
#include "common/testing/temp_dir.h"
#include "reader/test_support.h"

namespace fm {
namespace {

std::string Words(int count) {  // nine-letter words, each followed by a blank
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(9, static_cast<char>('a' + i)) + " ";
  return text;
}

TEST(WrapWorkTextTest, CutsBeforeTheLastBlankAndCarriesTheRest) {
  struct Case {
    std::string work, line, carry;
  } cases[] = {
      {"short line", "short line", ""},
      {std::string(74, 'x'), std::string(74, 'x'), ""},
      // 80 characters, last blank at 70.
      {std::string(69, 'a') + " " + std::string(10, 'b'), std::string(69, 'a'),
       std::string(10, 'b')},
      // 200 characters: cut once here; the long carry is cut again by the form.
      {Words(20), Words(7).substr(0, 69), Words(20).substr(70)},
      // No blank: kept whole, longer than the line.
      {std::string(90, 'z'), std::string(90, 'z'), ""},
      // Blanks from position 75 on are passed over in a longer text.
      {std::string(74, 'a') + " " + std::string(5, 'b'),
       std::string(74, 'a') + " " + std::string(5, 'b'), ""},
      // Exactly 75 characters: cut at the last blank, the tail carried.
      {std::string(60, 'a') + " " + std::string(14, 'b'), std::string(60, 'a'),
       std::string(14, 'b')},
      {std::string(74, 'a') + " ", std::string(74, 'a'), ""},
      {std::string(75, 'a'), std::string(75, 'a'), ""},
  };
  for (const Case& c : cases) {
    WrappedText wrapped = WrapWorkText(c.work);
    EXPECT_EQ(wrapped.line, c.line) << c.work;
    EXPECT_EQ(wrapped.carry, c.carry) << c.work;
  }
}

TEST(ReplyLineNumberTest, ReadsByTheNumberRules) {
  struct Case {
    std::string answer;
    std::optional<int> line;
  } cases[] = {
      {"3", 3},   {" 3", 3}, {"2.5", 2}, {"3.5", 4}, {"1", 1},   {"15", 15},
      {"16", {}}, {"0", {}}, {"x", {}},  {"", {}},   {"-3", {}}, {"99999", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplyLineNumber(c.answer), c.line) << c.answer;
}

TEST(ReplyEditTest, DeleteMovesLinesUpAndBlanksTheLast) {
  Reply reply = NewReply(TestAd());
  for (int k = 1; k <= 5; ++k) reply.lines[k - 1] = "line " + std::to_string(k);
  reply.lines[14] = "line 15";
  DeleteReplyLine(reply, 3);
  EXPECT_EQ(reply.lines[1], "line 2");
  EXPECT_EQ(reply.lines[2], "line 4");
  EXPECT_EQ(reply.lines[3], "line 5");
  EXPECT_EQ(reply.lines[4], std::string(75, ' '));
  EXPECT_EQ(reply.lines[13], "line 15");
  EXPECT_EQ(reply.lines[14], std::string(75, ' '));
}

TEST(ReplyEditTest, ChangeReplacesTheFirstOccurrenceWithCaseSignificant) {
  Reply reply = NewReply(TestAd());
  reply.lines[0] = "the cat sat on the cat";
  EXPECT_FALSE(ChangeInReplyLine(reply, 1, "Cat", "dog"));
  EXPECT_EQ(reply.lines[0], "the cat sat on the cat");
  EXPECT_TRUE(ChangeInReplyLine(reply, 1, "cat", "dog"));
  EXPECT_EQ(reply.lines[0], "the dog sat on the cat");
  EXPECT_TRUE(ChangeInReplyLine(reply, 1, "the dog", "a longer bird"));
  EXPECT_EQ(reply.lines[0], "a longer bird sat on the cat");
}

TEST(ReplyFileTest, EighteenLinesWithAddresseeSubjectAndFifteenLines) {
  AdBlock ad = TestAd();
  // The label before the colon is dropped, but the trailing blanks of the name are kept in the
  // addressee line.
  ad.lines[3] = "door label 4: John Smith    ";
  Reply reply = NewReply(ad);
  reply.lines[0] = "Is it still for sale?";
  const std::string blank(75, ' ');
  std::string expected = "MSG+++++\r\nJohn Smith    \r\nMountain bike\r\nIs it still for sale?\r\n";
  for (int k = 2; k <= 15; ++k) expected += blank + "\r\n";
  EXPECT_EQ(ReplyFileText(reply), expected);
}

// Whatever the packet holds, a reply stays 18 lines: control bytes of the
// caller name and the item become blanks, and each is cut to its width.
TEST(ReplyFileTest, FieldsFromThePacketAreBlankedAndCut) {
  struct Case {
    std::string caller, item;
    std::string addressee, subject;
  } cases[] = {
      {"John\rMSG+++++", "Bike", "John MSG+++++", "Bike"},
      {"\x1b[2J\x1b]0;x\x07", std::string("a\0b\x7f\tc", 6), " [2J ]0;x ", "a b  c"},
      {std::string(26, 'N'), std::string(300, 'I'), std::string(25, 'N'), std::string(30, 'I')},
      {std::string(24, 'N') + "\r\r", std::string(29, 'I') + "\x1b[1m", std::string(24, 'N') + " ",
       std::string(29, 'I') + " "},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caller + " / " + c.item);
    AdBlock ad = TestAd();
    ad.lines[3] = "door label 4: " + c.caller;
    ad.lines[5] = "door label 6: " + c.item;
    const Reply reply = NewReply(ad);
    EXPECT_EQ(reply.addressee, c.addressee);
    EXPECT_EQ(reply.subject, c.subject);
    const std::vector<std::string> lines = SplitLines(ReplyFileText(reply));
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[1], c.addressee);
    EXPECT_EQ(lines[2], c.subject);
  }
}

TEST(ReplyFileTest, NameComesFromAnExistingReplyFileOrTheClock) {
  TempDir dir;
  Generator generator;
  FixedClock clock({1993, 4, 21, 0, 0, 10});
  // The fresh generator advances with each made name, so a second call without files gives a
  // different name.
  EXPECT_EQ(ReplyFileName(generator, clock), "FM2CC.REP");  // 0 + 10 + 705 + 1
  EXPECT_EQ(ReplyFileName(generator, clock), "FM220.REP");  // 0 + 10 + 533 + 1
  WriteFileBytes("board.rep", "");
  WriteFileBytes("REPLY.TXT", "");
  // Once reply files exist, "*.REP" finds the lower-case board.rep here and returns it, while
  // REPLY.TXT is passed over.
  EXPECT_EQ(ReplyFileName(generator, clock), "board.rep");
}

}  // namespace
}  // namespace fm
