// Ads, packets and a terminal that keeps its screens, for the reader's tests.
#ifndef FM_READER_TEST_SUPPORT_H_
#define FM_READER_TEST_SUPPORT_H_

#include <string>
#include <vector>

#include "common/console/terminal.h"
#include "reader/packet.h"

namespace fm {

inline std::string Padded(std::string text, size_t width = kPacketLineWidth) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// An ad as the door writes it: the door's own label column (never shown)
// before each field, text line 1 filled, the rest 75 blanks.
inline AdBlock TestAd(const std::string& item = "Mountain bike", bool remainder = false) {
  AdBlock ad;
  const char* values[8] = {"Ad number 17", "Bicycles",   "The Hub BBS", "John Smith",
                           "04-21-1993",   item.c_str(), "$25",         "Call 555-1234"};
  for (int n = 1; n <= 8; ++n)
    ad.lines[n - 1] = "door label " + std::to_string(n) + ": " + values[n - 1];
  ad.lines[8] = "line nine";
  for (int n = 10; n <= 39; ++n) ad.lines[n - 1] = std::string(kPacketLineWidth, ' ');
  ad.lines[9] = Padded("Red frame, 21 gears, hardly used.");
  ad.lines[18] = Padded("Text line ten.");
  if (remainder) {
    ad.lines[19] = Padded("Text line eleven.");
    ad.lines[38] = Padded("Text line thirty.");
  }
  ad.lines[39] = "line forty";
  return ad;
}

inline std::string PacketText(const std::vector<AdBlock>& ads,
                              const std::string& line_end = "\r\n") {
  std::string text;
  for (const AdBlock& ad : ads)
    for (const std::string& line : ad.lines) text += line + line_end;
  return text;
}

// Keeps the screen as it stood each time a key was asked for: screens[k]
// is the screen after k keys.
class PeekingTerminal : public ScriptedTerminal {
 public:
  char NextKey(const Screen& screen) override {
    screens.push_back(screen);
    return ScriptedTerminal::NextKey(screen);
  }
  std::vector<Screen> screens;
};

}  // namespace fm

#endif  // FM_READER_TEST_SUPPORT_H_
