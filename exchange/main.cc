#include "common/calendar/calendar.h"
#include "common/console/program.h"
#include "exchange/swap.h"

int main(int argc, char** argv) {
  return fm::RunProgram([&](fm::Console& console) {
    fm::SystemClock clock;
    fm::RunSwap(console, clock, fm::CommandTail(argc, argv));
  });
}
