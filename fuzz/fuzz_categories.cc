// The category file reader: both readings agree, and a table written back
// out reads in as the same table.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "common/config/category.h"
#include "common/console/console.h"
#include "fuzz/check.h"

namespace fm {
namespace {

using TextTable = std::vector<std::array<std::string, 7>>;

// Runs one of the two readers on the text. A CategoryError becomes nullopt once its entry number
// is checked to lie from 1 to kMaxCategories; any other exception escapes and ends the fuzz run.
template <typename Table>
std::optional<Table> Parse(Table (*parse)(std::string_view), std::string_view text) {
  try {
    return parse(text);
  } catch (const CategoryError& error) {
    Check(error.entry >= 1 && error.entry <= kMaxCategories, "error names an entry 1 to 304");
    return std::nullopt;
  }
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

std::string Number(double value) {
  char text[40];
  // %.17g prints a double with enough digits that reading the text back gives the same double.
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

bool HasQuote(const std::string& text) { return text.find('"') != std::string::npos; }

// Rebuilds a file with each of the seven items quoted, joined by commas and ended with CR LF, and
// needs the text reader to return the same table. A table with a quote in any item is not checked
// at all.
void CheckTextRoundTrip(const TextTable& table) {
  std::string file;
  for (const auto& items : table) {
    for (const std::string& item : items)
      if (HasQuote(item)) return;  // a quote cannot be written back inside quotes
    for (int i = 0; i < 7; ++i) file += (i ? "," : "") + Quoted(items[i]);
    file += "\r\n";
  }
  Check(ParseCategoryTexts(file) == table, "texts written back read the same");
}

// Writes the three numbers bare and the texts quoted, ending lines with a bare LF, so the typed
// reader also meets LF line ends.
void CheckTypedRoundTrip(const CategoryTable& table) {
  std::string file;
  for (const Category& c : table) {
    for (const std::string* item : {&c.name, &c.item4, &c.item6, &c.days_rule})
      if (HasQuote(*item)) return;
    file += Number(c.item1) + "," + Quoted(c.name) + "," + Number(c.days) + "," + Quoted(c.item4) +
            "," + Number(c.item5) + "," + Quoted(c.item6) + "," + Quoted(c.days_rule) + "\n";
  }
  CategoryTable again = ParseCategories(file);
  Check(again.size() == table.size(), "typed table written back has its size");
  for (size_t i = 0; i < table.size(); ++i) {
    const Category& a = table[i];
    const Category& b = again[i];
    Check(a.item1 == b.item1 && a.days == b.days, "whole numbers read back equal");
    // item5 is compared exactly, relying on the full-precision text Number writes.
    Check(a.item5 == b.item5, "real number reads back equal");
    Check(
        a.name == b.name && a.item4 == b.item4 && a.item6 == b.item6 && a.days_rule == b.days_rule,
        "text items read back equal");
  }
}

}  // namespace
}  // namespace fm

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fm;
  // The fuzz bytes are read as text as they stand, with no NUL end needed.
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<TextTable> texts = Parse(&ParseCategoryTexts, text);
  const std::optional<CategoryTable> typed = Parse(&ParseCategories, text);

  if (texts) {
    Check(texts->size() <= kMaxCategories, "at most 304 categories");
    for (const auto& items : *texts)
      for (const std::string& item : items)
        Check(item.find_first_of("\r\n") == std::string::npos, "no line end inside an item");
    CheckTextRoundTrip(*texts);
  }
  if (typed) {
    // The typed reading only adds checks on top of the text reading.
    Check(texts.has_value(), "typed reading succeeds only where the text reading does");
    Check(typed->size() == texts->size(), "both readings find the same entries");
    for (size_t i = 0; i < typed->size(); ++i) {
      const Category& c = (*typed)[i];
      const auto& items = (*texts)[i];
      Check(c.name == items[1] && c.item4 == items[3] && c.item6 == items[5] &&
                c.days_rule == items[6],
            "text items equal in both readings");
      // The number rules of answers give the same values.
      Check(ToInt16(ReadNumber(items[0])) == c.item1, "item 1 as ReadNumber reads it");
      Check(ToInt16(ReadNumber(items[2])) == c.days, "item 3 as ReadNumber reads it");
      Check(static_cast<float>(ReadNumber(items[4])) == c.item5, "item 5 as ReadNumber reads it");
    }
    CheckTypedRoundTrip(*typed);
  }
  return 0;
}
