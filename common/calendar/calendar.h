// Dates, the clock, the name generator and generated names.
#ifndef FM_COMMON_CALENDAR_CALENDAR_H_
#define FM_COMMON_CALENDAR_CALENDAR_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fm {

// A Gregorian calendar date held as a day count (0 is 1 January 1970).
struct Date {
  int32_t days = 0;
  friend auto operator<=>(const Date&, const Date&) = default;
};

Date MakeDate(int year, int month, int day);
struct YearMonthDay {
  int year, month, day;
};
YearMonthDay SplitDate(Date date);

// Month, day and four-digit year separated by "-", with or without leading
// zeros, blank-padded ("3-9-1994  " or "03-09-1994"). Anything that is not
// a real calendar date gives nothing.
std::optional<Date> ParseDate(std::string_view text);
Date AddDays(Date date, int days);
// "mm-dd-yyyy", 10 characters.
std::string PaddedDate(Date date);
// "m-d-yyyy" blank-padded to 10 characters.
std::string PlainDate(Date date);

// Upper-case hexadecimal digits without leading zeros ("0" for 0).
std::string HexText(uint32_t value);

// Local wall-clock time, to the second.
struct LocalTime {
  int year = 1970, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime Now() const = 0;
};

// The local date of an instant (seconds and nanoseconds since the epoch)
// as it is, and its time of day rounded to the nearest second: from
// 23:59:59.5 on the time reads 00:00:00 while the date is still today's.
LocalTime LocalTimeAt(int64_t seconds, long nanoseconds);

// The system clock in local time (LocalTimeAt of now).
class SystemClock : public Clock {
 public:
  LocalTime Now() const override;
};

// A clock that says what it is told; for tests.
class FixedClock : public Clock {
 public:
  explicit FixedClock(LocalTime time) : time_(time) {}
  LocalTime Now() const override { return time_; }
  void Set(LocalTime time) { time_ = time; }

 private:
  LocalTime time_;
};

// "mm-dd-yyyy" of the clock's date.
std::string Today(const Clock& clock);
Date TodayDate(const Clock& clock);
// "hh:mm:ss".
std::string TimeOfDay(const Clock& clock);

// The name generator; every program starts it at 327680.
struct Generator {
  uint32_t x = 327680;
};
// The next value r, 0 <= r < 1, as a 4-byte real.
float NextRandom(Generator& generator);
// minutes + seconds of the time of day + floor(k * NextRandom()) + 1.
int NameNumber(Generator& generator, const Clock& clock, int k);

}  // namespace fm

#endif  // FM_COMMON_CALENDAR_CALENDAR_H_
