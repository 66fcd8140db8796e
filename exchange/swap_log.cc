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

std::string InvalidFileText(std::string_view file_name) {
  return ">  Invalid Import File Encountered: " + std::string(file_name) + " ... File Bypassed!";
}

std::string StoppedText(std::string_view reason) {
  return ">  FMSWAP Run Stopped: " + std::string(reason);
}

}  // namespace fm
