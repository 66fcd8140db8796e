// FMSWAP.LOG, the exchange log the sysop reads after an unattended run.
#ifndef FM_EXCHANGE_SWAP_LOG_H_
#define FM_EXCHANGE_SWAP_LOG_H_

#include <string>
#include <string_view>

#include "common/calendar/calendar.h"
#include "common/config/exchange_names.h"

namespace fm {

// Today's "mm-dd-yyyy", the text and CR LF.
std::string LogLine(const Clock& clock, std::string_view text);
// Appends whole lines to the log and syncs it.
void AppendLogLines(std::string_view lines);
void AppendLogLine(const Clock& clock, std::string_view text);

}  // namespace fm

#endif  // FM_EXCHANGE_SWAP_LOG_H_
