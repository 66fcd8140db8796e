// Start-up of an FMSWAP run: the export file name from the configuration
// file, the names of the exchange files and the category exclusion list.
#ifndef FM_EXCHANGE_SWAP_SETUP_H_
#define FM_EXCHANGE_SWAP_SETUP_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar/calendar.h"
#include "common/config/config.h"  // IsDosNameText, the rule for setting 17
#include "common/config/exchange_names.h"

namespace fm {

// How many suffixes the export tries before it gives up.
constexpr int kSuffixTries = 168;

// The suffix of the first base + suffix pair for which neither ".AXP" nor
// ".MXP" exists; nothing when kSuffixTries tries found none.
std::optional<std::string> ChooseSuffix(Generator& generator, const Clock& clock,
                                        std::string_view base_name);

// Why the run stops when setting 17 is no DOS file name: the whole
// setting, each control byte (a NUL too) as '?', and the configuration
// file as it was named.
std::string UnsafeExportNameText(std::string_view setting, std::string_view config_name);

// FMEXPORT.CAT: one category number per line; a line without a number
// gives 0. A number outside 16 bits is logged and left out.
std::vector<int16_t> LoadExclusionList(const Clock& clock);

}  // namespace fm

#endif  // FM_EXCHANGE_SWAP_SETUP_H_
