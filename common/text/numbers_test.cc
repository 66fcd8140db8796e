/*
 * Tests pin the shared number rules: which characters ReadNumber takes and where it stops, how
 * overflow and underflow come out, how ToInt16 rounds and bounds its result, and the sign column
 * NumberText writes.
 */
#include "common/text/numbers.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace fm {
namespace {

TEST(ReadNumberTest, Texts) {
  struct Case {
    const char* text;
    double value;
  };
  // Blanks, tabs and line feeds between characters are skipped, so "1 2" is 12 and "1 e 2" is 100,
  // but a carriage return stops the read. D works as an exponent letter like E. An exponent with
  // no digits counts as none, and text with no digits reads as 0.
  const Case cases[] = {
      {" 7", 7},      {"7abc", 7},    {"1 2", 12},    {"+3.5", 3.5}, {"abc", 0},  {"", 0},
      {"-", 0},       {"-12", -12},   {"\t4\n2", 42}, {"- 5", -5},   {".5", 0.5}, {"5.", 5},
      {"1.5E2", 150}, {"2d3", 2000},  {"25e-1", 2.5}, {"3E", 3},     {"3E+", 3},  {"1 e 2", 100},
      {"4\r5", 4},    {"1.2.3", 1.2}, {"0012", 12},   {"+-3", 0},    {"3x5", 3},  {".", 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(ReadNumberTest, HugeExponentsDoNotFail) {
  // A value out of range becomes infinity or 0 instead of failing, and infinity then gives ToInt16
  // nothing.
  EXPECT_EQ(ReadNumber("1e999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("-1e999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("1e-999"), 0.0);
  EXPECT_FALSE(ToInt16(ReadNumber("1e999")));
  // Beyond the range through their digits, not the exponent's sign.
  EXPECT_EQ(ReadNumber("0." + std::string(400, '0') + "1"), 0.0);
  EXPECT_EQ(ReadNumber("-." + std::string(400, '0') + "18"), 0.0);
  EXPECT_EQ(ReadNumber("1" + std::string(400, '0') + "e-5"),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("0.001e-400"), 0.0);
  EXPECT_EQ(ReadNumber("0.001e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(ReadNumber("1e-99999999999999999999"), 0.0);
}

TEST(ToInt16Test, HalvesGoToEvenAndRangeIsChecked) {
  struct Case {
    double value;
    std::optional<int16_t> result;
  };
  // Rounding comes before the range check: 32767.5 rounds to 32768 and is refused, while -32768.5
  // rounds to the even -32768 and is kept.
  const Case cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-2.5, -2},
      {-1.5, -2},
      {-0.5, 0},
      {2.4999, 2},
      {2.5001, 3},
      {-2.6, -3},
      {32767, 32767},
      {32767.4, 32767},
      {32767.5, std::nullopt},
      {-32768, -32768},
      {-32768.5, -32768},
      {-32768.6, std::nullopt},
      {1e10, std::nullopt},
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ToInt16(c.value), c.result) << c.value;
}

TEST(NumberTextTest, BlankOrMinusBeforeDigits) {
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(5), " 5");
  EXPECT_EQ(NumberText(-5), "-5");
  EXPECT_EQ(NumberText(32767), " 32767");
  EXPECT_EQ(NumberText(-32768), "-32768");
}

}  // namespace
}  // namespace fm
