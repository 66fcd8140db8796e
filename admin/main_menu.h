// FMADMIN from start-up to the end of the run: the command line, the
// error screen, the category table and the main menu.
#ifndef FM_ADMIN_MAIN_MENU_H_
#define FM_ADMIN_MAIN_MENU_H_

#include <string_view>

#include "common/calendar/calendar.h"
#include "common/console/console.h"

namespace fm {

// The whole run. Returns on every ending of the program; failures no
// screen handles are thrown (FileError, CategoryError, ...).
void RunAdmin(Console& console, const Clock& clock, std::string_view tail);

}  // namespace fm

#endif  // FM_ADMIN_MAIN_MENU_H_
