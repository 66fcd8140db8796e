#include "admin/main_menu.h"
#include "common/calendar/calendar.h"
#include "common/console/program.h"

int main(int argc, char** argv) {
  return fm::RunProgram([&](fm::Console& console) {
    fm::SystemClock clock;
    fm::RunAdmin(console, clock, fm::CommandTail(argc, argv));
  });
}
