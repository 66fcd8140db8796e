// Placeholder notice for menu choices still being built.
#ifndef FM_ADMIN_NOT_YET_H_
#define FM_ADMIN_NOT_YET_H_

#include "admin/admin.h"
#include "common/console/console.h"

namespace fm {

inline void NotYetAvailable(AdminState& state) {
  Console& console = state.console;
  console.SetColor(15, 4);
  CenterText(console, 23, " This function is not yet available ");
  console.Pause(2);
}

}  // namespace fm

#endif  // FM_ADMIN_NOT_YET_H_
