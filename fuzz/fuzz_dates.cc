// ParseDate and the day arithmetic: a parsed date prints back, in both
// spellings, to a text that parses to the same day; day counts and
// calendar dates convert into each other; the day after a date is the
// next calendar day.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/calendar/calendar.h"
#include "fuzz/check.h"

namespace fm {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsCalendarDate(const YearMonthDay& d) {
  return d.year >= 1 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month);
}

bool SameDay(const YearMonthDay& a, const YearMonthDay& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

YearMonthDay NextDay(YearMonthDay d) {
  if (d.day < DaysInMonth(d.year, d.month)) return {d.year, d.month, d.day + 1};
  if (d.month < 12) return {d.year, d.month + 1, 1};
  return {d.year + 1, 1, 1};
}

// What a date of years 1 to 9999 must satisfy.
void CheckDate(Date date) {
  const YearMonthDay parts = SplitDate(date);
  Check(IsCalendarDate(parts), "a day count splits into a calendar date");
  Check(MakeDate(parts.year, parts.month, parts.day) == date, "split and make give the day back");

  const std::string padded = PaddedDate(date);
  const std::string plain = PlainDate(date);
  Check(padded.size() == 10 && plain.size() == 10, "both spellings are 10 characters");
  Check(ParseDate(padded) == date, "the padded spelling parses to the same day");
  Check(ParseDate(plain) == date, "the plain spelling parses to the same day");
  char expected[16];
  std::snprintf(expected, sizeof expected, "%02d-%02d-%04d", parts.month, parts.day, parts.year);
  Check(padded == expected, "padded spelling is mm-dd-yyyy");

  if (parts.year < 9999 || parts.month < 12 || parts.day < 31)
    Check(SameDay(SplitDate(AddDays(date, 1)), NextDay(parts)), "the day after is the next day");
}

}  // namespace
}  // namespace fm

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fm;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const std::optional<Date> date = ParseDate(text)) {
    CheckDate(*date);
    // The numbers in the text are the date's month, day and year.
    const YearMonthDay parts = SplitDate(*date);
    int month = 0, day = 0, year = 0;
    const std::string core(text.substr(text.find_first_not_of(' ')));
    Check(std::sscanf(core.c_str(), "%d-%d-%d", &month, &day, &year) == 3 &&
              SameDay(parts, YearMonthDay{year, month, day}),
          "the parsed day is the one written");
  }

  // A day count taken from the input, within years 1 to 9999, and a
  // distance to another day.
  if (size >= 8) {
    const int32_t first = MakeDate(1, 1, 1).days;
    const int32_t last = MakeDate(9999, 12, 31).days;
    uint32_t raw, step_raw;
    std::memcpy(&raw, data, 4);
    std::memcpy(&step_raw, data + 4, 4);
    const Date date{first + static_cast<int32_t>(raw % static_cast<uint32_t>(last - first + 1))};
    CheckDate(date);
    const int step = static_cast<int>(step_raw % 80001) - 40000;
    const Date later = AddDays(date, step);
    Check(later.days - date.days == step, "AddDays moves by its count");
    Check(AddDays(later, -step) == date, "AddDays back returns");
    if (later.days >= first && later.days <= last) CheckDate(later);
  }
  return 0;
}
