/*
 * Decides from a run mode whether it is a hub run and whether it imports, exports or does both.
 */
#include "exchange/swap_run.h"

namespace fm {

bool IsHubMode(RunMode mode) {
  return mode == RunMode::kHubImport || mode == RunMode::kHubExport || mode == RunMode::kHubImpExp;
}

bool RunsImport(RunMode mode) { return mode != RunMode::kExport && mode != RunMode::kHubExport; }

bool RunsExport(RunMode mode) { return mode != RunMode::kImport && mode != RunMode::kHubImport; }

}  // namespace fm
