// The configuration file: 22 settings by line number.
#ifndef FM_COMMON_CONFIG_CONFIG_H_
#define FM_COMMON_CONFIG_CONFIG_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

constexpr int kConfigLines = 22;

// The settings the programs treat by number.
constexpr int kSystemFileSetting = 1;  // on a GT board it names GTUSER.BBS
constexpr int kBbsNameSetting = 2;
constexpr int kGtPortSetting = 5;  // 5 and 6 are in the file only on a GT board
constexpr int kGtNodeSetting = 6;
constexpr int kExportFileSetting = 17;  // FMSWAP EXPORT File Name
// A file without the GT lines: settings 7 to 22 stand two lines higher.
constexpr int kShortConfigLines = kConfigLines - 2;

// Settings held as text exactly as read; entry 0 is unused.
struct Config {
  std::array<std::string, kConfigLines + 1> line{};
};

// The editor's view of one setting (lines 7 and 16 are reserved and have
// none).
struct ConfigField {
  int line;
  const char* label;
  const char* help;
  int max_length;
  const char* default_value;
};
// The 20 editable settings in line order.
const std::vector<ConfigField>& ConfigFields();

// A new file's settings.
Config DefaultConfig();

// The rule for setting 17, the FMSWAP EXPORT file name: every character
// may stand in a DOS file name (a full stop included), so nothing made
// from it can name a file outside the board's directory.
bool IsDosNameText(std::string_view text);

// Line 1, in upper case, contains "GTUSER.BBS".
bool HasGtLines(const Config& config);
bool NamesGtUserFile(std::string_view system_file);
// Settings 5 and 6, which only a GT board's file holds.
bool IsGtSetting(int setting);
// The line of the file that holds `setting` (1 to 22), by the GT rule.
int FileLineOfSetting(int setting, bool gt_lines);

// The editor's reading of a file's lines (fm::ReadTextLines of the file, kept
// byte for byte): 20 lines leave entries 5 and 6 to the given GT values and
// fill 7 to 22; any other count fills entries 1 to n (at most 22); entries
// the file does not supply keep `previous`.
Config ConfigFromLines(const std::vector<std::string>& lines, const Config& previous,
                       const std::string& gt_port, const std::string& gt_node);

// The lines of a file beyond its 22nd, which Config has no room for.
std::vector<std::string> ExtraConfigLines(const std::vector<std::string>& lines);

// The file's lines by the GT rule (20 or 22), each ended by CR LF.
std::string ConfigFileText(const Config& config);
// The same, followed by `extra_lines` (from ExtraConfigLines) when the file
// has its 22 lines. Behind the 20-line form they are left out: any line
// after the 20th would make the file read back as a 22-line file with its
// settings shifted.
std::string ConfigFileText(const Config& config, const std::vector<std::string>& extra_lines);

}  // namespace fm

#endif  // FM_COMMON_CONFIG_CONFIG_H_
