#include "exchange/swap_log.h"

#include "common/files/files.h"

namespace fm {

void AppendLogLine(const Clock& clock, std::string_view text) {
  std::string line = Today(clock);
  line += text;
  line += "\r\n";
  AppendToFile(kSwapLogFile, line);
}

std::string InvalidFileText(std::string_view file_name) {
  return ">  Invalid Import File Encountered: " + std::string(file_name) + " ... File Bypassed!";
}

std::string StoppedText(std::string_view reason) {
  return ">  FMSWAP Run Stopped: " + std::string(reason);
}

}  // namespace fm
