/*
 * Entry point of fmupgrd: RunProgram gets the name and usage text, and a body that runs RunUpgrade
 * with the system clock on the console and command tail RunProgram hands it.
 */
#include "common/calendar/calendar.h"
#include "common/console/program.h"
#include "upgrade/upgrade.h"

namespace {

constexpr fm::ProgramInfo kProgram{
    "fmupgrd",
    "Usage: fmupgrd [DAYS]\n"
    "       fmupgrd /EXP\n"
    "       fmupgrd /EXPOFF\n"
    "  DAYS       convert FLEAMART.DAT of the previous release; its ads expire\n"
    "             DAYS from today (30 when left out)\n"
    "  /EXP       convert the old *.EXP exchange files into .AXP files, after a question\n"
    "  /EXPOFF    the same without the question, for scripts\n"
    "  --help     this text\n"
    "  --version  the program's name and version\n"};

}  // namespace

int main(int argc, char** argv) {
  return fm::RunProgram(kProgram, argc, argv, [](fm::Console& console, const std::string& tail) {
    // Tests call RunUpgrade with a FixedClock instead; only here does the real date enter.
    fm::SystemClock clock;
    fm::RunUpgrade(console, clock, tail);
  });
}
