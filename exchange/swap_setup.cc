/*
 * Prepares an FMSWAP export: it draws hexadecimal suffixes until both exchange names for the base
 * are free, words the stop message for a bad setting 17, and turns FMEXPORT.CAT into category
 * numbers, logging each line it cannot keep.
 */
#include "exchange/swap_setup.h"

#include "common/console/console.h"
#include "common/files/files.h"
#include "common/text/utf8.h"
#include "exchange/swap_log.h"

namespace fm {

std::optional<std::string> ChooseSuffix(Generator& generator, const Clock& clock,
                                        std::string_view base_name) {
  const std::string base(base_name);
  for (int tries = 0; tries < kSuffixTries; ++tries) {
    // Each try takes a new number from NameNumber and writes it in hexadecimal, so 86 becomes
    // "56".
    std::string suffix = HexText(static_cast<uint32_t>(NameNumber(generator, clock, 50)));
    // Whatever stands at a name, a directory or a link included, takes it:
    // the export could not rename its copy to it.
    if (!EntryExists(base + suffix + ".AXP") && !EntryExists(base + suffix + ".MXP")) {
      return suffix;
    }
  }
  return std::nullopt;
}

std::string UnsafeExportNameText(std::string_view setting, std::string_view config_name) {
  return "FMSWAP EXPORT File Name \"" + PrintableText(setting) + "\" in " +
         std::string(config_name) + " is not a DOS File Name";
}

std::vector<int16_t> LoadExclusionList(const Clock& clock) {
  std::vector<int16_t> categories;
  const std::vector<std::string> lines = ReadTextLines(kExclusionFile);
  for (size_t i = 0; i < lines.size(); ++i) {
    // ReadNumber takes the number at the line's start; ToInt16 fails outside 16 bits, so 99999 is
    // logged, not kept.
    const std::optional<int16_t> category = ToInt16(ReadNumber(lines[i]));
    if (category) {
      categories.push_back(*category);
    } else {
      AppendLogLine(clock, ">  FMEXPORT.CAT Line" + NumberText(static_cast<int>(i + 1)) +
                               " Ignored: Not a Category Number");
    }
  }
  return categories;
}

}  // namespace fm
