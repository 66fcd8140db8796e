// The export: ads and messages not yet sent go into the pair of exchange
// files and are marked as exported.
#ifndef FM_EXCHANGE_EXPORT_H_
#define FM_EXCHANGE_EXPORT_H_

#include "common/calendar/calendar.h"
#include "common/console/console.h"
#include "exchange/swap_run.h"

namespace fm {

// Draws the four export labels, removes the copies a stopped export of
// this board left behind, then exports the ads.
void ExportAds(Console& console, const Clock& clock, const SwapRun& run);
void ExportMessages(Console& console, const Clock& clock, const SwapRun& run);

}  // namespace fm

#endif  // FM_EXCHANGE_EXPORT_H_
