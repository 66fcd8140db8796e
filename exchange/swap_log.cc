#include "exchange/swap_log.h"

#include "common/files/files.h"
#include "common/text/utf8.h"

namespace fm {

std::string LogLine(const Clock& clock, std::string_view text) {
  std::string line = Today(clock);
  // Names come from other boards: one entry is always one line.
  line += PrintableText(text);
  line += "\r\n";
  return line;
}

void AppendLogLines(std::string_view lines) { AppendToFile(kSwapLogFile, lines); }

void AppendLogLine(const Clock& clock, std::string_view text) {
  AppendLogLines(LogLine(clock, text));
}

}  // namespace fm
