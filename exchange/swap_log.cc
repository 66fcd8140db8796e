#include "exchange/swap_log.h"

#include "common/files/files.h"

namespace fm {

std::string LogLine(const Clock& clock, std::string_view text) {
  std::string line = Today(clock);
  line += text;
  line += "\r\n";
  return line;
}

void AppendLogLines(std::string_view lines) { AppendToFile(kSwapLogFile, lines); }

void AppendLogLine(const Clock& clock, std::string_view text) {
  AppendLogLines(LogLine(clock, text));
}

}  // namespace fm
