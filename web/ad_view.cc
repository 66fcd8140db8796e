#include "web/ad_view.h"

#include <charconv>
#include <cmath>

#include "common/records/ad_expiry.h"
#include "web/web_text.h"

namespace fm {

namespace {

template <size_t N>
std::string FieldText(const Text<N>& field) {
  return WebText(TrimBlanks(std::string_view(field.data(), N)));
}

// Names of boards compared as the sysops type them: blanks at the end and
// the case of a-z do not count.
bool SameBoard(std::string_view a, std::string_view b) {
  a = TrimBlanks(a);
  b = TrimBlanks(b);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

}  // namespace

AdView ViewOf(const AdRecord& ad, std::string_view board_name) {
  AdView view;
  view.number = AdNumberText(ad.ad_number);
  view.category = ad.category;
  view.item = FieldText(ad.item);
  view.cost = FieldText(ad.item_cost);
  view.posted = FieldText(ad.posted_date);
  const std::optional<Date> expires = AdExpiration(ad);
  view.expires = expires ? PaddedDate(*expires) : FieldText(ad.expiration);
  view.caller = FieldText(ad.caller_name);
  view.contact = FieldText(ad.contact_info);
  const std::string origin(ad.origin.begin(), ad.origin.end());
  if (!TrimBlanks(origin).empty() && !SameBoard(origin, board_name))
    view.origin = FieldText(ad.origin);
  for (const Text<kAdLineWidth>& line : ad.lines) {
    // Control bytes are blanks on the page, so a line of them is empty.
    view.lines.push_back(std::string(TrimBlanks(WebText(GetText(line)))));
  }
  while (!view.lines.empty() && view.lines.back().empty()) view.lines.pop_back();
  return view;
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

std::string CategoryPageName(int number) {
  return "category-" + std::to_string(number) + ".html";
}

}  // namespace fm
