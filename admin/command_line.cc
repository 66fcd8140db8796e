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
  // Upper case changes no byte's place, so the switch found in the upper-
  // case copy stands at the same place in the tail.
  const size_t event = UpperCase(tail).find("/EVENT");
  CommandLine line;
  line.event_mode = event != std::string::npos;
  line.config_file_name = Trimmed(tail.substr(0, event));
  return line;
}

}  // namespace fm
