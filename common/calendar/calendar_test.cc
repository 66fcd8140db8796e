/*
 * Tests the calendar functions with fixed cases and with whole ranges of days. It covers date
 * parsing in both spellings, day-count arithmetic and round trips, the two date writers, a fixed
 * clock and the system clock, and the generator's first values. The clock cases build their
 * instants with mktime from local times. The NameNumber expectations follow from the same first
 * draws that the NextRandom test pins down.
 */
#include "common/calendar/calendar.h"

#include <gtest/gtest.h>

#include <ctime>

namespace fm {
namespace {

// Each case either parses to the given year, month and day or gives nothing; cases that give
// nothing leave the three fields at 0.
TEST(ParseDate, ReadsBothSpellingsAndRefusesWhatIsNoDate) {
  struct Case {
    std::string_view text;
    bool valid;
    int year, month, day;
  };
  const Case cases[] = {
      {"03-09-1994", true, 1994, 3, 9},
      {"3-9-1994  ", true, 1994, 3, 9},
      {"12-31-1999", true, 1999, 12, 31},
      {"7-22-1993 ", true, 1993, 7, 22},
      {"3-09-1994 ", true, 1994, 3, 9},  // mixed padding
      {"  03-09-1994  ", true, 1994, 3, 9},
      {"02-29-1996", true, 1996, 2, 29},
      {"2-29-2000 ", true, 2000, 2, 29},
      {"02-29-1997", false, 0, 0, 0},
      {"2-29-1900 ", false, 0, 0, 0},
      {"04-31-1994", false, 0, 0, 0},
      {"13-01-1994", false, 0, 0, 0},
      {"00-10-1994", false, 0, 0, 0},
      {"01-00-1994", false, 0, 0, 0},
      {"01-32-1994", false, 0, 0, 0},
      {"03-09-94  ", false, 0, 0, 0},  // two-digit year
      {"03-09-19940", false, 0, 0, 0},
      {"003-09-1994", false, 0, 0, 0},
      {"03/09/1994", false, 0, 0, 0},
      {"03-09-1994x", false, 0, 0, 0},
      {"3 -9-1994 ", false, 0, 0, 0},
      {"-3-9-1994 ", false, 0, 0, 0},
      {"+3-9-1994 ", false, 0, 0, 0},
      {"0-0-0000  ", false, 0, 0, 0},
      {"          ", false, 0, 0, 0},
      {"", false, 0, 0, 0},
      {"garbage   ", false, 0, 0, 0},
      {std::string_view("\0\0\0\0\0\0\0\0\0\0", 10), false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    std::optional<Date> date = ParseDate(c.text);
    // ASSERT ends the test at the first case whose result is present when it should be absent, or
    // the reverse, so *date is never read from an empty optional.
    ASSERT_EQ(date.has_value(), c.valid);
    if (c.valid) {
      YearMonthDay d = SplitDate(*date);
      EXPECT_EQ(d.year, c.year);
      EXPECT_EQ(d.month, c.month);
      EXPECT_EQ(d.day, c.day);
    }
  }
}

// Both spellings parse to one Date, and each writer gives back its own spelling.
TEST(ParseDate, BothSpellingsGiveTheSameDay) {
  std::optional<Date> plain = ParseDate("3-9-1994  ");
  std::optional<Date> padded = ParseDate("03-09-1994");
  ASSERT_TRUE(plain && padded);
  EXPECT_EQ(*plain, *padded);
  EXPECT_EQ(PaddedDate(*plain), "03-09-1994");
  EXPECT_EQ(PlainDate(*plain), "3-9-1994  ");
}

TEST(Dates, WrittenInBothSpellings) {
  EXPECT_EQ(PaddedDate(MakeDate(1993, 7, 22)), "07-22-1993");
  EXPECT_EQ(PlainDate(MakeDate(1993, 7, 22)), "7-22-1993 ");
  EXPECT_EQ(PlainDate(MakeDate(1993, 12, 25)), "12-25-1993");
  EXPECT_EQ(PlainDate(MakeDate(2001, 1, 1)), "1-1-2001  ");
  // Four digits of year always, and years past them as printf writes them.
  EXPECT_EQ(PaddedDate(MakeDate(1, 1, 5)), "01-05-0001");
  EXPECT_EQ(PaddedDate(MakeDate(9999, 12, 31)), "12-31-9999");
  EXPECT_EQ(PaddedDate(MakeDate(10000, 1, 1)), "01-01-10000");
}

TEST(Dates, DayCountRoundTripsAndIsContinuous) {
  EXPECT_EQ(MakeDate(1970, 1, 1).days, 0);
  EXPECT_EQ(MakeDate(2000, 3, 1).days - MakeDate(2000, 2, 28).days, 2);
  // 1900 is not a leap year, so 28 February and 1 March are one day apart.
  EXPECT_EQ(MakeDate(1900, 3, 1).days - MakeDate(1900, 2, 28).days, 1);
  // Every day from 1899 to 2101 splits back to itself and follows the
  // previous one by exactly one day.
  Date previous = MakeDate(1898, 12, 31);
  for (int year = 1899; year <= 2101; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= 31; ++day) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
        std::optional<Date> date = ParseDate(text);
        // Day numbers a month lacks, such as 31 for April, fail to parse and are skipped, so
        // continuity is checked only across real dates.
        if (!date) continue;
        // Starting from 31 December 1898 makes 1 January 1899 the first date that must come
        // exactly one day later.
        ASSERT_EQ(date->days, previous.days + 1) << text;
        YearMonthDay d = SplitDate(*date);
        ASSERT_EQ(d.year, year);
        ASSERT_EQ(d.month, month);
        ASSERT_EQ(d.day, day);
        previous = *date;
      }
    }
  }
}

