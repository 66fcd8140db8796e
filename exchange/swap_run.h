// What a run of FMSWAP knows from its start-up: the run mode, the names of
// the exchange files and the categories kept back from the export.
#ifndef FM_EXCHANGE_SWAP_RUN_H_
#define FM_EXCHANGE_SWAP_RUN_H_

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

enum class RunMode { kImport, kExport, kImpExp, kHubImport, kHubExport, kHubImpExp };

bool IsHubMode(RunMode mode);
bool RunsImport(RunMode mode);
bool RunsExport(RunMode mode);

struct SwapRun {
  RunMode mode = RunMode::kImport;
  std::string config_name;
  std::string base_name;           // 0 to 6 characters
  std::string suffix;              // 1 or 2 hexadecimal digits
  std::string ad_file;             // base + suffix + ".AXP"
  std::string message_file;        // base + suffix + ".MXP"
  bool exclusion_present = false;  // FMEXPORT.CAT exists
  std::vector<int16_t> excluded_categories;
};

}  // namespace fm

#endif  // FM_EXCHANGE_SWAP_RUN_H_
