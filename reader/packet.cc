#include "reader/packet.h"

#include "common/files/files.h"

namespace fm {

const std::array<std::string_view, 8> kFieldLabels = {
    "Message     : ", "Category    : ", "Ad Origin   : ", "Caller Name : ",
    "Date        : ", "Item        : ", "Item Cost   : ", "Contact Info: ",
};

std::string FieldValue(const std::string& line) {
  constexpr size_t kLabelColumn = 14;
  return line.size() > kLabelColumn ? line.substr(kLabelColumn) : std::string();
}

bool HasRemainder(const Ad& ad) {
  const std::string blank_line(kPacketLineWidth, ' ');
  for (int n = 20; n <= 39; ++n)
    if (ad.Line(n) != blank_line) return true;
  return false;
}

std::string FindPacketFile() {
  std::vector<std::string> found = FindFiles("ADS*");
  return found.empty() ? std::string() : found.front();
}

Packet ReadPacket(std::string_view name) {
  return Packet{ReadTextLines(name), 0};
}

bool AtEnd(const Packet& packet) { return packet.next >= packet.lines.size(); }

bool ReadAd(Packet& packet, Ad& ad) {
  for (std::string& line : ad.lines) {
    if (AtEnd(packet)) return false;
    line = packet.lines[packet.next++];
  }
  return true;
}

}  // namespace fm
