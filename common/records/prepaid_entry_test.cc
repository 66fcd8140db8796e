/*
 * Checks the prepaid entry layout in both directions, and that entries can be appended to and
 * rewritten in a record file.
 */
#include "common/records/prepaid_entry.h"

#include <gtest/gtest.h>

#include "common/records/layout_test_util.h"
#include "common/testing/temp_dir.h"

namespace fm {
namespace {

using namespace std::string_literals;

TEST(PrepaidEntryTest, LayoutBothWays) {
  struct Case {
    std::string name;
    char code;
    int16_t count;
    std::string bytes;
  } cases[] = {
      {"John Doe", 'W', 2, Padded("John Doe", 25) + "W\x02\x00"s},
      {"exactly twenty-five chars", 'Y', 32767, "exactly twenty-five charsY\xFF\x7F"s},
      {"", 'M', 0, std::string(25, ' ') + "M\0\0"s},
      {"Negative", 'Q', -3, Padded("Negative", 25) + "Q\xFD\xFF"s},
  };
  for (const Case& c : cases) {
    PrepaidEntry entry;
    SetText(entry.caller_name, c.name);
    entry.length_code = c.code;
    entry.count = c.count;
    std::array<uint8_t, kPrepaidEntrySize> bytes;
    EncodePrepaid(entry, bytes);
    EXPECT_EQ(AsString(bytes), c.bytes) << c.name;

    const PrepaidEntry decoded = DecodePrepaid(bytes);
    // The decoded name is always the full 25-byte width with its trailing blanks.
    EXPECT_EQ(GetText(decoded.caller_name), Padded(c.name, 25));
    EXPECT_EQ(decoded.length_code, c.code);
    EXPECT_EQ(decoded.count, c.count);
  }
}

TEST(PrepaidFileTest, AppendsAndRewritesEntries) {
  TempDir dir;
  // The file is opened under a mixed-case name. The last check reads it back as PREPAID, so it is
  // stored under the upper-case name.
  RecordFile file("PrePaid", kPrepaidEntrySize, Share::kShared);
  PrepaidEntry entry;
  SetText(entry.caller_name, "Ann");
  entry.length_code = 'M';
  entry.count = 1;
  // Writing at Count() + 1 appends. Two such writes produce records 1 and 2.
  WritePrepaid(file, file.Count() + 1, entry);
  WritePrepaid(file, file.Count() + 1, entry);
  entry.count = 0;
  // Rewrites record 1 in place. Record 2 keeps its count of 1.
  WritePrepaid(file, 1, entry);
  EXPECT_EQ(ReadPrepaid(file, 1).count, 0);
  EXPECT_EQ(ReadPrepaid(file, 2).count, 1);
  file.Close();
  EXPECT_EQ(ReadFileBytes("PREPAID"), Padded("Ann", 25) + "M\0\0"s + Padded("Ann", 25) + "M\1\0"s);
}

}  // namespace
}  // namespace fm
