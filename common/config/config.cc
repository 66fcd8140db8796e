#include "common/config/config.h"

#include <algorithm>

#include "common/text/letter_case.h"

namespace fm {

const std::vector<ConfigField>& ConfigFields() {
  static const std::vector<ConfigField> fields = {
      {1, " System File            :",
       " Drive\\Path\\Filename of System File (Door.Sys, PCBoard.Sys, etc.) ", 45,
       "C:\\BBS\\DOOR.SYS"},
      {2, " BBS Name               :", " Your BBS Name - Case Sensitive ", 35, "Halcyon-80 BBS"},
      {3, " Sysop's First Name     :",
       " Your First Name or Your First Name & Middle Name/Initial - Case Sensitive ", 35, "Jo"},
      {4, " Sysop's Last Name      :", " Your Last Name - Case Sensitive ", 35, "Hartwell"},
      {5, " GT Comm Port Number    :",
       "  GT-POWER CommPort Number - Use only if using GTUSER.SYS for System File! ", 1, "1"},
      {6, " GT Node Number         :",
       " GT-POWER   Node   Number - Use only if using GTUSER.SYS for System File! ", 1, "1"},
      {8, " Time Out Value         :",
       " Number of Minutes Without Keyboard Activivity, before game times out ", 2, "2"},
      {9, " Bulletin File Name     :", " Drive\\Path\\Filename of the Swapmarket Bulletin ", 45,
       "NONE"},
      {10, " Display Ad Origin      :",
       " Y = Display Originating BBS Name on Each Ad Displayed, N = Do not Display ", 1, "Y"},
      {11, " European Dates         :",
       " Y = Display Dates in European Format (DDMMYY), N = American (MMDDYY) ", 1, "N"},
      {12, " ADD Security           :", " Minimum Security Level Required to use the ADD option ",
       4, "0"},
      {13, " DELETE Security        :",
       " Minimum Security Level Required to use the DELETE option ", 4, "0"},
      {14, " MODIFY Security        :",
       " Minimum Security Level Required to use the MODIFY option ", 4, "0"},
      {15, " MESSAGE Security       :",
       " Minimum Security Level Required to use the MESSAGE CENTER ", 4, "0"},
      {17, " FMSWAP EXPORT File Name:",
       " FMSWAP EXPORT filename. Do NOT use an extension: .EXP will default ", 8, "FLEAMART"},
      {18, " WELCOME File Name      :",
       " FileName for the WELCOME file displayed at start of program ", 8, "WELCOME"},
      {19, " GOODBYE File Name      :",
       " Filename for the GOODBYE file displayed when leaving the program ", 8, "GOODBYE"},
      {20, " Additional BBS Info    :",
       " Additional information to be displayed with Originating BBS Name ", 25, " "},
      {21, " Sysop's BBS Logon Name :",
       " Messages notifying Sysop of Paid Ads waiting, is left to this name ", 25, "SYSOP"},
      {22, " Allow Downloading <Y/N>:",
       " Y = Allow callers to Download Ads and the FMVIEWER file, N = No downloading ", 1, "Y"},
  };
  return fields;
}

Config DefaultConfig() {
  Config config;
  // The reserved lines 7 and 16 of a new file stay empty.
  for (const ConfigField& field : ConfigFields()) config.line[field.line] = field.default_value;
  return config;
}

bool IsDosNameText(std::string_view text) {
  // Any character outside letters, digits and these marks fails, including blank, slash,
  // backslash, colon and bytes above 127. Empty text passes because the loop never runs.
  static constexpr std::string_view kMarks = "!#$%&'()-@^_`{}~.";
  for (char ch : text) {
    const bool letter_or_digit =
        (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
    if (!letter_or_digit && kMarks.find(ch) == std::string_view::npos) return false;
  }
  return true;
}

bool HasGtLines(const Config& config) { return NamesGtUserFile(config.line[kSystemFileSetting]); }

bool NamesGtUserFile(std::string_view system_file) {
  // The whole path is searched after upper-casing, so "c:\gt\GtUser.Bbs" counts, but GTUSER.SYS
  // does not.
  return UpperCase(system_file).find("GTUSER.BBS") != std::string::npos;
}

bool IsGtSetting(int setting) { return setting == kGtPortSetting || setting == kGtNodeSetting; }

int FileLineOfSetting(int setting, bool gt_lines) {
  return gt_lines || setting < kGtPortSetting ? setting : setting - 2;
}

Config ConfigFromLines(const std::vector<std::string>& lines, const Config& previous,
                       const std::string& gt_port, const std::string& gt_node) {
  // Starts from previous so that entries the file does not supply keep their old values.
  Config config = previous;
  // Exactly 20 lines mean the short form. A 21-line file goes to the line-by-line branch below.
  if (lines.size() == kShortConfigLines) {
    for (int k = 1; k <= kConfigLines; ++k) {
      if (IsGtSetting(k)) continue;
      config.line[k] = lines[FileLineOfSetting(k, false) - 1];
    }
    config.line[kGtPortSetting] = gt_port;
    config.line[kGtNodeSetting] = gt_node;
    return config;
  }
  // Lines past the 22nd are not stored here; ExtraConfigLines returns them separately.
  size_t n = std::min<size_t>(lines.size(), kConfigLines);
  for (size_t k = 1; k <= n; ++k) config.line[k] = lines[k - 1];
  return config;
}

std::vector<std::string> ExtraConfigLines(const std::vector<std::string>& lines) {
  if (lines.size() <= static_cast<size_t>(kConfigLines)) return {};
  return std::vector<std::string>(lines.begin() + kConfigLines, lines.end());
}

std::string ConfigFileText(const Config& config) { return ConfigFileText(config, {}); }

std::string ConfigFileText(const Config& config, const std::vector<std::string>& extra_lines) {
  // The form is decided from setting 1 at write time, so editing setting 1 can add or drop
  // settings 5 and 6. Their values stay in Config either way.
  bool gt_lines = HasGtLines(config);
  std::string text;
  for (int k = 1; k <= kConfigLines; ++k) {
    if (!gt_lines && IsGtSetting(k)) continue;
    text += config.line[k];
    // Every line gets CR LF, the last one included.
    text += "\r\n";
  }
  // Only a 22-line file can carry lines after its settings: behind the
  // 20-line form they would make the file read back as 22 lines, every
  // setting from line 5 on shifted by two.
  if (gt_lines) {
    for (const std::string& line : extra_lines) {
      text += line;
      text += "\r\n";
    }
  }
  return text;
}

}  // namespace fm
