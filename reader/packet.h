// The packet file of ads that the door writes, read block by block.
#ifndef FM_READER_PACKET_H_
#define FM_READER_PACKET_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

constexpr int kAdBlockLines = 40;
constexpr int kPacketLineWidth = 75;  // a blank text line is 75 blanks

// One ad block; line n of the block is lines[n - 1].
struct Ad {
  std::array<std::string, kAdBlockLines> lines;
  const std::string& Line(int n) const { return lines[n - 1]; }
};

// The reader's own labels of block lines 1 to 8.
extern const std::array<std::string_view, 8> kFieldLabels;

// A field line shown from its 15th character on; the first 14 are the
// door's label column and are never shown.
std::string FieldValue(const std::string& line);

// The ad has text beyond its 10th text line: one of block lines 20 to 39
// is not exactly 75 blanks.
bool HasRemainder(const Ad& ad);

// The packet's lines, read once at start.
struct Packet {
  std::vector<std::string> lines;
  size_t next = 0;
};

// The first file matching "ADS*" (no extension), or empty when none.
std::string FindPacketFile();
Packet ReadPacket(std::string_view name);
bool AtEnd(const Packet& packet);
// Takes the next 40 lines; false when the packet ends inside the block.
bool ReadAd(Packet& packet, Ad& ad);

}  // namespace fm

#endif  // FM_READER_PACKET_H_
