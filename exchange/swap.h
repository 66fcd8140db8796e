// FMSWAP: exchanges ads and messages with other boards, unattended.
#ifndef FM_EXCHANGE_SWAP_H_
#define FM_EXCHANGE_SWAP_H_

#include <string_view>

#include "common/calendar/calendar.h"
#include "common/console/console.h"

namespace fm {

// One run from the command tail to the end. A run that cannot go on
// (configuration file unreadable, bad export file name, a file held by
// another program, ...) is noted in FMSWAP.LOG and on the screen, and
// stops with a FatalError.
void RunSwap(Console& console, const Clock& clock, std::string_view command_tail);

}  // namespace fm

#endif  // FM_EXCHANGE_SWAP_H_
