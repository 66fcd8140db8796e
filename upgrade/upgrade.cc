/*
 * RunUpgrade parses the tail, completes any pending file pair, then runs either the exchange
 * conversion or the database conversion with the tail's days.
 */
#include "upgrade/upgrade.h"

#include "common/files/pending_pair.h"
#include "upgrade/command_tail.h"
#include "upgrade/database_conversion.h"
#include "upgrade/exchange_conversion.h"

namespace fm {

void RunUpgrade(Console& console, const Clock& clock, std::string_view tail) {
  UpgradeTail options = ParseUpgradeTail(tail);
  // This comes before either conversion, so a pair left half done by a stopped run is finished
  // first.
  CompletePendingPair();
  if (options.exchange_files) {
    RunExchangeConversion(console, clock, options.ask);
  } else {
    RunDatabaseConversion(console, clock, options.days);
  }
}

}  // namespace fm
