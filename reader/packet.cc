/*
 * Holds the reader's view of a packet: field labels, cutting a value out of its line, blanking
 * control bytes, the remainder test, finding the packet file, and reading 40-line blocks through
 * the Packet's TextLineReader.
 */
#include "reader/packet.h"

#include "common/files/files.h"

namespace fm {

const std::array<std::string_view, 8> kFieldLabels = {
    "Message     : ", "Category    : ", "Ad Origin   : ", "Caller Name : ",
    "Date        : ", "Item        : ", "Item Cost   : ", "Contact Info: ",
};

std::string FieldValue(const std::string& line) {
  constexpr size_t kLabelColumn = 14;
  // "Item Cost   : $25" gives "$25"; a line of 14 characters or fewer gives an empty value.
  return line.size() > kLabelColumn ? line.substr(kLabelColumn) : std::string();
}

std::string ControlsBlanked(std::string text) {
  for (char& c : text)
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) c = ' ';
  return text;
}

bool HasRemainder(const AdBlock& ad) {
  const std::string blank_line(kPacketLineWidth, ' ');
  for (int n = 20; n <= 39; ++n)
    if (ad.Line(n) != blank_line) return true;
  return false;
}

std::string FindPacketFile() {
  std::vector<std::string> found = FindFiles("ADS*");
  return found.empty() ? std::string() : found.front();
}

bool AtEnd(Packet& packet) { return packet.reader.AtEnd(); }

bool ReadAdBlock(Packet& packet, AdBlock& ad) {
  // On a false return, the lines already read stay in ad.
  for (std::string& line : ad.lines)
    if (!packet.reader.ReadLine(line)) return false;
  return true;
}

}  // namespace fm
