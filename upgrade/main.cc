#include "common/calendar/calendar.h"
#include "common/console/program.h"
#include "upgrade/upgrade.h"

int main(int argc, char** argv) {
  return fm::RunProgram([&](fm::Console& console) {
    fm::SystemClock clock;
    fm::RunUpgrade(console, clock, fm::CommandTail(argc, argv));
  });
}
