/*
 * Splits the FMSWAP command tail into a run mode and a configuration file name. When it cannot, it
 * builds a one-line reason, with a hint when the two words look swapped.
 */
#include "exchange/command_line.h"

#include "common/console/console.h"

namespace fm {

namespace {

// Matches upper-case words only, so callers upper-case the word first.
std::optional<RunMode> ModeNamed(std::string_view word) {
  if (word == "IMPORT") return RunMode::kImport;
  if (word == "EXPORT") return RunMode::kExport;
  if (word == "IMPEXP") return RunMode::kImpExp;
  if (word == "HUBIMPORT") return RunMode::kHubImport;
  if (word == "HUBEXPORT") return RunMode::kHubExport;
  if (word == "HUBIMPEXP") return RunMode::kHubImpExp;
  return std::nullopt;
}

}  // namespace

std::optional<SwapCommand> ParseSwapCommand(std::string_view tail, std::string* problem) {
  // For a tail of only blanks, find_first_not_of gives npos, which min clamps to the size, leaving
  // empty text.
  const std::string text(tail.substr(std::min(tail.find_first_not_of(' '), tail.size())));
  const size_t blank = std::min(text.find(' '), text.size());
  const std::string mode_word = text.substr(0, blank);
  const std::optional<RunMode> mode = ModeNamed(UpperCase(mode_word));
  std::string config_name = blank < text.size() ? text.substr(blank + 1) : "";
  if (mode && !config_name.empty()) return SwapCommand{*mode, std::move(config_name)};
  if (problem) {
    // The swap hint needs both a '.' in the first word and a mode name after it, so "HUB IMPORT"
    // gets no hint.
    if (mode_word.empty()) {
      *problem = "no run mode and no configuration file named";
    } else if (!mode) {
      // As typed: often a file name put first.
      *problem = "unknown run mode " + mode_word;
      // The order is easy to turn round in a crontab.
      if (ModeNamed(UpperCase(config_name)) && mode_word.find('.') != std::string::npos) {
        *problem += " (the run mode comes first)";
      }
    } else {
      *problem = "no configuration file named";
    }
  }
  return std::nullopt;
}

}  // namespace fm
