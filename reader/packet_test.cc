/*
 * Tests field cutting, the remainder rule, which file names count as the packet, and 40-line block
 * reading; the file tests run in a TempDir.
 */
#include "reader/packet.h"

#include <gtest/gtest.h>

#include "common/testing/temp_dir.h"
#include "reader/test_support.h"

namespace fm {
namespace {

TEST(PacketTest, FieldValueStartsAtTheFifteenthCharacter) {
  struct Case {
    std::string line, value;
  } cases[] = {
      {"Item Cost   : $25", "$25"},
      {"xxxxxxxxxxxxxx$25  ", "$25  "},  // whatever the label column holds
      {"exactly 14 ch:", ""},
      {"short", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldValue(c.line), c.value) << c.line;
}

TEST(PacketTest, RemainderIsAnyLineAfterTheTenthThatIsNotSeventyFiveBlanks) {
  struct Case {
    std::string line;
    bool remainder;
  } cases[] = {
      {std::string(75, ' '), false}, {"", true},          {std::string(74, ' '), true},
      {std::string(76, ' '), true},  {Padded("x"), true},
  };
  // The first and the last line of the remainder range.
  for (int n : {20, 39}) {
    for (const Case& c : cases) {
      AdBlock ad = TestAd();
      ad.lines[n - 1] = c.line;
      EXPECT_EQ(HasRemainder(ad), c.remainder) << "line " << n << " of " << c.line.size();
    }
  }
  // Lines 10 to 19, 9 and 40 do not count.
  AdBlock ad = TestAd();
  ad.lines[9] = ad.lines[18] = "";
  EXPECT_FALSE(HasRemainder(ad));
}

TEST(PacketTest, PacketFileIsADSWithoutExtensionInAnyCase) {
  TempDir dir;
  // "ADS.TXT" has an extension and "READS" does not begin with ADS, so neither is taken.
  WriteFileBytes("ADS.TXT", "");
  WriteFileBytes("READS", "");
  EXPECT_EQ(FindPacketFile(), "");
  WriteFileBytes("ads0421", "");
  EXPECT_EQ(FindPacketFile(), "ads0421");
}

TEST(PacketTest, ReadsBlocksOfFortyLinesWithAnyLineEnd) {
  TempDir dir;
  // The same two blocks, written with CR LF, LF and lone CR line ends, must read back alike.
  for (const std::string line_end : {"\r\n", "\n", "\r"}) {
    WriteFileBytes("ADS", PacketText({TestAd("one"), TestAd("two")}, line_end));
    Packet packet("ADS");
    AdBlock ad;
    ASSERT_TRUE(ReadAdBlock(packet, ad));
    EXPECT_EQ(ad.lines, TestAd("one").lines);
    ASSERT_TRUE(ReadAdBlock(packet, ad));
    EXPECT_EQ(FieldValue(ad.Line(6)), "two");
    EXPECT_TRUE(AtEnd(packet));
  }
}

// A line with no end in sight is kept to its start, and the lines after
// it are read as they stand.
TEST(PacketTest, EndlessLineIsCutAndTheBlockGoesOn) {
  TempDir dir;
  AdBlock ad = TestAd();
  // Three million bytes, far past kPacketLineLimit of 255.
  const std::string endless = "door label 8: " + std::string(3'000'000, 'c');
  std::string text = PacketText({ad});
  text.replace(text.find(ad.lines[7]), ad.lines[7].size(), endless);
  WriteFileBytes("ADS", text);
  Packet packet("ADS");
  AdBlock read;
  ASSERT_TRUE(ReadAdBlock(packet, read));
  EXPECT_EQ(read.Line(8), endless.substr(0, kPacketLineLimit));
  EXPECT_EQ(read.Line(10), ad.Line(10));
  EXPECT_EQ(read.Line(40), "line forty");
  EXPECT_TRUE(AtEnd(packet));
}

TEST(PacketTest, ShortLastBlockIsNotAnAd) {
  TempDir dir;
  // One extra empty line after the last block makes a block of one line.
  WriteFileBytes("ADS", PacketText({TestAd()}) + "\r\n");
  Packet packet("ADS");
  AdBlock ad;
  ASSERT_TRUE(ReadAdBlock(packet, ad));
  // One line is left, so the packet is not at its end, yet that line cannot fill a block.
  EXPECT_FALSE(AtEnd(packet));
  EXPECT_FALSE(ReadAdBlock(packet, ad));
}

}  // namespace
}  // namespace fm
