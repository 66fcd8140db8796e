// The configuration reader: entries land by the 20/22-line rule, a
// configuration written by the editor reads back the same, FMSWAP finds
// the export file name the editor wrote, the name it makes from it stays
// in the current directory, and a refused name is reported whole.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/config/config.h"
#include "common/errors.h"
#include "common/files/files.h"
#include "exchange/swap_setup.h"
#include "fuzz/check.h"

namespace fm {
namespace {

Config Marked(const std::string& mark) {
  Config config;
  for (int k = 1; k <= kConfigLines; ++k) config.line[k] = mark + std::to_string(k);
  return config;
}

bool SameEntries(const Config& a, const Config& b) {
  for (int k = 1; k <= kConfigLines; ++k)
    if (a.line[k] != b.line[k]) return false;
  return true;
}

bool HasCapitalGtName(const std::string& line) {
  return line.find("GTUSER.BBS") != std::string::npos;
}

void CheckEntries(const std::vector<std::string>& lines, const Config& previous,
                  const Config& config) {
  const size_t n = lines.size();
  for (int k = 1; k <= kConfigLines; ++k) {
    std::string expected;
    if (n == 20) {
      expected = k <= 4 ? lines[k - 1] : k == 5 ? "port" : k == 6 ? "node" : lines[k - 3];
    } else {
      expected = static_cast<size_t>(k) <= n ? lines[k - 1] : previous.line[k];
    }
    Check(config.line[k] == expected, "entry filled by the 20/22-line rule");
  }
  const std::vector<std::string> extra = ExtraConfigLines(lines);
  const std::vector<std::string> expected_extra =
      n > kConfigLines ? std::vector<std::string>(lines.begin() + kConfigLines, lines.end())
                       : std::vector<std::string>();
  Check(extra == expected_extra, "lines after the 22nd are the extra lines");
}

void CheckRoundTrip(const Config& config, const std::vector<std::string>& extra) {
  const std::string text = ConfigFileText(config, extra);
  const std::vector<std::string> lines = SplitLines(text);
  const bool gt = HasGtLines(config);
  Check(lines.size() == (gt ? kConfigLines + extra.size() : 20), "written file has 20 or 22 lines");
  const Config again = ConfigFromLines(lines, Marked("other"), config.line[5], config.line[6]);
  Check(SameEntries(again, config), "written configuration reads back the same");
  if (gt) Check(ExtraConfigLines(lines) == extra, "extra lines kept behind 22 lines");

  // FMSWAP finds the editor's setting 17 unless line 1 names GTUSER.BBS in
  // mixed letters (then the two programs disagree about the GT lines).
  const bool same_view = gt == HasCapitalGtName(config.line[1]);
  const std::optional<std::string> setting = ExportFileSetting(lines);
  Check(setting.has_value(), "a written file has setting 17");
  if (same_view) Check(*setting == config.line[17], "FMSWAP reads the editor's setting 17");
}

void CheckExportName(const std::vector<std::string>& lines) {
  const std::optional<std::string> setting = ExportFileSetting(lines);
  if (!setting) {
    Check(lines.size() < 17, "setting 17 missing only from a short file");
    return;
  }
  if (!IsDosNameText(*setting)) {
    // The stop report travels as a C string (what()), so a NUL would cut it.
    const std::string report = UnsafeExportNameText(*setting, "FLEAMART.CFG");
    Check(std::string(FatalError(report).what()) == report, "the stop report is whole");
    for (char c : report)
      Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "no control byte in the report");
    return;
  }
  const std::string base = ExportBaseName(*setting);
  Check(base.size() <= 6, "base name at most 6 characters");
  Check(base.find_first_of(std::string_view("/\\.\0", 4)) == std::string::npos,
        "base name has no path separator, full stop or NUL");
  Check(IsDosNameText(base), "base name is DOS name text");
}

}  // namespace
}  // namespace fm

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fm;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = SplitLines(text);
  for (const std::string& line : lines)
    Check(line.find('\n') == std::string::npos, "no line feed inside a line");

  const Config previous = Marked("previous");
  const Config config = ConfigFromLines(lines, previous, "port", "node");
  CheckEntries(lines, previous, config);
  CheckRoundTrip(config, ExtraConfigLines(lines));
  CheckExportName(lines);
  return 0;
}
