// The FMSWAP command tail: a run mode and the configuration file name.
#ifndef FM_EXCHANGE_COMMAND_LINE_H_
#define FM_EXCHANGE_COMMAND_LINE_H_

#include <optional>
#include <string>
#include <string_view>

#include "exchange/swap_run.h"

namespace fm {

struct SwapCommand {
  RunMode mode;
  std::string config_name;  // as typed, further blanks kept
};

// Leading blanks dropped; the mode is the text before the first blank, in
// any letter case, the file name all the text after it, as typed (files
// are found in any letter case, and messages name the file the sysop
// typed).
// Nothing when the tail is no valid command line; `problem`, when given,
// then says why ("unknown run mode SEND").
std::optional<SwapCommand> ParseSwapCommand(std::string_view tail, std::string* problem = nullptr);

}  // namespace fm

#endif  // FM_EXCHANGE_COMMAND_LINE_H_
