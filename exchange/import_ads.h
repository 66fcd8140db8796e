// The import of ad exchange files (".AXP") from other boards.
#ifndef FM_EXCHANGE_IMPORT_ADS_H_
#define FM_EXCHANGE_IMPORT_ADS_H_

#include "common/calendar/calendar.h"
#include "common/console/console.h"
#include "exchange/swap_run.h"

namespace fm {

void ImportAds(Console& console, const Clock& clock, RunMode mode);

}  // namespace fm

#endif  // FM_EXCHANGE_IMPORT_ADS_H_