// The cases include negative and zero counts as well as the leap days of 1996 and 2000.
TEST(AddDays, CrossesMonthsYearsAndLeapDays) {
  struct Case {
    Date from;
    int days;
    const char* expected;
  };
  const Case cases[] = {
      {MakeDate(1993, 1, 31), 30, "03-02-1993"},  {MakeDate(1996, 2, 29), 365, "02-28-1997"},
      {MakeDate(1993, 12, 25), 30, "01-24-1994"}, {MakeDate(1996, 2, 28), 1, "02-29-1996"},
      {MakeDate(1999, 12, 31), 1, "01-01-2000"},  {MakeDate(2000, 3, 1), -1, "02-29-2000"},
      {MakeDate(1994, 1, 1), -365, "01-01-1993"}, {MakeDate(1993, 7, 22), 7, "07-29-1993"},
      {MakeDate(1993, 7, 22), 90, "10-20-1993"},  {MakeDate(1993, 7, 22), 0, "07-22-1993"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaddedDate(AddDays(c.from, c.days)), c.expected)
        << PaddedDate(c.from) << " + " << c.days;
  }
}

TEST(HexText, UpperCaseWithoutLeadingZeros) {
  EXPECT_EQ(HexText(0), "0");
  EXPECT_EQ(HexText(10), "A");
  EXPECT_EQ(HexText(86), "56");
  EXPECT_EQ(HexText(716), "2CC");
  EXPECT_EQ(HexText(0xFFFFFFFFu), "FFFFFFFF");
}

TEST(Clock, TodayAndTimeOfDayOfAFixedClock) {
  FixedClock clock({1994, 3, 9, 7, 5, 3});
  EXPECT_EQ(Today(clock), "03-09-1994");
  EXPECT_EQ(TimeOfDay(clock), "07:05:03");
  EXPECT_EQ(TodayDate(clock), MakeDate(1994, 3, 9));
  clock.Set({2000, 12, 31, 23, 59, 59});
  EXPECT_EQ(Today(clock), "12-31-2000");
  EXPECT_EQ(TimeOfDay(clock), "23:59:59");
}

