// fmcheck's command line: [FLEAMART.CFG] [--quiet]. --help and --version
// are answered before it is read (AnswerHelpOrVersion).
#ifndef FM_CHECK_COMMAND_LINE_H_
#define FM_CHECK_COMMAND_LINE_H_

#include <string>
#include <vector>

namespace fm {

struct CheckCommand {
  std::string config_name = "FLEAMART.CFG";
  bool quiet = false;
  std::string problem;  // a wrong command line: one line naming it
};

CheckCommand ParseCheckCommand(const std::vector<std::string>& arguments);

extern const char kCheckUsage[];

}  // namespace fm

#endif  // FM_CHECK_COMMAND_LINE_H_
