/*
 * Builds the printed form of an ad as one CR LF string and hands it to the Printer as a single
 * job.
 */
#include "reader/print_ad.h"

namespace fm {

namespace {

void AddLine(std::string& printed, std::string_view line) {
  printed += line;
  printed += "\r\n";
}

}  // namespace

std::string PrintedAd(const AdBlock& ad, bool remainder) {
  std::string printed;
  for (int n = 1; n <= 8; ++n)
    AddLine(printed, std::string(kFieldLabels[n - 1]) + ControlsBlanked(FieldValue(ad.Line(n))));
  AddLine(printed, "");
  AddLine(printed, "");
  AddLine(printed, std::string(79, '_'));
  // 8 fields + 2 blank lines + rule + 10 text lines + form feed = 22 lines, or 42 with 30 text
  // lines.
  const int last_line = remainder ? 39 : 19;
  for (int n = 10; n <= last_line; ++n) AddLine(printed, ControlsBlanked(ad.Line(n)));
  // The form feed is added after the blanking, so it is the only control byte that is printed.
  AddLine(printed, "\x0C");
  return printed;
}

void PrintAd(Printer& printer, const AdBlock& ad, bool remainder) {
  printer.Print(PrintedAd(ad, remainder));
}

}  // namespace fm
