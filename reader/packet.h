// The packet file of ads that the door writes, read block by block.
#ifndef FM_READER_PACKET_H_
#define FM_READER_PACKET_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "common/files/files.h"

namespace fm {

constexpr int kAdBlockLines = 40;
constexpr int kPacketLineWidth = 75;  // a blank text line is 75 blanks

// One ad block; line n of the block is lines[n - 1].
struct AdBlock {
  std::array<std::string, kAdBlockLines> lines;
  const std::string& Line(int n) const { return lines[n - 1]; }
};

// The reader's own labels of block lines 1 to 8.
extern const std::array<std::string_view, 8> kFieldLabels;

// How much of each field (block lines 1 to 8) is shown and taken into a
// reply: the width of the ad's field in the ad database where it has one;
// the message and the category, which have none there, take the rest of
// their row after the label.
constexpr std::array<int, 8> kFieldWidths = {66, 66, 35, 25, 10, 30, 25, 50};

// A field line shown from its 15th character on; the first 14 are the
// door's label column and are never shown.
std::string FieldValue(const std::string& line);

// Packet text bound for a file or a printer: control bytes become blanks,
// so text from another board can never end a line early or drive a
// printer.
std::string ControlsBlanked(std::string text);

// The ad has text beyond its 10th text line: one of block lines 20 to 39
// is not exactly 75 blanks.
bool HasRemainder(const AdBlock& ad);

// The longest packet line kept: far more than any field or text line; the
// rest of a longer line is passed over, so one endless line cannot fill
// memory.
constexpr size_t kPacketLineLimit = 255;

// The open packet file, read one ad block at a time: a packet of any size
// holds only the lines of the ad being shown.
struct Packet {
  explicit Packet(std::string_view name) : reader(name, kPacketLineLimit) {}
  TextLineReader reader;
};

// The first file matching "ADS*" (no extension), or empty when none.
std::string FindPacketFile();
bool AtEnd(Packet& packet);
// Takes the next 40 lines; false when the packet ends inside the block.
bool ReadAdBlock(Packet& packet, AdBlock& ad);

}  // namespace fm

#endif  // FM_READER_PACKET_H_
