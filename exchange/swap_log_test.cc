#include "exchange/swap_log.h"

#include <gtest/gtest.h>

#include <string>

#include "exchange/swap_test_boards.h"

namespace fm {
namespace {

// File names from other boards reach the log as one line each, with
// nothing in them that a terminal would act on.
TEST(SwapLogTest, HostileFileNamesMakeOneLineEach) {
  const FixedClock clock{SwapTestTime()};
  const std::string date = Today(clock);
  struct Case {
    std::string name, logged;
  } cases[] = {
      {"NORTH.AXP", "NORTH.AXP"},
      {"A\r\n07-14-1993 IMPORT File: FAKE.AXP", "A??07-14-1993 IMPORT File: FAKE.AXP"},
      {"\x1b[2J\x1b]0;x\x07.AXP", "?[2J?]0;x?.AXP"},
      {"TAB\tNUL" + std::string(1, '\0') + "DEL\x7f.AXP", "TAB?NUL?DEL?.AXP"},
      {"CSI\xc2\x9b"
       "31m.AXP",
       "CSI??31m.AXP"},  // a C1 control in UTF-8
      {"LONE\x9b"
       "31m.AXP",
       "LONE?31m.AXP"},                        // a C1 byte on its own
      {"K\xc3\xb6ln.AXP", "K\xc3\xb6ln.AXP"},  // UTF-8 letters stay
      {"LATIN\xe9.AXP", "LATIN?.AXP"},         // a broken sequence
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    EXPECT_EQ(LogLine(clock, InvalidFileText(c.name)),
              date + ">  Invalid Import File Encountered: " + c.logged + " ... File Bypassed!\r\n");
  }
}

}  // namespace
}  // namespace fm
