#include "exchange/command_line.h"

#include "common/console/console.h"

namespace fm {

bool IsHubMode(RunMode mode) {
  return mode == RunMode::kHubImport || mode == RunMode::kHubExport ||
         mode == RunMode::kHubImpExp;
}

bool RunsImport(RunMode mode) {
  return mode != RunMode::kExport && mode != RunMode::kHubExport;
}

bool RunsExport(RunMode mode) {
  return mode != RunMode::kImport && mode != RunMode::kHubImport;
}

namespace {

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

std::optional<SwapCommand> ParseSwapCommand(std::string_view tail) {
  std::string text =
      UpperCase(std::string(tail.substr(std::min(tail.find_first_not_of(' '), tail.size()))));
  const size_t blank = text.find(' ');
  if (blank == std::string::npos) return std::nullopt;
  const std::optional<RunMode> mode = ModeNamed(std::string_view(text).substr(0, blank));
  std::string config_name = text.substr(blank + 1);
  if (!mode || config_name.empty()) return std::nullopt;
  return SwapCommand{*mode, std::move(config_name)};
}

}  // namespace fm
