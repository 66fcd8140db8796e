/*
 * Converts between calendar dates and day counts, reads and writes dates in the month-day-year
 * spellings, turns the clock into a local date and time, and draws the values behind generated
 * names. ParseDate checks every field before calling MakeDate, so each Date it returns is a real
 * day. The writers go back through SplitDate. NameNumber adds the clock's minutes and seconds to
 * the next NextRandom value, so each call advances the Generator it is given.
 */
#include "common/calendar/calendar.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace fm {

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return kDays[month - 1];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1 to `max_digits` digits at `pos`; false when there are none or
// more than allowed.
bool ReadDigits(std::string_view text, size_t& pos, size_t min_digits, size_t max_digits,
                int& value) {
  size_t start = pos;
  value = 0;
  while (pos < text.size() && IsDigit(text[pos])) {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    // Checked after each digit, so a third digit where two are allowed fails at once: "003" is
    // refused rather than read as 3.
    if (pos - start > max_digits) return false;
  }
  return pos - start >= min_digits;
}

}  // namespace

// Day counts follow the proleptic Gregorian calendar, computed in 400-year
// eras so that no table of years is needed.
Date MakeDate(int year, int month, int day) {
  // Years are counted from March, so January and February belong to the previous year and a leap
  // day comes last. For 1 January 1970: y is 1969, era 4, year_of_era 369, day_of_year 306,
  // day_of_era 135080, giving 584388 + 135080 - 719468 = 0.
  int y = month <= 2 ? year - 1 : year;
  // Subtracting 399 first makes the division round down for negative years.
  int era = (y >= 0 ? y : y - 399) / 400;
  int year_of_era = y - era * 400;
  int day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  int day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return Date{era * 146097 + day_of_era - 719468};
}

YearMonthDay SplitDate(Date date) {
  int z = date.days + 719468;
  int era = (z >= 0 ? z : z - 146096) / 146097;
  int day_of_era = z - era * 146097;
  int year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  int day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  int mp = (5 * day_of_year + 2) / 153;
  int day = day_of_year - (153 * mp + 2) / 5 + 1;
  // mp counts months with March as 0, so mp 10 and 11 are January and February, which line up with
  // the next calendar year.
  int month = mp < 10 ? mp + 3 : mp - 9;
  int year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

std::optional<Date> ParseDate(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  size_t last = text.find_last_not_of(' ');
  // Only spaces are trimmed, on both sides; a tab or any other byte makes the text fail.
  std::string_view core = text.substr(first, last - first + 1);

  size_t pos = 0;
  int month, day, year;
  if (!ReadDigits(core, pos, 1, 2, month)) return std::nullopt;
  if (pos >= core.size() || core[pos++] != '-') return std::nullopt;
  if (!ReadDigits(core, pos, 1, 2, day)) return std::nullopt;
  if (pos >= core.size() || core[pos++] != '-') return std::nullopt;
  // The year must have exactly four digits, so "94" and "19940" both fail.
  if (!ReadDigits(core, pos, 4, 4, year)) return std::nullopt;
  if (pos != core.size()) return std::nullopt;

  // Year 0 is refused, so "0-0-0000" gives nothing.
  if (year < 1 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  return MakeDate(year, month, day);
}

Date AddDays(Date date, int days) { return Date{date.days + days}; }

std::string PaddedDate(Date date) {
  YearMonthDay d = SplitDate(date);
  // Years outside 0 to 9999 go through snprintf, which widens the year: 10000 prints as
  // "01-01-10000".
  if (d.year >= 0 && d.year <= 9999) {
    // The common case without printf, as a page of ads prints thousands.
    const char text[10] = {static_cast<char>('0' + d.month / 10),
                           static_cast<char>('0' + d.month % 10),
                           '-',
                           static_cast<char>('0' + d.day / 10),
                           static_cast<char>('0' + d.day % 10),
                           '-',
                           static_cast<char>('0' + d.year / 1000),
                           static_cast<char>('0' + d.year / 100 % 10),
                           static_cast<char>('0' + d.year / 10 % 10),
                           static_cast<char>('0' + d.year % 10)};
    return std::string(text, sizeof text);
  }
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", d.month, d.day, d.year);
  return text;
}

std::string PlainDate(Date date) {
  YearMonthDay d = SplitDate(date);
  char text[32];
  std::snprintf(text, sizeof text, "%d-%d-%04d", d.month, d.day, d.year);
  std::string result = text;
  // Shorter dates are padded and longer ones are kept whole.
  if (result.size() < 10) result.resize(10, ' ');
  return result;
}

std::string HexText(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(value));
  return text;
}

LocalTime LocalTimeAt(int64_t seconds, long nanoseconds) {
  // Rounding the instant before taking its date would make tomorrow
  // "today" for the last half second of the day.
  time_t instant = static_cast<time_t>(seconds);
  // Only the time of day uses the rounded instant; the date comes from the unrounded one.
  time_t rounded = instant + (nanoseconds >= 500000000 ? 1 : 0);
  tm date{};
  localtime_r(&instant, &date);
  tm time{};
  localtime_r(&rounded, &time);
  return LocalTime{date.tm_year + 1900, date.tm_mon + 1, date.tm_mday,
                   time.tm_hour,        time.tm_min,     time.tm_sec};
}

LocalTime SystemClock::Now() const {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return LocalTimeAt(now.tv_sec, now.tv_nsec);
}

std::string Today(const Clock& clock) { return PaddedDate(TodayDate(clock)); }

Date TodayDate(const Clock& clock) {
  LocalTime now = clock.Now();
  return MakeDate(now.year, now.month, now.day);
}

std::string TimeOfDay(const Clock& clock) {
  LocalTime now = clock.Now();
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
  return text;
}

float NextRandom(Generator& generator) {
  // The product is taken in 64 bits and cut to its low 24 bits, so x stays below 2^24 and the
  // result stays below 1.
  uint64_t next = uint64_t{generator.x} * 16598013u + 12820163u;
  generator.x = static_cast<uint32_t>(next & 0xFFFFFFu);
  return static_cast<float>(generator.x) / 16777216.0f;
}

int NameNumber(Generator& generator, const Clock& clock, int k) {
  std::string time = TimeOfDay(clock);
  // Minutes and seconds are read from fixed positions of "hh:mm:ss".
  int minutes = (time[3] - '0') * 10 + (time[4] - '0');
  int seconds = (time[6] - '0') * 10 + (time[7] - '0');
  // r is x / 2^24, so k * r is exact in double precision.
  double r = NextRandom(generator);
  // At 10:20:30 with k 50 and a fresh generator, r is about 0.7055 and floor(35.27) is 35, so the
  // result is 20 + 30 + 35 + 1 = 86.
  return minutes + seconds + static_cast<int>(std::floor(k * r)) + 1;
}

}  // namespace fm
