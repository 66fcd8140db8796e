// FMUPGRD: the one-time conversion of a board from release 1.8/1.9.
#ifndef FM_UPGRADE_UPGRADE_H_
#define FM_UPGRADE_UPGRADE_H_

#include <string_view>

#include "common/calendar/calendar.h"
#include "common/console/console.h"

namespace fm {

// Runs the conversion that the command tail asks for.
void RunUpgrade(Console& console, const Clock& clock, std::string_view tail);

}  // namespace fm

#endif  // FM_UPGRADE_UPGRADE_H_
