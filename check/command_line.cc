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
  for (const std::string& argument : arguments) {
    if (argument == "--help" || argument == "--version") {
      command.action = argument == "--help" ? CheckCommand::kHelp : CheckCommand::kVersion;
      return command;
    }
  }
  bool named = false;
  for (const std::string& argument : arguments) {
    CheckCommand wrong;
    wrong.action = CheckCommand::kWrong;
    if (argument == "--quiet") {
      command.quiet = true;
    } else if (argument.starts_with("-")) {
      wrong.problem = "fmcheck: unknown option " + argument + " (see fmcheck --help)";
      return wrong;
    } else if (named || argument.empty()) {
      wrong.problem = named ? "fmcheck: more than one configuration file named (see fmcheck --help)"
                            : "fmcheck: an empty configuration file name (see fmcheck --help)";
      return wrong;
    } else {
      command.config_name = argument;
      named = true;
    }
  }
  return command;
}

}  // namespace fm
