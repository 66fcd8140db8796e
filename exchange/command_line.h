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
  std::string config_name;  // upper case, further blanks kept
};

// Leading blanks dropped and a-z raised to upper case; the mode is the
// text before the first blank, the file name all the text after it.
// Nothing when the tail is no valid command line; `problem`, when given,
// then says why ("unknown run mode SEND").
std::optional<SwapCommand> ParseSwapCommand(std::string_view tail,
                                            std::string* problem = nullptr);

}  // namespace fm

#endif  // FM_EXCHANGE_COMMAND_LINE_H_
