/*
 * Tests the old ad record's decoding and encoding, and the conversion to the current record. A
 * hand-made old record whose bytes follow their position makes a field read from a wrong offset
 * show up. The first test decodes that record, checks each field against its own substring, and
 * encodes it back to the identical bytes. The second test converts the record and compares the
 * encoded current record with ExpectedConversion byte by byte, stopping at the first offset that
 * differs.
 */
#include "upgrade/ad_conversion.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "upgrade/old_ad.h"
#include "upgrade/test_ads.h"

namespace fm {
namespace {

// An old record made by hand: every byte says where it stands, so a field
// taken from the wrong offset shows.
std::string HandMadeOldRecord() {
  std::string bytes(kOldAdRecordSize, '\0');
  // Byte i is '!' plus i modulo 90, so the pattern repeats only every 90 bytes; for example,
  // offset 100 holds '!' + 10.
  for (int i = 0; i < kOldAdRecordSize; ++i) bytes[i] = static_cast<char>('!' + i % 90);
  bytes.replace(0, 2, std::string("\0\0", 2));  // live
  // Read low byte first, 0x07 + 0x01 * 256 = 263.
  bytes.replace(27, 2, "\x07\x01");             // category 263
  bytes.replace(39, 10, "$25       ");          // item cost
  // A signalling NaN: the eight bytes must arrive untouched.
  bytes.replace(814, 8, std::string("\x01\x00\x00\x00\x00\x00\xF0\x7F", 8));
  // Offset 822 is the visible flag, just after the eight number bytes at 814 to 821.
  bytes[822] = 'N';
  return bytes;
}

// Copies the text into a fixed array; the text must be exactly kOldAdRecordSize bytes long, and
// HandMadeOldRecord gives that.
std::array<uint8_t, kOldAdRecordSize> AsBytes(const std::string& text) {
  std::array<uint8_t, kOldAdRecordSize> bytes;
  std::copy(text.begin(), text.end(), bytes.begin());
  return bytes;
}

TEST(OldAdTest, DecodesEachFieldFromItsOffsetAndEncodesTheSameBytes) {
  std::string old = HandMadeOldRecord();
  // A deleted value of 2 rather than 1 shows that the whole two-byte number is kept, not just a
  // flag.
  old.replace(0, 2, std::string("\x02\x00", 2));
  OldAdRecord ad = DecodeOldAd(AsBytes(old));
  EXPECT_EQ(ad.deleted, 2);
  EXPECT_EQ(GetText(ad.caller_name), old.substr(2, 25));
  EXPECT_EQ(ad.category, 263);
  EXPECT_EQ(GetText(ad.posted_date), old.substr(29, 10));
  EXPECT_EQ(GetText(ad.item_cost), "$25       ");
  EXPECT_EQ(GetText(ad.contact_info), old.substr(49, 50));
  EXPECT_EQ(GetText(ad.item), old.substr(99, 30));
  EXPECT_EQ(GetText(ad.lines[0]), old.substr(129, 65));
  EXPECT_EQ(GetText(ad.lines[9]), old.substr(129 + 9 * 65, 65));
  EXPECT_EQ(GetText(ad.origin), old.substr(779, 35));
  EXPECT_EQ(ad.visible, 'N');
  EXPECT_EQ(GetText(ad.reserved_text), old.substr(823, 25));

  std::array<uint8_t, kOldAdRecordSize> again;
  EncodeOldAd(ad, again);
  // Encoding the decoded record must give back every byte, including the deleted value of 2.
  EXPECT_EQ(std::string(again.begin(), again.end()), old);
}

TEST(AdConversionTest, BuildsTheCurrentRecordByteForByte) {
  const std::string old = HandMadeOldRecord();
  std::array<uint8_t, kAdRecordSize> encoded;
  EncodeAd(ConvertOldAd(DecodeOldAd(AsBytes(old)), "01-24-1994"), encoded);
  const std::string actual(encoded.begin(), encoded.end());

  const std::string expected = ExpectedConversion(old, "01-24-1994");
  // The 10-byte cost "$25" plus 7 spaces becomes "$25" plus 22 spaces in the 25-byte field.
  EXPECT_EQ(actual.substr(39, 25), "$25" + std::string(22, ' '));
  // The eight number bytes reach offset 2429 of the current layout unchanged.
  EXPECT_EQ(actual.substr(2429, 8), std::string("\x01\x00\x00\x00\x00\x00\xF0\x7F", 8));
  ASSERT_EQ(expected.size(), static_cast<size_t>(kAdRecordSize));

  // ASSERT stops at the first wrong byte and names its offset, instead of reporting a cascade
  // after a shift.
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(actual[i], expected[i]) << "offset " << i;
  }
}

}  // namespace
}  // namespace fm
