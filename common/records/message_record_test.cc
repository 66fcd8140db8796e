/*
 * Checks the message record codec against hand-built bytes: decoding the named fields, re-encoding
 * to identical bytes with the door bytes included, decoding fields only, the offset of every
 * field, the index record made from a message, and appending over an incomplete file tail.
 * DoorMessageBytes fills every byte with a pattern before placing the named fields. Any byte that
 * EncodeMessage dropped or moved would then show up as a mismatch.
 */
#include "common/records/message_record.h"

#include <gtest/gtest.h>

#include "common/records/layout_test_util.h"
#include "common/testing/temp_dir.h"

namespace fm {
namespace {

using namespace std::string_literals;

// A message as the door might write it: every door byte different.
std::string DoorMessageBytes() {
  std::string bytes(kMessageRecordSize, '\0');
  // The byte is i * 31 + 7 cut to eight bits. Because 31 is odd, any 256 consecutive bytes all
  // differ, so a shifted or lost door byte cannot match by chance.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + 7);
  // The deleted flag as a little-endian int16 of 1.
  bytes.replace(0, 2, "\x01\x00"s);
  bytes.replace(2, 25, Padded("Hello", 25));
  bytes.replace(27, 25, Padded("World", 25));
  bytes.replace(107, 8, "\x00\x00\x00\x00\x00\x48\x93\x40"s);  // 1234.0
  // The export flag sits at 1240 and the version text at 1276, between door areas.
  bytes[1240] = 'y';
  bytes.replace(1276, 3, "V30");
  return bytes;
}

TEST(MessageRecordTest, DecodesFieldsAndCarriesDoorBytes) {
  const std::string made = DoorMessageBytes();
  std::array<uint8_t, kMessageRecordSize> in;
  std::copy(made.begin(), made.end(), in.begin());
  const MessageRecord message = DecodeMessage(in);
  EXPECT_EQ(message.deleted, 1);
  EXPECT_EQ(GetText(message.field_a), Padded("Hello", 25));
  EXPECT_EQ(GetText(message.field_b), Padded("World", 25));
  EXPECT_EQ(message.number, 1234.0);
  EXPECT_EQ(message.export_flag, 'y');
  EXPECT_EQ(GetText(message.version), "V30");

  std::array<uint8_t, kMessageRecordSize> out;
  EncodeMessage(message, out);
  // Equality with the input shows that a decode followed by an encode carries every door byte
  // through unchanged.
  EXPECT_EQ(AsString(out), made);

  // Without the door's bytes: they keep what they held, all else is read.
  MessageRecord fields;
  // Decodes into a default-constructed record, so its door arrays must stay as they were
  // constructed.
  DecodeMessageFields(in, fields);
  // The expected record is the full decode with zeroed door arrays; this matches only if the
  // default arrays are zero and DecodeMessageFields left them alone.
  MessageRecord expected = message;
  expected.door1 = {};
  expected.door2 = {};
  expected.door3 = {};
  expected.door4 = {};
  std::array<uint8_t, kMessageRecordSize> expected_bytes;
  // Compares through encoded bytes, so every field is checked at once, padding included.
  EncodeMessage(fields, out);
  EncodeMessage(expected, expected_bytes);
  EXPECT_EQ(AsString(out), AsString(expected_bytes));
}

// Each door array is filled with its own byte value, so the layout shows where each one starts and
// how long it is.
TEST(MessageRecordTest, EncodesEveryFieldAtItsOffset) {
  MessageRecord message;
  message.deleted = 0;
  SetText(message.field_a, "A");
  SetText(message.field_b, "B");
  message.door1.fill(1);
  // Stored at 107 as a little-endian double.
  message.number = -0.5;
  message.door2.fill(2);
  message.export_flag = 'Y';
  message.door3.fill(3);
  SetText(message.version, "V30");
  message.door4.fill(4);
  std::array<uint8_t, kMessageRecordSize> bytes;
  EncodeMessage(message, bytes);
  EXPECT_EQ(AsString(bytes), Layout({{0, "\0\0"s},
                                     {2, Padded("A", 25)},
                                     {27, Padded("B", 25)},
                                     {52, std::string(55, '\1')},
                                     {107, "\0\0\0\0\0\0\xE0\xBF"s},
                                     {115, std::string(1125, '\2')},
                                     {1240, "Y"},
                                     {1241, std::string(35, '\3')},
                                     {1276, "V30"},
                                     {1279, std::string(61, '\4')}},
                                    kMessageRecordSize));
}

// Encodes the index record that MakeMessageIndex builds from a message. The index puts field_b at
// 4, before field_a at 29, and ends in 50 blanks.
TEST(MessageIndexTest, LayoutAndTheOneRule) {
  const std::string made = DoorMessageBytes();
  std::array<uint8_t, kMessageRecordSize> in;
  std::copy(made.begin(), made.end(), in.begin());
  const MessageRecord message = DecodeMessage(in);  // deleted flag 1

  struct Case {
    int16_t deleted;
    std::string flag_bytes;
  } cases[] = {{0, "\0\0"s}, {message.deleted, "\1\0"s}};
  for (const Case& c : cases) {
    std::array<uint8_t, kMessageIndexRecordSize> bytes;
    EncodeMessageIndex(MakeMessageIndex(message, 300, c.deleted), bytes);
    // Record number 300 is 0x012C, stored low byte first as 2C 01.
    EXPECT_EQ(AsString(bytes), Layout({{0, c.flag_bytes},
                                       {2, "\x2C\x01"s},
                                       {4, Padded("World", 25)},
                                       {29, Padded("Hello", 25)},
                                       {54, std::string(50, ' ')}},
                                      kMessageIndexRecordSize));
    // Decoding the index must give back the flag, the record number and field_a.
    const MessageIndexRecord decoded = DecodeMessageIndex(bytes);
    EXPECT_EQ(decoded.deleted, c.deleted);
    EXPECT_EQ(decoded.record_number, 300);
    EXPECT_EQ(GetText(decoded.field_a), Padded("Hello", 25));
  }
}

// Writes three whole records plus 100 stray bytes. Count must ignore the tail, and writing record
// 4 must start at the end of record 3, over the stray bytes.
TEST(MessageFileTest, IncompleteTailIsOverwrittenByAppend) {
  TempDir dir;
  const std::string made = DoorMessageBytes();
  WriteFileBytes("fmmsg.dat", made + made + made + std::string(100, 'x'));
  RecordFile data(kMessageDataFile, kMessageRecordSize, Share::kPlain);
  ASSERT_EQ(data.Count(), 3);
  MessageRecord message = ReadMessage(data, 3);
  message.export_flag = ' ';
  WriteMessage(data, 4, message);
  data.Close();
  std::string expected = made;
  // The only change made before the write was the export flag at 1240.
  expected[1240] = ' ';
  // The file ends right after record 4, so the 100 stray bytes were all overwritten.
  EXPECT_EQ(ReadFileBytes("fmmsg.dat"), made + made + made + expected);
}

}  // namespace
}  // namespace fm
