// The packet reader of FMVIEWER: a packet is cut into 40-line ads whatever
// its bytes and line ends, the pages show each field and text line within
// its width on its own row, a reply keeps its 18 lines with no control byte
// taken from the packet, the printed ad holds no control byte, and the
// reading loop over a packet file ends with the right closing screen.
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
#include "reader/reply.h"
#include "reader/viewer.h"

namespace fm {
namespace {

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// A text line's row shows its first 75 bytes and blanks after them: a
// longer line never runs into the next row.
void CheckRowShows(const Console& console, int row, const std::string& line) {
  std::string expected = line.substr(0, kPacketLineWidth);
  expected.resize(kScreenColumns, ' ');
  Check(console.screen().RowBytes(row) == expected, "a text line is drawn within its row");
}

void CheckFieldShows(const Console& console, int row, const AdBlock& ad, int line) {
  std::string expected = std::string(kFieldLabels[line - 1]) +
                         FieldValue(ad.Line(line)).substr(0, kFieldWidths[line - 1]);
  const std::string shown = console.screen().RowBytes(row);
  Check(shown.compare(0, expected.size(), expected) == 0, "a field is drawn after its label");
  Check(shown.find_first_not_of(' ', expected.size()) == std::string::npos,
        "a field keeps to its width");
}

void CheckReply(const AdBlock& ad) {
  const Reply reply = NewReply(ad);
  Check(reply.addressee.size() <= 25 && reply.subject.size() <= 30,
        "the reply's fields are cut to their widths");
  const std::string text = ReplyFileText(reply);
  size_t line_ends = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      Check(i + 1 < text.size() && text[i + 1] == '\n', "no CR inside a reply line");
      ++line_ends;
      ++i;
    } else {
      Check(!IsControl(text[i]), "no control byte in a reply");
    }
  }
  Check(line_ends == 18, "a reply is 18 lines");
  Check(text.rfind("MSG+++++\r\n", 0) == 0, "a reply starts with its marker line");
}

void CheckPages(const AdBlock& ad) {
  ScriptedTerminal terminal;
  Console console(terminal);
  DrawFirstPage(console, ad);
  for (int n = 1; n <= 8; ++n) CheckFieldShows(console, n + 3, ad, n);
  for (int n = 10; n <= 19; ++n) CheckRowShows(console, n + 3, ad.Line(n));
  for (int row = 23; row <= kScreenRows; ++row)
    Check(console.screen().RowBytes(row) == std::string(kScreenColumns, ' '),
          "the rows of the prompt bar stay clear");
  DrawContinuationPage(console, ad);
  CheckFieldShows(console, 1, ad, 6);
  for (int n = 20; n <= 39; ++n) CheckRowShows(console, n - 16, ad.Line(n));
  Check(console.screen().RowBytes(kScreenRows) == std::string(kScreenColumns, ' '),
        "the row of the prompt bar stays clear");
  CheckReply(ad);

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
  const std::string_view closing =
      ends_inside_an_ad ? " Bad Packet of Ads " : " All Swapmarket Ads ";
  Check(row.find(closing) != std::string::npos, "the closing screen fits the packet");
}

// Reads the packet file ad by ad, as the reader does; the number of full
// ads.
size_t CheckAds(std::string_view bytes) {
  ScratchDir scratch;
  WriteScratchFile("ADS00001", bytes);
  std::vector<std::string> lines = SplitLines(bytes);
  for (std::string& line : lines)
    if (line.size() > kPacketLineLimit) line.resize(kPacketLineLimit);

  Packet packet("ADS00001");
  size_t full_ads = 0, first = 0;
  AdBlock ad;
  while (!AtEnd(packet)) {
    if (!ReadAdBlock(packet, ad)) {
      Check(lines.size() - first < kAdBlockLines, "only a short last block fails");
      break;
    }
    ++full_ads;
    for (int n = 1; n <= kAdBlockLines; ++n)
      Check(ad.Line(n) == lines[first + n - 1], "an ad's lines are the packet's lines");
    first += kAdBlockLines;
    CheckPages(ad);
  }
  Check(full_ads == lines.size() / kAdBlockLines, "every full block is an ad");
  return full_ads;
}

}  // namespace
}  // namespace fm

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fm;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const size_t full_ads = CheckAds(bytes);
  CheckViewerRun(bytes, full_ads, SplitLines(bytes).size() % kAdBlockLines != 0);
  return 0;
}
