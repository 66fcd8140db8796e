/*
 * Writes the sample packets with default options into a temporary directory and reads them back
 * with the packet reader. Each packet is summarised as its count of whole ad blocks, how many of
 * those have a remainder, and whether a short block ended the read. The test also checks the raw
 * bytes for two particular sequences, checks that the UNIX copy has no CRLF pairs, and checks that
 * a second write gives the same bytes.
 */
#include "tools/sample_packets.h"

#include <gtest/gtest.h>

#include "common/files/files.h"
#include "common/testing/temp_dir.h"
#include "reader/packet.h"

namespace fm {
namespace {

struct PacketSummary {
  int ads = 0, with_remainder = 0;
  bool short_block = false;
};

// Reads blocks until the packet ends; the first failed ReadAdBlock sets short_block and stops, so
// ads counts only the whole blocks before it.
PacketSummary Summarise(const std::string& name) {
  PacketSummary summary;
  Packet packet(name);
  AdBlock ad;
  while (!AtEnd(packet)) {
    if (!ReadAdBlock(packet, ad)) {
      summary.short_block = true;
      break;
    }
    ++summary.ads;
    if (HasRemainder(ad)) ++summary.with_remainder;
  }
  return summary;
}

TEST(SamplePacketsTest, PacketsAsTheReaderReadsThem) {
  TempDir dir;
  WriteSamplePackets(SampleOptions{});
  PacketSummary good = Summarise("READER/ADS0421");
  EXPECT_EQ(good.ads, 14);
  EXPECT_GT(good.with_remainder, 0);
  EXPECT_LT(good.with_remainder, good.ads);
  EXPECT_FALSE(good.short_block);
  PacketSummary unix_ends = Summarise("READER/UNIX/ADS0421");
  EXPECT_EQ(unix_ends.ads, 4);
  EXPECT_FALSE(unix_ends.short_block);
  // Two whole blocks come before the short one that stops the read.
  PacketSummary bad = Summarise("READER/BADPKT/ADS");
  EXPECT_EQ(bad.ads, 2);
  EXPECT_TRUE(bad.short_block);

  const std::string bytes = ReadWholeFile("READER/ADS0421");
  EXPECT_NE(bytes.find("\x1B[2J"), std::string::npos);
  EXPECT_NE(bytes.find("Caf\x82"), std::string::npos);
  EXPECT_EQ(ReadWholeFile("READER/UNIX/ADS0421").find("\r\n"), std::string::npos);

  // The same seed writes the same packets.
  TempDir again;
  // A fresh directory written with the same default options must give the same bytes as the first.
  WriteSamplePackets(SampleOptions{});
  EXPECT_EQ(ReadWholeFile("READER/ADS0421"), bytes);
}

}  // namespace
}  // namespace fm
