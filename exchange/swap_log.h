// FMSWAP.LOG, the exchange log the sysop reads after an unattended run.
#ifndef FM_EXCHANGE_SWAP_LOG_H_
#define FM_EXCHANGE_SWAP_LOG_H_

#include <string>
#include <string_view>

#include "common/calendar/calendar.h"

namespace fm {

constexpr char kSwapLogFile[] = "FMSWAP.LOG";

// Appends today's "mm-dd-yyyy", the text and CR LF; the line is synced.
void AppendLogLine(const Clock& clock, std::string_view text);

// Log texts shared by the passes.
std::string InvalidFileText(std::string_view file_name);
std::string StoppedText(std::string_view reason);

}  // namespace fm

#endif  // FM_EXCHANGE_SWAP_LOG_H_
