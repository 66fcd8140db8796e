// FMUPGRD's command tail: a number of days, or the exchange-file switches.
#ifndef FM_UPGRADE_COMMAND_TAIL_H_
#define FM_UPGRADE_COMMAND_TAIL_H_

#include <cstdint>
#include <string_view>

namespace fm {

struct UpgradeTail {
  int16_t days = 30;            // expiry of converted ads, from today
  bool exchange_files = false;  // "/EXP": convert *.EXP instead
  bool ask = true;              // "/EXPOFF" suppresses the question
};

// Throws WrongCommandLine, before anything is changed, for a word that is
// neither a switch nor the one number of days, and for a number of days
// beyond 16 bits.
UpgradeTail ParseUpgradeTail(std::string_view tail);

}  // namespace fm

#endif  // FM_UPGRADE_COMMAND_TAIL_H_
