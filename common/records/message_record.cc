/*
 * Converts message and message-index records between structs and their fixed byte layouts, and
 * reads and writes them by record number. Only deleted, the two texts, number, export flag and
 * version are given meaning. The four door blocks are copied byte for byte, so encoding a decoded
 * record gives back what was read. DecodeMessage is DecodeMessageFields plus those blocks.
 */
#include "common/records/message_record.h"

#include "common/records/record_bytes.h"

namespace fm {

void EncodeMessage(const MessageRecord& message, std::span<uint8_t, kMessageRecordSize> out) {
  uint8_t* p = out.data();
  StoreInt16(p + 0, message.deleted);
  // The offsets follow the sizes with no gap: 2 + 25 + 25 = 52, then door1's 55 bytes end at 107,
  // where the eight-byte number starts.
  StoreBytes(p + 2, message.field_a);
  StoreBytes(p + 27, message.field_b);
  StoreBytes(p + 52, message.door1);
  StoreDouble(p + 107, message.number);
  StoreBytes(p + 115, message.door2);
  StoreChar(p + 1240, message.export_flag);
  // door3 runs from 1241 to 1275, and door4 runs from 1279 to the record end, 1279 + 61 = 1340.
  StoreBytes(p + 1241, message.door3);
  StoreBytes(p + 1276, message.version);
  StoreBytes(p + 1279, message.door4);
}

MessageRecord DecodeMessage(std::span<const uint8_t, kMessageRecordSize> in) {
  const uint8_t* p = in.data();
  MessageRecord message;
  DecodeMessageFields(in, message);
  // Only the door blocks remain after DecodeMessageFields; without these four loads they would
  // stay zero.
  LoadBytes(p + 52, message.door1);
  LoadBytes(p + 115, message.door2);
  LoadBytes(p + 1241, message.door3);
  LoadBytes(p + 1279, message.door4);
  return message;
}

double DecodeMessageNumber(std::span<const uint8_t, kMessageRecordSize> in) {
  return LoadDouble(in.data() + 107);
}

void DecodeMessageFields(std::span<const uint8_t, kMessageRecordSize> in, MessageRecord& message) {
  const uint8_t* p = in.data();
  message.deleted = LoadInt16(p + 0);
  LoadBytes(p + 2, message.field_a);
  LoadBytes(p + 27, message.field_b);
  // number is read through DecodeMessageNumber, so offset 107 is written in one place on the read
  // side.
  message.number = DecodeMessageNumber(in);
  message.export_flag = LoadChar(p + 1240);
  LoadBytes(p + 1276, message.version);
}

void EncodeMessageIndex(const MessageIndexRecord& entry,
                        std::span<uint8_t, kMessageIndexRecordSize> out) {
  uint8_t* p = out.data();
  StoreInt16(p + 0, entry.deleted);
  StoreInt16(p + 2, entry.record_number);
  // Entries are 4 + 25 + 25 + 50 = 104 bytes.
  StoreBytes(p + 4, entry.field_b);
  StoreBytes(p + 29, entry.field_a);
  StoreBytes(p + 54, entry.blanks);
}

MessageIndexRecord DecodeMessageIndex(std::span<const uint8_t, kMessageIndexRecordSize> in) {
  const uint8_t* p = in.data();
  MessageIndexRecord entry;
  entry.deleted = LoadInt16(p + 0);
  entry.record_number = LoadInt16(p + 2);
  LoadBytes(p + 4, entry.field_b);
  LoadBytes(p + 29, entry.field_a);
  LoadBytes(p + 54, entry.blanks);
  return entry;
}

MessageIndexRecord MakeMessageIndex(const MessageRecord& message, int16_t record_number,
                                    int16_t deleted) {
  MessageIndexRecord entry;
  entry.deleted = deleted;
  entry.record_number = record_number;
  entry.field_b = message.field_b;
  entry.field_a = message.field_a;
  // An entry made here ends in 50 spaces.
  SetText(entry.blanks, "");
  return entry;
}

// n numbers records as the RecordFile does.
MessageRecord ReadMessage(RecordFile& file, int n) {
  return DecodeMessage(ReadRecordBytes<kMessageRecordSize>(file, n));
}

void WriteMessage(RecordFile& file, int n, const MessageRecord& message) {
  std::array<uint8_t, kMessageRecordSize> bytes;
  EncodeMessage(message, bytes);
  file.Write(n, bytes);
}

namespace {
// Unlike in the ad record, the flag and the version are not adjacent, so the export marks take two
// writes.
constexpr int kMessageExportFlagOffset = 1240;
constexpr int kMessageVersionOffset = 1276;
}  // namespace

void WriteMessageExportFlag(RecordFile& file, int n, char export_flag) {
  const uint8_t byte = static_cast<uint8_t>(export_flag);
  file.WriteField(n, kMessageExportFlagOffset, std::span(&byte, 1));
}

void WriteMessageExportMarks(RecordFile& file, int n, char export_flag, const Text<3>& version) {
  // The flag last: a stop between the two leaves the message not marked as
  // exported, so the next export sends it again.
  std::array<uint8_t, 3> mark;
  StoreBytes(mark.data(), version);
  file.WriteField(n, kMessageVersionOffset, mark);
  WriteMessageExportFlag(file, n, export_flag);
}

MessageIndexRecord ReadMessageIndex(RecordFile& file, int n) {
  return DecodeMessageIndex(ReadRecordBytes<kMessageIndexRecordSize>(file, n));
}

void WriteMessageIndex(RecordFile& file, int n, const MessageIndexRecord& entry) {
  std::array<uint8_t, kMessageIndexRecordSize> bytes;
  EncodeMessageIndex(entry, bytes);
  file.Write(n, bytes);
}

}  // namespace fm