// Each case builds the instant from whole local seconds and then adds nanoseconds, to show that
// rounding changes only the time of day.
TEST(Clock, DateIsTheClocksOwnAndOnlyTheTimeOfDayIsRounded) {
  struct Case {
    LocalTime local;  // whole seconds, in local time
    long nanoseconds;
    const char* today;
    const char* time;
  };
  const Case cases[] = {
      {{1993, 7, 15, 23, 59, 59}, 700000000, "07-15-1993", "00:00:00"},
      {{1993, 7, 15, 23, 59, 59}, 500000000, "07-15-1993", "00:00:00"},
      {{1993, 7, 15, 23, 59, 59}, 499999999, "07-15-1993", "23:59:59"},
      {{1993, 12, 31, 23, 59, 59}, 900000000, "12-31-1993", "00:00:00"},
      {{1994, 3, 9, 10, 20, 30}, 600000000, "03-09-1994", "10:20:31"},
      {{1994, 3, 9, 10, 20, 30}, 400000000, "03-09-1994", "10:20:30"},
      {{1994, 3, 9, 10, 59, 59}, 500000000, "03-09-1994", "11:00:00"},
  };
  for (const Case& c : cases) {
    tm local{};
    local.tm_year = c.local.year - 1900;
    local.tm_mon = c.local.month - 1;
    local.tm_mday = c.local.day;
    local.tm_hour = c.local.hour;
    local.tm_min = c.local.minute;
    local.tm_sec = c.local.second;
    // -1 lets mktime decide whether daylight saving applies to that local time.
    local.tm_isdst = -1;
    time_t seconds = mktime(&local);
    // The clock holds the already rounded LocalTime, so Today and TimeOfDay only format it.
    FixedClock clock(LocalTimeAt(seconds, c.nanoseconds));
    EXPECT_EQ(Today(clock), c.today) << c.today << " " << c.time;
    EXPECT_EQ(TimeOfDay(clock), c.time) << c.today << " " << c.time;
  }
}

// Only the shape is checked, as the real date and time change from run to run.
TEST(Clock, SystemClockGivesARealDateAndTime) {
  SystemClock clock;
  EXPECT_TRUE(ParseDate(Today(clock)).has_value()) << Today(clock);
  std::string time = TimeOfDay(clock);
  ASSERT_EQ(time.size(), 8u);
  EXPECT_EQ(time[2], ':');
  EXPECT_EQ(time[5], ':');
}

TEST(NextRandom, FirstValuesOfEveryRun) {
  Generator generator;
  // A fresh Generator starts at 327680, so these values are the same on every run.
  const float expected[] = {0.7055475f, 0.5334240f, 0.5795186f, 0.2895625f};
  const int by50[] = {35, 26, 28, 14};
  const int by1000[] = {705, 533, 579, 289};
  for (int i = 0; i < 4; ++i) {
    float r = NextRandom(generator);
    EXPECT_NEAR(r, expected[i], 5e-8) << i;
    // Scaled in double precision and truncated, as NameNumber does; the by1000 values are the
    // first three digits of each value.
    EXPECT_EQ(static_cast<int>(50 * static_cast<double>(r)), by50[i]);
    EXPECT_EQ(static_cast<int>(1000 * static_cast<double>(r)), by1000[i]);
  }
}

TEST(NameNumber, TimeOfDayPlusDrawnValue) {
  Generator first;
  FixedClock at_10_20_30({1994, 3, 9, 10, 20, 30});
  int number = NameNumber(first, at_10_20_30, 50);
  // 20 minutes + 30 seconds + floor(50 × 0.7055) = 35, plus 1, gives 86, which is 56 in
  // hexadecimal.
  EXPECT_EQ(number, 86);
  EXPECT_EQ(HexText(number), "56");
  // The second name of the same run draws the second value.
  EXPECT_EQ(NameNumber(first, at_10_20_30, 50), 20 + 30 + 26 + 1);

  Generator second;
  FixedClock at_00_00_10({1994, 3, 9, 0, 0, 10});
  number = NameNumber(second, at_00_00_10, 1000);
  // 0 minutes + 10 seconds + floor(1000 × 0.7055) = 705, plus 1, gives 716, which is 2CC in
  // hexadecimal.
  EXPECT_EQ(number, 716);
  EXPECT_EQ(HexText(number), "2CC");
}

}  // namespace
}  // namespace fm
