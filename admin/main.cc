/*
 * Entry point of fmadmin: RunProgram gets the program name, the usage text and a callback, and the
 * callback runs RunAdmin with the console, a system clock and the command tail.
 */
#include "admin/main_menu.h"
#include "common/calendar/calendar.h"
#include "common/console/program.h"

namespace {

constexpr fm::ProgramInfo kProgram{
    "fmadmin",
    "Usage: fmadmin CONFIG-FILE\n"
    "       fmadmin CONFIG-FILE /EVENT\n"
    "  CONFIG-FILE  the board's configuration file, for example FLEAMART.CFG:\n"
    "               the maintenance menu\n"
    "  /EVENT       the purge alone, unattended, then the end (nightly event)\n"
    "  --help       this text\n"
    "  --version    the program's name and version\n"};

}  // namespace

int main(int argc, char** argv) {
  return fm::RunProgram(kProgram, argc, argv, [](fm::Console& console, const std::string& tail) {
    fm::SystemClock clock;
    fm::RunAdmin(console, clock, tail);
  });
}
