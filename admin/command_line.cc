#include "admin/command_line.h"

#include "common/console/console.h"

namespace fm {

namespace {

std::string Trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

CommandLine ParseCommandTail(std::string_view tail) {
  std::string upper = UpperCase(std::string(tail));

  CommandLine line;
  size_t event = upper.find("/EVENT");
  if (event != std::string::npos) {
    line.event_mode = true;
    upper.erase(event);
  }
  line.config_file_name = Trimmed(upper);
  return line;
}

}  // namespace fm
