/*
 * Compares PrintedAd with expected line lists joined by CR LF, with and without a remainder, and
 * checks that control bytes from the packet are blanked while the closing form feed stays.
 */
#include "reader/print_ad.h"

#include <gtest/gtest.h>

#include "reader/test_support.h"

namespace fm {
namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::vector<std::string> HeadOfPrintout() {
  // The 11 lines before the text: 8 fields, two blank lines and the 79-underscore rule.
  return {"Message     : Ad number 17",
          "Category    : Bicycles",
          "Ad Origin   : The Hub BBS",
          "Caller Name : John Smith",
          "Date        : 04-21-1993",
          "Item        : Mountain bike",
          "Item Cost   : $25",
          "Contact Info: Call 555-1234",
          "",
          "",
          std::string(79, '_')};
}

TEST(PrintAdTest, AdWithoutRemainderPrintsTwentyTwoLines) {
  const AdBlock ad = TestAd();
  std::vector<std::string> expected = HeadOfPrintout();
  for (int n = 10; n <= 19; ++n) expected.push_back(ad.Line(n));
  expected.push_back("\x0C");
  // 11 + 10 + 1 = 22.
  ASSERT_EQ(expected.size(), 22u);
  EXPECT_EQ(PrintedAd(ad, false), Lines(expected));
}

TEST(PrintAdTest, AdWithRemainderPrintsFortyTwoLines) {
  const AdBlock ad = TestAd("Mountain bike", true);
  std::vector<std::string> expected = HeadOfPrintout();
  for (int n = 10; n <= 39; ++n) expected.push_back(ad.Line(n));
  expected.push_back("\x0C");
  // 11 + 30 + 1 = 42.
  ASSERT_EQ(expected.size(), 42u);
  EXPECT_EQ(PrintedAd(ad, true), Lines(expected));

  // PrintAd must send the whole ad as one job.
  RecordingPrinter printer;
  PrintAd(printer, ad, true);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0], Lines(expected));
}

TEST(PrintAdTest, ControlBytesFromThePacketDoNotReachThePrinter) {
  AdBlock ad = TestAd();
  // The literal is split so that the hex escape does not take the following E as one of its
  // digits.
  ad.lines[5] =
      "door label 6: Bike\x1B"
      "E\x0C";
  ad.lines[9] = Padded("\x1B%-12345X@PJL caf\x82 \x7F\x07");
  const std::string printed = PrintedAd(ad, false);
  EXPECT_NE(printed.find("Item        : Bike E \r\n"), std::string::npos);
  // 0x82 is at or above 0x80 and so is kept; the other control bytes and 0x7F each become a blank.
  EXPECT_NE(printed.find(" %-12345X@PJL caf\x82   "), std::string::npos);
  // The only control bytes are the line ends and the closing form feed.
  std::string controls;
  // Gathers every byte below a blank except CR and LF.
  for (char c : printed)
    if (static_cast<unsigned char>(c) < ' ' && c != '\r' && c != '\n') controls += c;
  EXPECT_EQ(controls, "\x0C");
  // The form feed stands alone on the last line, followed by its CR LF.
  EXPECT_TRUE(printed.ends_with("\x0C\r\n"));
}

}  // namespace
}  // namespace fm
