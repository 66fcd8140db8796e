// FMVIEWER: the caller's offline reader of a packet of ads.
#include "common/calendar/calendar.h"
#include "common/console/program.h"
#include "common/printer/printer.h"
#include "reader/viewer.h"

namespace {

constexpr fm::ProgramInfo kProgram{
    "fmviewer",
    "Usage: fmviewer\n"
    "  reads the packet of ads ADS* of the current directory; replies go into a\n"
    "  .REP file there\n"
    "  --help     this text\n"
    "  --version  the program's name and version\n"};

}  // namespace

int main(int argc, char** argv) {
  return fm::RunProgram(kProgram, argc, argv, [](fm::Console& console, const std::string& tail) {
    // Nothing on the command line means anything here; a word there is a
    // mistake worth saying so.
    if (!tail.empty()) throw fm::WrongCommandLine("no arguments are taken: " + tail);
    fm::SystemClock clock;
    fm::SystemPrinter printer;
    fm::RunViewer(console, clock, printer);
  });
}
