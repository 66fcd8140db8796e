/*
 * Pins the ad and index layouts byte by byte: a sample ad is encoded and compared with an expected
 * table, hand-made bytes are decoded and re-encoded, and records are written to and read back from
 * real files.
 */
#include "common/records/ad_record.h"

#include <gtest/gtest.h>

#include "common/records/layout_test_util.h"
#include "common/testing/temp_dir.h"

namespace fm {
namespace {

using namespace std::string_literals;

// Values chosen to expose the layout: a negative deleted, a category above 255 so both bytes
// matter, a fractional ad number, and text in the first and last lines only.
AdRecord SampleAd() {
  AdRecord ad = BlankAd();
  ad.deleted = -2;
  SetText(ad.caller_name, "Alice Smith");
  ad.category = 258;
  SetText(ad.posted_date, "12-01-2026");
  SetText(ad.item_cost, "$25 or best offer");
  SetText(ad.contact_info, "call 555-1234 evenings");
  SetText(ad.item, "Bicycle, red, 10 speed");
  SetText(ad.lines[0], "first line");
  SetText(ad.lines[29], "last line");
  SetText(ad.origin, "Board One");
  ad.ad_number = 1.5;
  ad.visible = 'N';
  SetText(ad.reserved_text, "door text");
  SetText(ad.expiration, "1-5-2027");
  ad.length_code = 'Q';
  ad.export_flag = 'Y';
  return ad;
}

std::string SampleAdBytes() {
  std::vector<LayoutRow> rows = {
      {0, "\xFE\xFF"s},
      {2, Padded("Alice Smith", 25)},
      {27, "\x02\x01"s},
      {29, "12-01-2026"},
      {39, Padded("$25 or best offer", 25)},
      {64, Padded("call 555-1234 evenings", 50)},
      {114, Padded("Bicycle, red, 10 speed", 30)},
      {144, Padded("first line", 75)},
  };
  for (size_t k = 2; k <= 29; ++k) rows.push_back({144 + 75 * (k - 1), std::string(75, ' ')});
  // The expiration "1-5-2027" has eight characters, so two spaces pad it to its width of 10.
  const std::vector<LayoutRow> tail = {
      {2319, Padded("last line", 75)},
      {2394, Padded("Board One", 35)},
      {2429, "\x00\x00\x00\x00\x00\x00\xF8\x3F"s},
      {2437, "N"},
      {2438, Padded("door text", 25)},
      {2463, "1-5-2027  "},
      {2473, std::string(12, ' ')},
      {2485, "Q"},
      {2486, "Y"},
      {2487, "V30"},
      {2490, std::string(95, ' ')},
  };
  rows.insert(rows.end(), tail.begin(), tail.end());
  return Layout(rows, kAdRecordSize);
}

TEST(AdRecordTest, EncodesEveryFieldAtItsOffset) {
  std::array<uint8_t, kAdRecordSize> bytes;
  EncodeAd(SampleAd(), bytes);
  EXPECT_EQ(AsString(bytes), SampleAdBytes());
}

TEST(AdRecordTest, DecodesHandMadeBytes) {
  std::string made = SampleAdBytes();
  // Bytes in reserved1 that are not text must survive the round trip below.
  made.replace(2473, 12, "reserved\x01\x02\x03\x04"s);         // carried unchanged
  made.replace(2429, 8, "\x00\x00\x00\x00\x00\x00\x00\xC0"s);  // -2.0
  // A zero export flag, which BlankAd never sets, must also be read and written back unchanged.
  made[2486] = '\0';
  std::array<uint8_t, kAdRecordSize> in;
  std::copy(made.begin(), made.end(), in.begin());

  const AdRecord ad = DecodeAd(in);
  EXPECT_EQ(ad.deleted, -2);
  EXPECT_EQ(GetText(ad.caller_name), Padded("Alice Smith", 25));
  EXPECT_EQ(ad.category, 258);
  EXPECT_EQ(GetText(ad.lines[29]), Padded("last line", 75));
  EXPECT_EQ(ad.ad_number, -2.0);
  EXPECT_EQ(ad.visible, 'N');
  EXPECT_EQ(GetText(ad.expiration), "1-5-2027  ");
  EXPECT_EQ(ad.length_code, 'Q');
  EXPECT_EQ(ad.export_flag, '\0');
  EXPECT_EQ(GetText(ad.version), "V30");

  std::array<uint8_t, kAdRecordSize> out;
  EncodeAd(ad, out);
  EXPECT_EQ(AsString(out), made);

  // Without the text lines: they keep what they held, all else is read.
  AdRecord fields = BlankAd();
  DecodeAdFields(in, fields);
  AdRecord expected = ad;
  // fields began as BlankAd, so its lines must still be blank while every other field matches ad.
  expected.lines = BlankAd().lines;
  std::array<uint8_t, kAdRecordSize> expected_bytes;
  EncodeAd(fields, out);
  EncodeAd(expected, expected_bytes);
  EXPECT_EQ(AsString(out), AsString(expected_bytes));
}

TEST(AdRecordTest, BlankAdHasBlankTextsAndCurrentVersion) {
  std::array<uint8_t, kAdRecordSize> bytes;
  EncodeAd(BlankAd(), bytes);
  // Offsets 29 to 2428 are 10 + 25 + 50 + 30 + 2250 + 35 = 2400 spaces, and 2438 to 2486 are 25 +
  // 10 + 12 + 1 + 1 = 49, with both one-byte codes blank.
  std::vector<LayoutRow> rows = {{0, "\0\0"s},
                                 {2, std::string(25, ' ')},
                                 {27, "\0\0"s},
                                 {29, std::string(2400, ' ')},
                                 {2429, std::string(8, '\0')},
                                 {2437, "Y"},
                                 {2438, std::string(49, ' ')},
                                 {2487, "V30"},
                                 {2490, std::string(95, ' ')}};
  EXPECT_EQ(AsString(bytes), Layout(rows, kAdRecordSize));
}

TEST(AdIndexTest, LayoutAndTheOneRule) {
  AdRecord ad = SampleAd();
  ad.deleted = 1;
  SetText(ad.caller_name, "A caller name that is longer than the field");
  ad.category = -1;
  // ad.deleted is 1 but the entry gets 0, which shows the flag comes from the argument; 32767 is
  // the largest value an int16_t holds.
  const AdIndexRecord entry = MakeAdIndex(ad, 32767, 0);

  std::array<uint8_t, kAdIndexRecordSize> bytes;
  EncodeAdIndex(entry, bytes);
  // The long name is cut to 25 characters, and record number 32767 and category -1 are stored low
  // byte first.
  const std::string expected =
      Layout({{0, "\0\0"s}, {2, "\xFF\x7F"s}, {4, "A caller name that is lon"}, {29, "\xFF\xFF"s}},
             kAdIndexRecordSize);
  EXPECT_EQ(AsString(bytes), expected);

  EXPECT_EQ(MakeAdIndex(ad, 3, ad.deleted).deleted, 1);  // re-index keeps the flag

  // deleted 2, record 5, name Bob, category 12, laid out as in the table above.
  const std::string made = "\x02\x00\x05\x00"s + Padded("Bob", 25) + "\x0C\x00"s;
  std::array<uint8_t, kAdIndexRecordSize> in;
  std::copy(made.begin(), made.end(), in.begin());
  const AdIndexRecord decoded = DecodeAdIndex(in);
  EXPECT_EQ(decoded.deleted, 2);
  EXPECT_EQ(decoded.record_number, 5);
  EXPECT_EQ(GetText(decoded.caller_name), Padded("Bob", 25));
  EXPECT_EQ(decoded.category, 12);
}

TEST(TextFieldTest, CutsAndPads) {
  Text<25> name;
  SetText(name, "abcdefghijklmnopqrstuvwxyz1234");  // 30 characters
  EXPECT_EQ(GetText(name), "abcdefghijklmnopqrstuvwxy");
  SetText(name, "abc");
  EXPECT_EQ(GetText(name), "abc" + std::string(22, ' '));
}

TEST(AdFileTest, ReadsAndWritesRecordsInPlace) {
  TempDir dir;
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kShared);
  RecordFile index(kAdIndexFile, kAdIndexRecordSize, Share::kShared);
  AdRecord ad = SampleAd();
  // Each record is appended at Count() + 1, so records 1 to 3 hold ad numbers 1 to 3.
  for (int n = 1; n <= 3; ++n) {
    ad.ad_number = n;
    WriteAd(data, data.Count() + 1, ad);
    WriteAdIndex(index, index.Count() + 1, MakeAdIndex(ad, static_cast<int16_t>(n), 0));
  }
  ad.ad_number = 20;
  // Rewriting record 2 must leave record 3 as it was.
  WriteAd(data, 2, ad);
  EXPECT_EQ(ReadAd(data, 2).ad_number, 20);
  EXPECT_EQ(ReadAd(data, 3).ad_number, 3);
  EXPECT_EQ(ReadAdIndex(index, 3).record_number, 3);
  data.Close();
  index.Close();
  // 3 * 2585 = 7755 bytes, so nothing sits before or between the records.
  EXPECT_EQ(FileLength("FLEAMART.DAT"), 3 * kAdRecordSize);
  // Only the first 2429 bytes are compared, because the ad number at 2429 is 1 in this record but
  // 1.5 in SampleAdBytes.
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT").substr(0, kAdRecordSize).substr(0, 2429),
            SampleAdBytes().substr(0, 2429));
}

}  // namespace
}  // namespace fm
