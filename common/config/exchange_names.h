// FMSWAP's names and log texts, shared with the board check: setting 17
// (the export file name) as FMSWAP reads it (its rule, IsDosNameText, is in
// config.h), the names of the exchange files and of their work files, the
// exclusion list and the exchange log.
#ifndef FM_COMMON_CONFIG_EXCHANGE_NAMES_H_
#define FM_COMMON_CONFIG_EXCHANGE_NAMES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

constexpr char kExclusionFile[] = "FMEXPORT.CAT";
constexpr char kSwapLogFile[] = "FMSWAP.LOG";

// Setting 17 (the export file name) of a configuration file's lines. Lines
// 5 and 6 are in the file only when line 1 holds "GTUSER.BBS" in any letter
// case (as the editor decides), so setting 17 is the 17th or the 15th line.
// Nothing when the file ends before it.
std::optional<std::string> ExportFileSetting(const std::vector<std::string>& lines);

// The setting as stored, cut at its first full stop and to 6 characters.
std::string ExportBaseName(std::string_view setting);

// An export writes its copies under this name first: FLEAMA56.AXP is
// written as FLEAMA56.AX$, which no import takes for an exchange file.
std::string ExportWorkFileName(const std::string& exchange_file);

// Log texts (after the date) that name an exchange file or end a run.
std::string InvalidFileText(std::string_view file_name);
std::string DatabaseFullText(const std::string& database, const std::string& file_name);
// A file the import could not open or read through, and one it took but
// could not delete; `reason` as the system words it. Both stay in place.
std::string UnreadableFileText(std::string_view file_name, std::string_view reason);
std::string UndeletableFileText(std::string_view file_name, std::string_view reason);
std::string StoppedText(std::string_view reason);

}  // namespace fm

#endif  // FM_COMMON_CONFIG_EXCHANGE_NAMES_H_
