/*
 * Tests the FMSWAP tail parser: which tails give a mode and a name, the exact reason text for each
 * refused tail, and the mode-group helpers.
 */
#include "exchange/command_line.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(SwapCommandTest, ModeInAnyCaseAndNameAfterFirstBlank) {
  struct Case {
    const char* tail;
    RunMode mode;
    const char* config_name;
  };
  // The mode word is matched in any letter case. The file name keeps its case and every blank
  // after the one that ends the mode, a trailing one included.
  const Case cases[] = {
      {"IMPORT FLEAMART.CFG", RunMode::kImport, "FLEAMART.CFG"},
      // The name as typed: it is found in any letter case, and messages
      // must name /etc/passwd, not /ETC/PASSWD.
      {"import fleamart.cfg", RunMode::kImport, "fleamart.cfg"},
      {"  Export /home/bbs/Fm.cfg", RunMode::kExport, "/home/bbs/Fm.cfg"},
      {"impexp X", RunMode::kImpExp, "X"},
      {"HubImport X", RunMode::kHubImport, "X"},
      {"HUBEXPORT X", RunMode::kHubExport, "X"},
      {"hubimpexp X", RunMode::kHubImpExp, "X"},
      // Everything after the first blank, further blanks included.
      {"IMPORT  A B ", RunMode::kImport, " A B "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    const std::optional<SwapCommand> command = ParseSwapCommand(c.tail);
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->mode, c.mode);
    EXPECT_EQ(command->config_name, c.config_name);
  }
}

// A tail of only blanks counts as naming nothing, and a mode followed by blanks alone still lacks
// a file name. An unknown mode is quoted in the case it was typed, so "send" stays lower case.
TEST(SwapCommandTest, InvalidTailsAndTheProblemNamed) {
  struct Case {
    const char* tail;
    const char* problem;
  } cases[] = {
      {"", "no run mode and no configuration file named"},
      {"   ", "no run mode and no configuration file named"},
      {"IMPORT", "no configuration file named"},
      {"IMPORT ", "no configuration file named"},
      {"  import ", "no configuration file named"},
      {"SEND FLEAMART.CFG", "unknown run mode SEND"},
      {"IMPORTS FLEAMART.CFG", "unknown run mode IMPORTS"},
      {"HUB IMPORT", "unknown run mode HUB"},
      {"FLEAMART.CFG impexp", "unknown run mode FLEAMART.CFG (the run mode comes first)"},
      {"fleamart.cfg Import", "unknown run mode fleamart.cfg (the run mode comes first)"},
      {"send x", "unknown run mode send"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    std::string problem;
    EXPECT_FALSE(ParseSwapCommand(c.tail, &problem).has_value());
    EXPECT_EQ(problem, c.problem);
  }
}

// Spot checks of the mode groups: a hub export is a hub mode and IMPEXP is not, HUBIMPEXP runs an
// import and HUBEXPORT does not, and IMPEXP runs an export while HUBIMPORT does not.
TEST(SwapCommandTest, ModeGroups) {
  EXPECT_TRUE(IsHubMode(RunMode::kHubExport));
  EXPECT_FALSE(IsHubMode(RunMode::kImpExp));
  EXPECT_TRUE(RunsImport(RunMode::kHubImpExp));
  EXPECT_FALSE(RunsImport(RunMode::kHubExport));
  EXPECT_TRUE(RunsExport(RunMode::kImpExp));
  EXPECT_FALSE(RunsExport(RunMode::kHubImport));
}

}  // namespace
}  // namespace fm
