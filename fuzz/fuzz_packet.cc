// The packet reader of FMVIEWER: a packet is cut into 40-line ads whatever
// its bytes and line ends, the pages show the ad's lines as they stand,
// the printed ad holds no control byte, and the reading loop over a packet
// file ends with the right closing screen.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar/calendar.h"
#include "common/console/console.h"
#include "common/files/files.h"
#include "common/printer/printer.h"
#include "fuzz/check.h"
#include "fuzz/scratch_dir.h"
#include "reader/ad_pages.h"
#include "reader/packet.h"
#include "reader/print_ad.h"
#include "reader/viewer.h"

namespace fm {
namespace {

// The first 80 bytes of a line are the start of the screen row it is
// drawn on (a longer line wraps into the next row, which the next line
// overwrites).
void CheckRowShows(const Console& console, int row, const std::string& line) {
  const std::string shown = console.screen().RowBytes(row);
  const size_t n = std::min<size_t>(line.size(), kScreenColumns);
  Check(shown.compare(0, n, line, 0, n) == 0, "a text line is drawn byte for byte");
}

void CheckPages(const Ad& ad) {
  ScriptedTerminal terminal;
  Console console(terminal);
  DrawFirstPage(console, ad);
  for (int n = 10; n <= 19; ++n) CheckRowShows(console, n + 3, ad.Line(n));
  DrawContinuationPage(console, ad);
  for (int n = 20; n <= 39; ++n) CheckRowShows(console, n - 16, ad.Line(n));

  for (bool remainder : {false, true}) {
    const std::string printed = PrintedAd(ad, remainder);
    size_t line_ends = 0;
    for (size_t i = 0; i < printed.size(); ++i) {
      const auto byte = static_cast<unsigned char>(printed[i]);
      if (byte == '\n') {
        Check(i > 0 && printed[i - 1] == '\r', "printed lines end in CR LF");
        ++line_ends;
      } else if (byte == '\r') {
        Check(i + 1 < printed.size() && printed[i + 1] == '\n', "no CR inside a printed line");
      } else if (byte == 0x0C) {
        Check(i + 3 == printed.size(), "the form feed is the last line");
      } else {
        Check(byte >= 0x20 && byte != 0x7F, "no control byte reaches the printer");
      }
    }
    Check(line_ends == (remainder ? 42u : 22u), "22 printed lines, 42 with the remainder");
  }
}

// The whole reading loop, answering "next ad" at every prompt.
void CheckViewerRun(std::string_view packet_bytes, size_t full_ads, bool ends_inside_an_ad) {
  ScratchDir scratch;
  WriteScratchFile("ADS00001", packet_bytes);
  std::string keys;
  for (size_t i = 0; i < full_ads; ++i) keys += "N\n";
  ScriptedTerminal terminal(keys);
  Console console(terminal);
  FixedClock clock(LocalTime{1994, 3, 9, 10, 20, 30});
  RecordingPrinter printer;
  RunViewer(console, clock, printer);
  Check(terminal.KeysLeft() == 0, "one prompt per ad");
  Check(printer.jobs.empty(), "nothing printed");
  const std::string row = console.screen().RowBytes(12);
  const std::string_view closing = ends_inside_an_ad ? " Bad Packet of Ads " : " All Swapmarket Ads ";
  Check(row.find(closing) != std::string::npos, "the closing screen fits the packet");
}

}  // namespace
}  // namespace fm

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fm;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // What ReadPacket does with the file's contents.
  Packet packet{SplitLines(bytes), 0};
  const std::vector<std::string> lines = packet.lines;

  size_t full_ads = 0;
  Ad ad;
  while (!AtEnd(packet)) {
    const size_t first = packet.next;
    if (!ReadAd(packet, ad)) {
      Check(lines.size() - first < kAdBlockLines, "only a short last block fails");
      break;
    }
    ++full_ads;
    for (int n = 1; n <= kAdBlockLines; ++n)
      Check(ad.Line(n) == lines[first + n - 1], "an ad's lines are the packet's lines");
    CheckPages(ad);
  }
  Check(full_ads == lines.size() / kAdBlockLines, "every full block is an ad");

  CheckViewerRun(bytes, full_ads, lines.size() % kAdBlockLines != 0);
  return 0;
}
