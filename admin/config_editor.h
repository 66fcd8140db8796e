// The configuration setup editor (main menu choice 4).
#ifndef FM_ADMIN_CONFIG_EDITOR_H_
#define FM_ADMIN_CONFIG_EDITOR_H_

#include <string>
#include <vector>

#include "common/config/config.h"

namespace fm {

struct AdminState;

// Editor state kept for the whole run of FMADMIN.
struct EditorState {
  std::string file_name;              // as typed
  Config config;                      // the settings being edited
  Config defaults = DefaultConfig();  // what a new file starts from
  std::string gt_port = "1";          // fill entries 5 and 6 of a 20-line file
  std::string gt_node = "1";
  // Lines beyond the 22nd of the file loaded last; saved unchanged.
  std::vector<std::string> extra_lines;
};

void RunConfigEditor(AdminState& state);

}  // namespace fm

#endif  // FM_ADMIN_CONFIG_EDITOR_H_
