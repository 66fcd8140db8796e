// FMVIEWER: the caller's offline reader of a packet of ads.
#include "common/calendar/calendar.h"
#include "common/console/program.h"
#include "common/printer/printer.h"
#include "reader/viewer.h"

int main() {
  return fm::RunProgram([](fm::Console& console) {
    fm::SystemClock clock;
    fm::SystemPrinter printer;
    fm::RunViewer(console, clock, printer);
  });
}
