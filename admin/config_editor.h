// The configuration setup editor (main menu choice 4).
#ifndef FM_ADMIN_CONFIG_EDITOR_H_
#define FM_ADMIN_CONFIG_EDITOR_H_

#include <string>

#include "common/config/config.h"

namespace fm {

struct AdminState;

// Editor state kept for the whole run of FMADMIN.
struct EditorState {
  std::string file_name;
  Config config;
  Config defaults = DefaultConfig();
  std::string gt_port = "1";
  std::string gt_node = "1";
};

void RunConfigEditor(AdminState& state);

}  // namespace fm

#endif  // FM_ADMIN_CONFIG_EDITOR_H_
