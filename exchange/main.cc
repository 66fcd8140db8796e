#include "common/calendar/calendar.h"
#include "common/console/program.h"
#include "exchange/swap.h"

namespace {

constexpr fm::ProgramInfo kProgram{
    "fmswap",
    "Usage: fmswap MODE CONFIG-FILE\n"
    "  MODE is one of (any letter case):\n"
    "  IMPORT       take in the exchange files of other boards\n"
    "  EXPORT       write this board's new ads and messages into exchange files\n"
    "  IMPEXP       import, then export\n"
    "  HUBIMPORT    import, marking what comes in to be sent on\n"
    "  HUBEXPORT    export (as EXPORT)\n"
    "  HUBIMPEXP    hub import, then export: a hub passes on at once what it received\n"
    "  CONFIG-FILE  the board's configuration file, for example FLEAMART.CFG\n"
    "  --help       this text\n"
    "  --version    the program's name and version\n"};

}  // namespace

int main(int argc, char** argv) {
  return fm::RunProgram(kProgram, argc, argv, [](fm::Console& console, const std::string& tail) {
    fm::SystemClock clock;
    fm::RunSwap(console, clock, tail);
  });
}
