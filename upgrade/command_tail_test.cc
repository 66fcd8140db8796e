/*
 * Table tests for ParseUpgradeTail. Accepted tails are checked for their days, exchange flag and
 * ask flag. Day counts beyond 16 bits must throw WrongCommandLine. Words that are neither a switch
 * nor the single number must throw with the upper-cased word in the message.
 */
#include "upgrade/command_tail.h"

#include <gtest/gtest.h>

#include "common/console/program.h"

namespace fm {
namespace {

// A zero or empty tail gives 30 days, and "/EXPOFF" sets exchange_files as well, because it
// contains "/EXP". The table expects 15.5 to become 16 and 14.5 to stay 14.
TEST(UpgradeTailTest, ReadsDaysAndSwitches) {
  struct Case {
    const char* tail;
    int days;
    bool exchange_files;
    bool ask;
  } cases[] = {
      {"", 30, false, true},        {"0", 30, false, true},        {"20", 20, false, true},
      {"   20", 20, false, true},   {"-5", -5, false, true},       {"15.5", 16, false, true},
      {"14.5", 14, false, true},    {"32767", 32767, false, true}, {"-32768", -32768, false, true},
      {"20 /EXP", 20, true, true},  {"/exp", 30, true, true},      {"/EXPOFF", 30, true, false},
      {"/expoff", 30, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    UpgradeTail tail = ParseUpgradeTail(c.tail);
    EXPECT_EQ(tail.days, c.days);
    EXPECT_EQ(tail.exchange_files, c.exchange_files);
    EXPECT_EQ(tail.ask, c.ask);
  }
}

TEST(UpgradeTailTest, RefusesDaysOutside16Bits) {
  // "1E6" is a number word, so it is refused for its range, not as a stray word; a switch after
  // 40000 does not save it.
  for (const char* tail : {"32768", "-32769", "99999", "1E6", "40000 /EXP"}) {
    SCOPED_TRACE(tail);
    EXPECT_THROW(ParseUpgradeTail(tail), WrongCommandLine);
  }
}

// A word that is no switch would otherwise convert the database with 30
// days.
TEST(UpgradeTailTest, RefusesWordsThatAreNeitherSwitchNorDays) {
  // "20 30" fails on its second number, "/EX" is not a switch, "1E" has no exponent digits, and
  // "/X" remains once "/EXP" is removed.
  struct Case {
    const char* tail;
    const char* word;
  } cases[] = {{"ABC", "ABC"},    {"/EX", "/EX"},       {"/purge", "/PURGE"},
               {"20 30", "30"},   {"20DAYS", "20DAYS"}, {"--frobnicate", "--FROBNICATE"},
               {"/EXP /X", "/X"}, {"1E", "1E"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    try {
      ParseUpgradeTail(c.tail);
      ADD_FAILURE() << "accepted";
    } catch (const WrongCommandLine& wrong) {
      // The word is quoted upper-cased, so "/purge" appears as "/PURGE".
      EXPECT_EQ(wrong.what(), "unknown switch or number of days " + std::string(c.word) +
                                  "; nothing was changed");
    }
  }
}

}  // namespace
}  // namespace fm
