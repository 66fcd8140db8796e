// FMADMIN's run state: what lives from start-up to the end of the run.
#ifndef FM_ADMIN_ADMIN_H_
#define FM_ADMIN_ADMIN_H_

#include "admin/config_editor.h"
#include "common/calendar/calendar.h"
#include "common/config/category.h"
#include "common/console/console.h"

namespace fm {

struct AdminState {
  Console& console;
  const Clock& clock;
  bool event_mode = false;
  std::string config_file_name;
  CategoryTable categories;
  EditorState editor;  // the configuration editor's state for the whole run
};

}  // namespace fm

#endif  // FM_ADMIN_ADMIN_H_
