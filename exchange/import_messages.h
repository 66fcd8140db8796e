// The import of message exchange files (".MXP") from other boards.
#ifndef FM_EXCHANGE_IMPORT_MESSAGES_H_
#define FM_EXCHANGE_IMPORT_MESSAGES_H_

#include <optional>
#include <string>

#include "common/calendar/calendar.h"
#include "common/console/console.h"
#include "exchange/swap_run.h"

namespace fm {

// Files named as this board's own exports (own_base, see IsOwnExport)
// are left where they are, with a log line.
void ImportMessages(Console& console, const Clock& clock, RunMode mode,
                    const std::optional<std::string>& own_base = std::nullopt);

}  // namespace fm

#endif  // FM_EXCHANGE_IMPORT_MESSAGES_H_
