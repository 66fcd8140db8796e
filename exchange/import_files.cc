/*
 * Holds the parts of an import pass that the ad and message imports share. IsOwnExport recognises
 * this board's own export names, PassOverOwnExports uses it to keep those files out of the list
 * being imported, and FinishImport closes a completed pass.
 */
#include "exchange/import_files.h"

#include "common/console/console.h"
#include "exchange/swap_log.h"

namespace fm {

bool IsOwnExport(std::string_view file_name, std::string_view base_name) {
  // Both names are upper-cased, so "fleama56.mxp" matches the base "FLEAMA".
  const std::string name = UpperCase(std::string(file_name));
  const std::string base = UpperCase(std::string(base_name));
  // The last dot is used, so in "FLEAMA12.AXP.AX$" the span between base and dot is "12.AXP",
  // which is too long to match.
  const size_t dot = name.rfind('.');
  // Checking dot < base.size() first keeps the subtraction below from wrapping around.
  if (dot == std::string::npos || dot < base.size() || !name.starts_with(base)) return false;
  // For "FLEAMA56.AXP" the dot is at 8 and the base is 6 long, giving 2 digits.
  const size_t digits = dot - base.size();
  if (digits < 1 || digits > 2) return false;
  for (size_t at = base.size(); at < dot; ++at) {
    const char ch = name[at];
    // Only 'A' to 'F' are tested, because the name is already upper-case.
    if (!((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'))) return false;
  }
  return true;
}

std::vector<std::string> PassOverOwnExports(std::vector<std::string> files,
                                            const std::optional<std::string>& base_name,
                                            const Clock& clock) {
  if (!base_name) return files;
  std::vector<std::string> others;
  // Lines are collected and appended in one call after the loop.
  std::string log;
  for (std::string& name : files) {
    if (IsOwnExport(name, *base_name)) {
      log +=
          LogLine(clock, ">  Own Export Not Imported: " + name + " ... Still Waiting to be Sent!");
    } else {
      others.push_back(std::move(name));
    }
  }
  if (!log.empty()) AppendLogLines(log);
  return others;
}

void FinishImport(const Clock& clock, RecordFile& data, RecordFile& index,
                  const std::string& log_lines, const std::vector<std::string>& taken) {
  data.Close();
  index.Close();
  if (!log_lines.empty()) AppendLogLines(log_lines);
  std::string undeleted;
  for (const std::string& name : taken) {
    // Each failed delete is caught on its own, so the remaining files are still deleted; those
    // lines are appended together at the end.
    try {
      DeleteFile(name);
    } catch (const FileError& error) {
      undeleted += LogLine(clock, UndeletableFileText(name, error.reason));
    }
  }
  if (!undeleted.empty()) AppendLogLines(undeleted);
}

}  // namespace fm
