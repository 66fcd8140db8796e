// FMADMIN's command line: the configuration file name and /EVENT.
#ifndef FM_ADMIN_COMMAND_LINE_H_
#define FM_ADMIN_COMMAND_LINE_H_

#include <string>
#include <string_view>

namespace fm {

struct CommandLine {
  bool event_mode = false;
  std::string config_file_name;  // in capitals; empty when none was given
};

// The tail is taken in capitals without its outer blanks; /EVENT may stand
// anywhere, also glued to the name, and the name is what stands in front
// of its first appearance.
CommandLine ParseCommandTail(std::string_view tail);

}  // namespace fm

#endif  // FM_ADMIN_COMMAND_LINE_H_
