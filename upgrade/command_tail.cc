#include "upgrade/command_tail.h"

#include <optional>
#include <string>

#include "common/console/console.h"
#include "common/errors.h"

namespace fm {

UpgradeTail ParseUpgradeTail(std::string_view tail) {
  std::string upper = UpperCase(std::string(tail));
  upper.erase(0, upper.find_first_not_of(' '));

  UpgradeTail result;
  std::optional<int16_t> days = ToInt16(ReadNumber(upper));
  if (!days) {
    throw FatalError("days must be between -32768 and 32767; nothing was changed");
  }
  result.days = *days == 0 ? 30 : *days;
  result.exchange_files = upper.find("/EXP") != std::string::npos;
  result.ask = upper.find("/EXPOFF") == std::string::npos;
  return result;
}

}  // namespace fm
