#include "web/ad_view.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "common/records/ad_expiry.h"
#include "common/text/letter_case.h"
#include "web/web_text.h"

namespace fm {

namespace {

bool IsBlankByte(char c) {
  const uint8_t byte = static_cast<uint8_t>(c);
  return byte <= 0x20 || byte == 0x7F;
}

// Control bytes are blanks on the page: they end a line like blanks, and a
// line of them is empty.
std::string_view WithoutTrailingBlanks(std::string_view text) {
  // Most of a record is blank padding: eight blanks at a step first.
  constexpr uint64_t kEightBlanks = 0x2020202020202020ull;
  while (text.size() >= 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + text.size() - 8, 8);
    if (word != kEightBlanks) break;
    text.remove_suffix(8);
  }
  while (!text.empty() && IsBlankByte(text.back())) text.remove_suffix(1);
  return text;
}

constexpr Text<kAdLineWidth> kBlankLine = [] {
  Text<kAdLineWidth> line;
  line.fill(' ');
  return line;
}();

std::string_view LineText(const Text<kAdLineWidth>& line) {
  return std::string_view(line.data(), line.size());
}

template <size_t N>
void SetFieldText(std::string& out, const Text<N>& field) {
  out.clear();
  AppendWebText(out, WithoutTrailingBlanks(std::string_view(field.data(), N)));
}

// Names of boards compared as the sysops type them: blanks at the end and
// the case of a-z do not count.
bool SameBoard(std::string_view a, std::string_view b) {
  return SameIgnoringCase(TrimBlanks(a), TrimBlanks(b));
}

}  // namespace

AdView ViewOf(const AdRecord& ad, std::string_view board_name) {
  AdView view;
  FillView(ad, board_name, view);
  return view;
}

void FillView(const AdRecord& ad, std::string_view board_name, AdView& view) {
  view.number = AdNumberText(ad.ad_number);
  view.category = ad.category;
  SetFieldText(view.item, ad.item);
  SetFieldText(view.cost, ad.item_cost);
  SetFieldText(view.posted, ad.posted_date);
  if (const std::optional<Date> expires = AdExpiration(ad)) {
    view.expires = PaddedDate(*expires);
  } else {
    SetFieldText(view.expires, ad.expiration);
  }
  SetFieldText(view.caller, ad.caller_name);
  SetFieldText(view.contact, ad.contact_info);
  const std::string_view origin(ad.origin.data(), ad.origin.size());
  view.origin.clear();
  if (!TrimBlanks(origin).empty() && !SameBoard(origin, board_name))
    SetFieldText(view.origin, ad.origin);
  // Most of an ad's lines are blank: the last one in use is looked for
  // from the end, with one comparison for each line of blanks.
  size_t used = ad.lines.size();
  while (used > 0 && (ad.lines[used - 1] == kBlankLine ||
                      WithoutTrailingBlanks(LineText(ad.lines[used - 1])).empty()))
    --used;
  view.lines.resize(used);
  for (size_t k = 0; k < used; ++k) {
    view.lines[k].clear();
    AppendWebText(view.lines[k], WithoutTrailingBlanks(LineText(ad.lines[k])));
  }
}

std::string AdNumberText(double number) {
  if (std::isnan(number)) return "nan";
  char text[64];
  const double whole = std::trunc(number);
  std::to_chars_result result;
  if (whole == number && std::fabs(number) < 1e15) {
    result = std::to_chars(text, text + sizeof text, static_cast<long long>(number));
  } else {
    result = std::to_chars(text, text + sizeof text, number);
  }
  return std::string(text, result.ptr);
}

std::string CategoryPageName(int number) { return "category-" + std::to_string(number) + ".html"; }

}  // namespace fm
