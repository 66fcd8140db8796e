/*
 * Checks the byte-level UTF-8 helpers: where the lead-byte ranges begin and end, and the payload
 * bits taken from a lead byte.
 */
#include "common/text/utf8.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

TEST(Utf8Test, SequenceLengths) {
  struct Case {
    unsigned char lead;
    int length;
  };
  // The cases sit on range edges, such as 0xC1 refused next to 0xC2 accepted, and 0xF4 accepted
  // next to 0xF5 refused.
  const Case cases[] = {{0x00, 1}, {0x7F, 1}, {0x80, 0}, {0xBF, 0}, {0xC0, 0},
                        {0xC1, 0}, {0xC2, 2}, {0xDF, 2}, {0xE0, 3}, {0xEF, 3},
                        {0xF0, 4}, {0xF4, 4}, {0xF5, 0}, {0xFF, 0}};
  for (const Case& c : cases) EXPECT_EQ(Utf8SequenceLength(c.lead), c.length) << int(c.lead);
}

TEST(Utf8Test, LeadBitsAndContinuations) {
  EXPECT_EQ(Utf8LeadBits(0xC3, 2), 0x03u);  // é = C3 A9
  EXPECT_EQ(Utf8LeadBits(0xE2, 3), 0x02u);  // € = E2 82 AC
  EXPECT_EQ(Utf8LeadBits(0xF0, 4), 0x00u);
  EXPECT_TRUE(IsUtf8Continuation(0xA9));
  EXPECT_FALSE(IsUtf8Continuation(0xC3));
  EXPECT_FALSE(IsUtf8Continuation('a'));
}

}  // namespace
}  // namespace fm
