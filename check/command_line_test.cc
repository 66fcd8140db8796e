#include "check/command_line.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(CheckCommandTest, ConfigurationNameQuietHelpVersionAndMistakes) {
  struct Case {
    std::vector<std::string> arguments;
    CheckCommand::Action action;
    std::string config_name;
    bool quiet;
    std::string problem;
  };
  const Case cases[] = {
      {{}, CheckCommand::kCheck, "FLEAMART.CFG", false, ""},
      {{"--quiet"}, CheckCommand::kCheck, "FLEAMART.CFG", true, ""},
      {{"north.cfg", "--quiet"}, CheckCommand::kCheck, "north.cfg", true, ""},
      {{"--quiet", "NORTH.CFG"}, CheckCommand::kCheck, "NORTH.CFG", true, ""},
      {{"X.CFG", "--help"}, CheckCommand::kHelp, "FLEAMART.CFG", false, ""},
      {{"--bogus", "--version"}, CheckCommand::kVersion, "FLEAMART.CFG", false, ""},
      {{"--quite"}, CheckCommand::kWrong, "FLEAMART.CFG", false,
       "fmcheck: unknown option --quite (see fmcheck --help)"},
      {{"/QUIET"}, CheckCommand::kCheck, "/QUIET", false, ""},
      {{"A.CFG", "B.CFG"}, CheckCommand::kWrong, "FLEAMART.CFG", false,
       "fmcheck: more than one configuration file named (see fmcheck --help)"},
      {{""}, CheckCommand::kWrong, "FLEAMART.CFG", false,
       "fmcheck: an empty configuration file name (see fmcheck --help)"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const std::string& argument : c.arguments) joined += "[" + argument + "]";
    SCOPED_TRACE(joined);
    const CheckCommand command = ParseCheckCommand(c.arguments);
    EXPECT_EQ(command.action, c.action);
    EXPECT_EQ(command.problem, c.problem);
    if (c.action == CheckCommand::kCheck) {
      EXPECT_EQ(command.config_name, c.config_name);
      EXPECT_EQ(command.quiet, c.quiet);
    }
  }
}

}  // namespace
}  // namespace fm
