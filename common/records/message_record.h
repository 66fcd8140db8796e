// The message database: FMMSG.DAT (MessageRecord) and FMMSG.INX.
#ifndef FM_COMMON_RECORDS_MESSAGE_RECORD_H_
#define FM_COMMON_RECORDS_MESSAGE_RECORD_H_

#include <array>
#include <cstdint>
#include <span>

#include "common/files/files.h"
#include "common/records/text_field.h"

namespace fm {

constexpr char kMessageDataFile[] = "FMMSG.DAT";
constexpr char kMessageIndexFile[] = "FMMSG.INX";
// Work copies that take the place of the two files when complete.
constexpr char kMessageNewFile[] = "FMMSG.NEW";
constexpr char kMessageNewIndexFile[] = "FMMSG.NWX";
constexpr int kMessageRecordSize = 1340;
constexpr int kMessageIndexRecordSize = 104;

// The door's bytes are carried unchanged.
struct MessageRecord {
  int16_t deleted = 0;
  // Two 25-character texts of the door's (by their width a sender and a
  // recipient, but nothing we hold says which is which); the index keeps
  // them in the order B, A.
  Text<25> field_a{};
  Text<25> field_b{};
  std::array<uint8_t, 55> door1{};    // offset 52
  double number = 0;                  // offset 107
  std::array<uint8_t, 1125> door2{};  // offset 115
  char export_flag = ' ';             // offset 1240
  std::array<uint8_t, 35> door3{};    // offset 1241
  Text<3> version{};                  // offset 1276
  std::array<uint8_t, 61> door4{};    // offset 1279
};

struct MessageIndexRecord {
  int16_t deleted = 0;
  int16_t record_number = 0;
  Text<25> field_b{};  // offset 4
  Text<25> field_a{};  // offset 29
  Text<50> blanks{};   // offset 54
};

void EncodeMessage(const MessageRecord& message, std::span<uint8_t, kMessageRecordSize> out);
MessageRecord DecodeMessage(std::span<const uint8_t, kMessageRecordSize> in);
// Every field but the door's own bytes, which keep what `message` held:
// for a scan of the whole file that never carries a message anywhere.
void DecodeMessageFields(std::span<const uint8_t, kMessageRecordSize> in, MessageRecord& message);
// The message number alone.
double DecodeMessageNumber(std::span<const uint8_t, kMessageRecordSize> in);
void EncodeMessageIndex(const MessageIndexRecord& entry,
                        std::span<uint8_t, kMessageIndexRecordSize> out);
MessageIndexRecord DecodeMessageIndex(std::span<const uint8_t, kMessageIndexRecordSize> in);

MessageIndexRecord MakeMessageIndex(const MessageRecord& message, int16_t record_number,
                                    int16_t deleted);

MessageRecord ReadMessage(RecordFile& file, int n);
void WriteMessage(RecordFile& file, int n, const MessageRecord& message);
// Just the export flag of message n, or the flag and the version mark,
// written in place: a change another program (the door) made to the rest
// of the record meanwhile stays.
void WriteMessageExportFlag(RecordFile& file, int n, char export_flag);
void WriteMessageExportMarks(RecordFile& file, int n, char export_flag, const Text<3>& version);
MessageIndexRecord ReadMessageIndex(RecordFile& file, int n);
void WriteMessageIndex(RecordFile& file, int n, const MessageIndexRecord& entry);

}  // namespace fm

#endif  // FM_COMMON_RECORDS_MESSAGE_RECORD_H_
