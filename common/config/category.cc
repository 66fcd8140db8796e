#include "common/config/category.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/files/files.h"

namespace fm {

CategoryError::CategoryError(int entry_number, const std::string& reason_text)
    : FatalError(std::string(kCategoryFile) + " entry " + std::to_string(entry_number) + ": " +
                 reason_text),
      entry(entry_number),
      reason(reason_text) {}

namespace {

constexpr int kItems = 7;
constexpr char kEndOfFileMark = 0x1A;  // DOS editors end text files with it

struct Item {
  std::string text;
  bool quoted = false;
};

// Walks the file's lines as a stream of items separated by commas and line
// ends.
class ItemReader {
 public:
  explicit ItemReader(std::string_view text) {
    text = text.substr(0, text.find(kEndOfFileMark));
    lines_ = SplitLines(text);
    // A last line without a line end ends with the file, not a separator.
    last_line_ended_ = !text.empty() && (text.back() == '\r' || text.back() == '\n');
  }

  // Skips blanks and empty lines before an entry; false at the end of the
  // file.
  bool AtEntry() {
    while (!AtEnd() && (IsBlank(Peek()) || IsLineEnd(Peek()))) Advance();
    return !AtEnd();
  }

  Item Read(int entry, int item_number) {
    while (!AtEnd() && IsBlank(Peek())) Advance();
    if (AtEnd())
      throw CategoryError(entry, "the file ends before item " + std::to_string(item_number));
    Item item;
    if (Peek() == '"') {
      Advance();
      size_t start = pos_;
      while (!AtEnd() && Peek() != '"' && !IsLineEnd(Peek())) Advance();
      if (AtEnd() || Peek() != '"')
        throw CategoryError(entry, "item " + std::to_string(item_number) + " has no closing quote");
      item.text = Line().substr(start, pos_ - start);
      item.quoted = true;
      Advance();
      while (!AtEnd() && IsBlank(Peek())) Advance();
      if (!AtEnd() && Peek() != ',' && !IsLineEnd(Peek()))
        throw CategoryError(
            entry, "item " + std::to_string(item_number) + " has text after its closing quote");
    } else {
      size_t start = pos_;
      while (!AtEnd() && Peek() != ',' && !IsLineEnd(Peek())) Advance();
      size_t end = pos_;
      while (end > start && IsBlank(Line()[end - 1])) --end;
      item.text = Line().substr(start, end - start);
    }
    SkipSeparator();
    return item;
  }

 private:
  // The end of a line reads as '\n'; lines hold no line-end bytes.
  static constexpr char kLineEnd = '\n';
  static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
  static bool IsLineEnd(char c) { return c == kLineEnd; }
  bool AtEnd() const {
    return line_ >= lines_.size() ||
           (!last_line_ended_ && line_ + 1 == lines_.size() && pos_ >= Line().size());
  }
  const std::string& Line() const { return lines_[line_]; }
  char Peek() const { return pos_ < Line().size() ? Line()[pos_] : kLineEnd; }
  // Moves past the character at hand; past a line end to the next line.
  void Advance() {
    if (pos_ < Line().size()) {
      ++pos_;
    } else {
      ++line_;
      pos_ = 0;
    }
  }

  // A comma or a line end.
  void SkipSeparator() {
    if (!AtEnd() && (Peek() == ',' || IsLineEnd(Peek()))) Advance();
  }

  std::vector<std::string> lines_;
  bool last_line_ended_ = false;
  size_t line_ = 0;
  size_t pos_ = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The whole text must be one decimal number: sign, digits, decimal point
// with digits, exponent "E" or "D" with sign and digits. A quoted item is
// text, not a number.
double NumberItem(const Item& item, int entry, int item_number) {
  const std::string& t = item.text;
  size_t pos = 0;
  if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) ++pos;
  size_t digits = 0;
  while (pos < t.size() && IsDigit(t[pos])) ++pos, ++digits;
  if (pos < t.size() && t[pos] == '.') {
    ++pos;
    while (pos < t.size() && IsDigit(t[pos])) ++pos, ++digits;
  }
  bool valid = !item.quoted && digits > 0;
  if (valid && pos < t.size() &&
      (t[pos] == 'E' || t[pos] == 'e' || t[pos] == 'D' || t[pos] == 'd')) {
    ++pos;
    if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) ++pos;
    size_t exponent_digits = 0;
    while (pos < t.size() && IsDigit(t[pos])) ++pos, ++exponent_digits;
    valid = exponent_digits > 0;
  }
  if (!valid || pos != t.size())
    throw CategoryError(entry, "item " + std::to_string(item_number) + " is not a number");
  std::string c_form = t;
  for (char& c : c_form)
    if (c == 'D' || c == 'd') c = 'E';
  return std::strtod(c_form.c_str(), nullptr);
}

int16_t Int16Item(const Item& item, int entry, int item_number) {
  // Nearest whole number, halves to the even one, as every number is read.
  double value = std::nearbyint(NumberItem(item, entry, item_number));
  if (!(value >= -32768 && value <= 32767))
    throw CategoryError(entry,
                        "item " + std::to_string(item_number) + " is outside -32768 to 32767");
  return static_cast<int16_t>(value);
}

float FloatItem(const Item& item, int entry, int item_number) {
  double value = NumberItem(item, entry, item_number);
  if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
    throw CategoryError(entry, "item " + std::to_string(item_number) +
                                   " is too large for a single-precision number");
  return static_cast<float>(value);
}

}  // namespace

CategoryTable ParseCategories(std::string_view text) {
  CategoryTable table;
  ItemReader reader(text);
  while (static_cast<int>(table.size()) < kMaxCategories && reader.AtEntry()) {
    int entry = static_cast<int>(table.size()) + 1;
    Category category;
    category.item1 = Int16Item(reader.Read(entry, 1), entry, 1);
    category.name = reader.Read(entry, 2).text;
    category.days = Int16Item(reader.Read(entry, 3), entry, 3);
    category.item4 = reader.Read(entry, 4).text;
    category.item5 = FloatItem(reader.Read(entry, 5), entry, 5);
    category.item6 = reader.Read(entry, 6).text;
    category.days_rule = reader.Read(entry, 7).text;
    table.push_back(std::move(category));
  }
  return table;
}

std::vector<std::array<std::string, 7>> ParseCategoryTexts(std::string_view text) {
  std::vector<std::array<std::string, 7>> table;
  ItemReader reader(text);
  while (static_cast<int>(table.size()) < kMaxCategories && reader.AtEntry()) {
    int entry = static_cast<int>(table.size()) + 1;
    std::array<std::string, 7> items;
    for (int i = 0; i < kItems; ++i) items[i] = reader.Read(entry, i + 1).text;
    table.push_back(std::move(items));
  }
  return table;
}

}  // namespace fm
