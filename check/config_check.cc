// The configuration file, the category file and the category exclusion
// list, read as the programs that use them read them.
#include <optional>
#include <string>
#include <vector>

#include "check/board.h"
#include "common/config/category.h"
#include "common/config/config.h"
#include "common/config/exchange_names.h"
#include "common/files/files.h"
#include "common/text/numbers.h"

namespace fm {

// Returns false with reason set only when the configuration file is missing or unreadable, that is
// when nothing can be checked. A wrong line count or a bad export setting becomes a finding, and
// the function still returns true.
bool CheckConfiguration(Board& board, const std::string& config_name, std::string& reason) {
  // The name as typed may hold any bytes, so every message uses the escaped form.
  const std::string name = Shown(config_name);
  if (!FileExists(config_name)) {
    reason =
        name + ": missing; run fmcheck in the board's directory, or name its configuration file";
    return false;
  }
  std::vector<std::string> lines;
  try {
    lines = ReadTextLines(config_name);
  } catch (const FileError& error) {
    reason = name + ": cannot be read (" + Shown(error.what()) + "); make it readable";
    return false;
  }
  // Counted only after a successful read, so a missing or unreadable file adds nothing to
  // files_checked.
  ++board.files_checked;

  const size_t count = lines.size();
  // Two lengths are accepted, kShortConfigLines and kConfigLines, and the message calls them 20
  // and 22. A 15-line file gives "15 lines, where a configuration has 20 or 22".
  if (count != kShortConfigLines && count != kConfigLines) {
    board.findings.Add(name, std::to_string(count) + " lines, where a configuration has 20 or 22",
                       "run FMADMIN choice 4 and save it");
  }
  // An empty result means the lines stop before that setting, so a short file can draw both this
  // finding and the line-count one.
  const std::optional<std::string> setting = ExportFileSetting(lines);
  if (!setting) {
    board.findings.Add(name, "the file ends before the FMSWAP EXPORT File Name, so FMSWAP stops",
                       "run FMADMIN choice 4 and save it");
  } else if (!IsDosNameText(*setting)) {
    board.findings.Add(
        name,
        "FMSWAP EXPORT File Name " + Quoted(*setting) + " is not a DOS file name, so FMSWAP stops",
        "run FMADMIN choice 4 and change it");
  }
  return true;
}

namespace {

// board.categories is set only when the load succeeds. On a missing or faulty file it stays empty,
// and the ad checks then skip their category range tests.
void CheckCategoryFile(Board& board) {
  if (!FileExists(kCategoryFile)) {
    board.findings.Add(kCategoryFile, "missing, so FMADMIN and FMUPGRD stop", "write it by hand");
    return;
  }
  ++board.files_checked;
  try {
    board.categories = static_cast<int>(LoadCategories().size());
  } catch (const CategoryError& error) {
    // CategoryError names the entry at fault, so this finding uses the record-numbered form of
    // Add.
    board.findings.Add(kCategoryFile, error.entry, Shown(error.reason), "fix it by hand");
  } catch (const FileError& error) {
    board.findings.Add(kCategoryFile, "cannot be read (" + Shown(error.what()) + ")",
                       "make it readable");
  }
}

void CheckExclusionList(Board& board) {
  // The exclusion list is optional, so its absence is not reported.
  if (!FileExists(kExclusionFile)) return;
  ++board.files_checked;
  std::vector<std::string> lines;
  try {
    lines = ReadTextLines(kExclusionFile);
  } catch (const FileError& error) {
    board.findings.Add(kExclusionFile, "cannot be read (" + Shown(error.what()) + ")",
                       "make it readable");
    return;
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    // Each line must read as a 16-bit number. Findings number lines from 1, so a bad third line is
    // reported as record 3.
    if (!ToInt16(ReadNumber(lines[i]))) {
      board.findings.Add(kExclusionFile, static_cast<int64_t>(i + 1),
                         Quoted(lines[i]) + " is outside -32768 to 32767, so FMSWAP ignores it",
                         "fix it by hand");
    }
  }
}

}  // namespace

// The category file goes first because it sets board.categories, which the later ad field checks
// read.
void CheckCategoryFiles(Board& board) {
  CheckCategoryFile(board);
  CheckExclusionList(board);
}

}  // namespace fm
