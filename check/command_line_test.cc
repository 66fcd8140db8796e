/*
 * Table-driven test of ParseCheckCommand. Each case gives the arguments and the expected name,
 * quiet flag and problem text. Name and flag are compared only when no problem is expected,
 * because the parser returns early with whatever it had set by then.
 */
#include "check/command_line.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(CheckCommandTest, ConfigurationNameQuietAndMistakes) {
  struct Case {
    std::vector<std::string> arguments;
    std::string config_name;
    bool quiet;
    std::string problem;
  };
  // The cases cover the default name, --quiet on either side of a name, and a slash that is not an
  // option marker. They also cover a misspelled long option, a short option, two names and an
  // empty argument.
  const Case cases[] = {
      {{}, "FLEAMART.CFG", false, ""},
      {{"--quiet"}, "FLEAMART.CFG", true, ""},
      {{"north.cfg", "--quiet"}, "north.cfg", true, ""},
      {{"--quiet", "NORTH.CFG"}, "NORTH.CFG", true, ""},
      {{"/QUIET"}, "/QUIET", false, ""},  // a name, which then is missing
      {{"--quite"}, "", false, "fmcheck: unknown option --quite (see fmcheck --help)"},
      {{"A.CFG", "-q"}, "", false, "fmcheck: unknown option -q (see fmcheck --help)"},
      {{"A.CFG", "B.CFG"},
       "",
       false,
       "fmcheck: more than one configuration file named (see fmcheck --help)"},
      {{""}, "", false, "fmcheck: an empty configuration file name (see fmcheck --help)"},
  };
  for (const Case& c : cases) {
    std::string joined;
    // Bracketing each argument makes a failing case identifiable in the trace, the empty argument
    // showing as "[]" and no arguments as nothing.
    for (const std::string& argument : c.arguments) joined += "[" + argument + "]";
    SCOPED_TRACE(joined);
    const CheckCommand command = ParseCheckCommand(c.arguments);
    EXPECT_EQ(command.problem, c.problem);
    // A rejected command line makes no promise about config_name or quiet, so only the problem
    // text is compared.
    if (c.problem.empty()) {
      EXPECT_EQ(command.config_name, c.config_name);
      EXPECT_EQ(command.quiet, c.quiet);
    }
  }
}

}  // namespace
}  // namespace fm
