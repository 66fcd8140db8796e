/*
 * Finds setting 17 in a configuration file's raw lines by the same GT rule the editor writes with.
 * From that setting it derives the export base name and the work file name. It also builds the
 * fixed log lines FMSWAP writes about exchange files and stopped runs. The functions work on
 * strings alone and do not touch files.
 */
#include "common/config/exchange_names.h"

#include "common/config/config.h"
#include "common/files/files.h"
#include "common/text/letter_case.h"
#include "common/text/numbers.h"

namespace fm {

std::optional<std::string> ExportFileSetting(const std::vector<std::string>& lines) {
  if (lines.empty()) return std::nullopt;
  // Read as the editor writes: the GT lines are in the file whenever line
  // 1 names GTUSER.BBS in any letter case.
  const bool gt_lines = NamesGtUserFile(lines[kSystemFileSetting - 1]);
  const size_t line = FileLineOfSetting(kExportFileSetting, gt_lines);
  // line is 17 or 15: a 14-line file without GT lines, or a 16-line file with them, ends before
  // the setting.
  if (lines.size() < line) return std::nullopt;
  return lines[line - 1];
}

std::string ExportBaseName(std::string_view setting) {
  // find gives npos when there is no full stop, and substr then keeps the whole text. "NORTHSIDE"
  // becomes "NORTHS", and "Ab.c.d" becomes "Ab".
  std::string_view base = setting.substr(0, setting.find('.'));
  return std::string(base.substr(0, 6));
}

std::string ExportWorkFileName(const std::string& exchange_file) {
  // Replaces the last character with '$': FLEAMA56.AXP becomes FLEAMA56.AX$. On an empty name,
  // size() - 1 wraps, substr keeps the empty text, and the result is "$".
  return exchange_file.substr(0, exchange_file.size() - 1) + "$";
}

std::string InvalidFileText(std::string_view file_name) {
  return ">  Invalid Import File Encountered: " + std::string(file_name) + " ... File Bypassed!";
}

std::string DatabaseFullText(const std::string& database, const std::string& file_name) {
  // No blank follows "Full at", so any gap before the count comes from NumberText's own output.
  return ">  " + database + " Full at" + NumberText(kMaxRecords) + " Records: " + file_name +
         " ... File Kept for a Later Run!";
}

std::string UnreadableFileText(std::string_view file_name, std::string_view reason) {
  return ">  Import File Cannot be Read: " + std::string(file_name) + " (" + std::string(reason) +
         ") ... File Left in Place!";
}

std::string UndeletableFileText(std::string_view file_name, std::string_view reason) {
  return ">  Import File Cannot be Deleted: " + std::string(file_name) + " (" +
         std::string(reason) + ") ... File Left in Place!";
}

std::string StoppedText(std::string_view reason) {
  return ">  FMSWAP Run Stopped: " + std::string(reason);
}

}  // namespace fm
