// The conversion of old .EXP exchange files into current .AXP files.
#ifndef FM_UPGRADE_EXCHANGE_CONVERSION_H_
#define FM_UPGRADE_EXCHANGE_CONVERSION_H_

#include <string>
#include <string_view>

#include "common/calendar/calendar.h"
#include "common/console/console.h"

namespace fm {

// NAME.EXP gives NAME.AXP.
std::string NewExchangeName(std::string_view old_name);

// Converts every *.EXP file of the current directory, then deletes them.
// `ask` shows the question first (the tail lacked "/EXPOFF").
void RunExchangeConversion(Console& console, const Clock& clock, bool ask);

}  // namespace fm

#endif  // FM_UPGRADE_EXCHANGE_CONVERSION_H_
