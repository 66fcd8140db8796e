// The import of message exchange files (".MXP") from other boards.
#ifndef FM_EXCHANGE_IMPORT_MESSAGES_H_
#define FM_EXCHANGE_IMPORT_MESSAGES_H_

#include "common/calendar/calendar.h"
#include "common/console/console.h"
#include "exchange/swap_run.h"

namespace fm {

void ImportMessages(Console& console, const Clock& clock, RunMode mode);

}  // namespace fm

#endif  // FM_EXCHANGE_IMPORT_MESSAGES_H_
