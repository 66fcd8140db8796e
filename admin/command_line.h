// FMADMIN's command line: the configuration file name and /EVENT.
#ifndef FM_ADMIN_COMMAND_LINE_H_
#define FM_ADMIN_COMMAND_LINE_H_

#include <string>
#include <string_view>

namespace fm {

struct CommandLine {
  bool event_mode = false;
  // As typed (files are found in any letter case, and messages name the
  // file the sysop typed); empty when none was given.
  std::string config_file_name;
};

// The tail without its outer blanks; /EVENT, in any letter case, may stand
// anywhere, also glued to the name, and the name is what stands in front
// of its first appearance.
CommandLine ParseCommandTail(std::string_view tail);

}  // namespace fm

#endif  // FM_ADMIN_COMMAND_LINE_H_
