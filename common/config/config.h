// The configuration file: 22 settings by line number.
#ifndef FM_COMMON_CONFIG_CONFIG_H_
#define FM_COMMON_CONFIG_CONFIG_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

constexpr int kConfigLines = 22;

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

// Line 1, in upper case, contains "GTUSER.BBS".
bool HasGtLines(const Config& config);

// The editor's reading of a file's lines: 20 lines leave entries 5 and 6
// to the given GT values and fill 7 to 22; any other count fills entries
// 1 to n (at most 22); entries the file does not supply keep `previous`.
Config ConfigFromLines(const std::vector<std::string>& lines,
                       const Config& previous, const std::string& gt_port,
                       const std::string& gt_node);

// The file's lines by the GT rule (20 or 22), each ended by CR LF.
std::string ConfigFileText(const Config& config);

}  // namespace fm

#endif  // FM_COMMON_CONFIG_CONFIG_H_
