/*
 * Turns fmcheck's argument list into a CheckCommand. The one bare argument replaces the default
 * configuration name, and --quiet sets quiet. The first argument that is an unknown option, an
 * empty string or a second name sets problem and ends parsing. kCheckUsage is the help text shown
 * for --help.
 */
#include "check/command_line.h"

namespace fm {

const char kCheckUsage[] =
    "usage: fmcheck [FLEAMART.CFG] [--quiet]\n"
    "Checks the board in the current directory and changes nothing.\n"
    "  FLEAMART.CFG  the configuration file (FLEAMART.CFG when not given)\n"
    "  --quiet       only the findings: nothing at all for a sound board\n"
    "  --help        this text\n"
    "  --version     the version\n"
    "Exit status: 0 sound, 1 findings, 2 not checked (no configuration file,\n"
    "a file that cannot be read, a wrong command line).\n";

CheckCommand ParseCheckCommand(const std::vector<std::string>& arguments) {
  CheckCommand command;
  bool named = false;
  for (const std::string& argument : arguments) {
    // --quiet may come before or after the name, and may repeat.
    if (argument == "--quiet") {
      command.quiet = true;
    } else if (argument.starts_with("-")) {
      command.problem = "fmcheck: unknown option " + argument + " (see fmcheck --help)";
    } else if (argument.empty()) {
      command.problem = "fmcheck: an empty configuration file name (see fmcheck --help)";
    } else if (named) {
      command.problem = "fmcheck: more than one configuration file named (see fmcheck --help)";
    } else {
      command.config_name = argument;
      named = true;
    }
    // Returns at the first problem, so the message names the earliest bad argument, and
    // config_name or quiet may already have been set from earlier arguments.
    if (!command.problem.empty()) return command;
  }
  return command;
}

}  // namespace fm
