/*
 * Test helpers that write whole record files fresh and read them back, convert records to and from
 * their stored bytes, and inspect raw files, the configuration and the directory. WriteAll and
 * ReadAll do the shared work. Each typed pair passes its record size and its function for one
 * record, so element i of the vector is record i + 1 of the file.
 */
#include "common/testing/board_files.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>

#include "common/files/files.h"
#include "common/testing/temp_dir.h"

namespace fm {

namespace {

template <typename Record, typename Write>
void WriteAll(const std::string& file, int size, const std::vector<Record>& records, Write write) {
  RecordFile out(file, size, Share::kShared, RecordFile::Start::kEmpty);
  // Record numbers start at 1, so vector element i becomes record i + 1.
  for (size_t i = 0; i < records.size(); ++i) write(out, static_cast<int>(i + 1), records[i]);
  out.Close();
}

template <typename Record>
std::vector<Record> ReadAll(const std::string& file, int size, Record (*read)(RecordFile&, int)) {
  RecordFile in(file, size, Share::kShared);
  std::vector<Record> records;
  // Reads records 1 to Count() in order, so the vector mirrors the file.
  for (int r = 1; r <= in.Count(); ++r) records.push_back(read(in, r));
  in.Close();
  return records;
}

}  // namespace

void WriteAds(const std::string& file, const std::vector<AdRecord>& ads) {
  WriteAll(file, kAdRecordSize, ads, WriteAd);
}

std::vector<AdRecord> ReadAds(const std::string& file) {
  return ReadAll(file, kAdRecordSize, ReadAd);
}

void WriteAdIndexes(const std::string& file, const std::vector<AdIndexRecord>& entries) {
  WriteAll(file, kAdIndexRecordSize, entries, WriteAdIndex);
}

std::vector<AdIndexRecord> ReadAdIndexes(const std::string& file) {
  return ReadAll(file, kAdIndexRecordSize, ReadAdIndex);
}

void WriteMessages(const std::string& file, const std::vector<MessageRecord>& messages) {
  WriteAll(file, kMessageRecordSize, messages, WriteMessage);
}

std::vector<MessageRecord> ReadMessages(const std::string& file) {
  return ReadAll(file, kMessageRecordSize, ReadMessage);
}

void WriteMessageIndexes(const std::string& file, const std::vector<MessageIndexRecord>& entries) {
  WriteAll(file, kMessageIndexRecordSize, entries, WriteMessageIndex);
}

std::vector<MessageIndexRecord> ReadMessageIndexes(const std::string& file) {
  return ReadAll(file, kMessageIndexRecordSize, ReadMessageIndex);
}

void WritePrepaids(const std::string& file, const std::vector<PrepaidEntry>& entries) {
  WriteAll(file, kPrepaidEntrySize, entries, WritePrepaid);
}

std::vector<PrepaidEntry> ReadPrepaids(const std::string& file) {
  return ReadAll(file, kPrepaidEntrySize, ReadPrepaid);
}

std::string AdBytes(const AdRecord& ad) {
  std::array<uint8_t, kAdRecordSize> bytes;
  EncodeAd(ad, bytes);
  // Copies the encoded array into a string so it can be compared byte for byte with ReadFileBytes
  // results.
  return std::string(bytes.begin(), bytes.end());
}

std::string MessageBytes(const MessageRecord& message) {
  std::array<uint8_t, kMessageRecordSize> bytes;
  EncodeMessage(message, bytes);
  return std::string(bytes.begin(), bytes.end());
}

AdRecord AdFromBytes(const std::string& bytes) {
  std::array<uint8_t, kAdRecordSize> raw;
  // `bytes` must hold at least a full ad record; only its first kAdRecordSize bytes are used.
  std::memcpy(raw.data(), bytes.data(), raw.size());
  return DecodeAd(raw);
}

MessageRecord MessageFromBytes(const std::string& bytes) {
  std::array<uint8_t, kMessageRecordSize> raw;
  // Same precondition: at least kMessageRecordSize bytes must be present.
  std::memcpy(raw.data(), bytes.data(), raw.size());
  return DecodeMessage(raw);
}

std::vector<std::string> Records(const std::string& name, int size) {
  std::vector<std::string> records;
  // The existence check takes the name as given, while the read goes through DosName(name).
  if (!FileExists(name)) return records;
  const std::string bytes = ReadFileBytes(DosName(name));
  // Only whole records are taken. For example, 350 bytes with size 100 give three records, and the
  // last 50 bytes are dropped.
  for (size_t at = 0; at + size <= bytes.size(); at += size)
    records.push_back(bytes.substr(at, size));
  return records;
}

void WriteRecords(const std::string& name, const std::vector<std::string>& records) {
  std::string bytes;
  for (const std::string& record : records) bytes += record;
  // The records are joined with no separator and written under the name as given.
  WriteFileBytes(name, bytes);
}

std::string FileOrMissing(const std::string& name) {
  return FileExists(name) ? ReadFileBytes(DosName(name)) : std::string("missing");
}

void WriteConfigLines(const std::vector<std::string>& lines, const std::string& line_end) {
  std::string text;
  // Every line gets `line_end`, the last one included. For example, {"A", "B"} gives "A\r\nB\r\n".
  for (const std::string& line : lines) text += line + line_end;
  WriteFileBytes("FLEAMART.CFG", text);
}

std::vector<std::string> DirectoryNames() {
  std::vector<std::string> names;
  // Every entry of the current directory is listed, subdirectories included.
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  // Sorted because directory_iterator gives entries in no set order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace fm
