/*
 * Checks ParseCommandTail against a table of command tails. Each row gives the tail, whether
 * /EVENT was seen and the name expected, and a failing row prints its tail in quotes.
 */
#include "admin/command_line.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(CommandLineTest, NameAndSwitchVariants) {
  // A switch in front of the name leaves the name empty, and /EVENTS counts because the switch is
  // found as a substring. Inner blanks, as in MY BOARD.CFG, stay, since only outer blanks are
  // trimmed.
  struct Case {
    const char* tail;
    bool event_mode;
    const char* name;
  } cases[] = {
      // The name as typed: it is found in any letter case, and messages
      // must name /etc/passwd, not /ETC/PASSWD.
      {"FLEAMART.CFG", false, "FLEAMART.CFG"},
      {"fleamart.cfg", false, "fleamart.cfg"},
      {"   FleaMart.Cfg  ", false, "FleaMart.Cfg"},
      {"FLEAMART.CFG /EVENT", true, "FLEAMART.CFG"},
      {"fleamart.cfg /event", true, "fleamart.cfg"},
      {"FLEAMART.CFG/EVENT", true, "FLEAMART.CFG"},
      {"fleamart.cfg/Event", true, "fleamart.cfg"},
      {"FLEAMART.CFG    /EVENT   ", true, "FLEAMART.CFG"},
      {"FLEAMART.CFG /EVENT /EVENT", true, "FLEAMART.CFG"},
      {"/EVENT FLEAMART.CFG", true, ""},
      {"/EVENT", true, ""},
      {"", false, ""},
      {"   ", false, ""},
      {"/home/bbs/fm.cfg", false, "/home/bbs/fm.cfg"},
      {"MY BOARD.CFG", false, "MY BOARD.CFG"},
      {"FLEAMART.CFG /EVENTS", true, "FLEAMART.CFG"},
  };
  for (const Case& c : cases) {
    CommandLine line = ParseCommandTail(c.tail);
    EXPECT_EQ(line.event_mode, c.event_mode) << '"' << c.tail << '"';
    EXPECT_EQ(line.config_file_name, c.name) << '"' << c.tail << '"';
  }
}

}  // namespace
}  // namespace fm
