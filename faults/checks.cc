/*
 * Checks what a fault test finds on disk after a run that was stopped or finished. A file is read
 * whole into a Board, or split into fixed-size records as Databases or ExportRecords, and then
 * matched against snapshots. RecordWholeExport runs one uninterrupted export on a fresh export
 * board in its own temporary directory. This yields the old, new and sent records that
 * ExpectStoppedExportSound and ExpectExportCompleted later compare with the current directory.
 * Checks that allow partial work take each file or record as either its before or its after state,
 * never anything else.
 */
#include "faults/checks.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/testing/temp_dir.h"
#include "faults/boards.h"
#include "faults/fault_board.h"

namespace fm {

bool Contains(const std::vector<std::string>& records, const std::string& record) {
  return std::find(records.begin(), records.end(), record) != records.end();
}

bool IsPrefix(const std::vector<std::string>& records, const std::vector<std::string>& whole,
              size_t at_least) {
  // A prefix must hold at least at_least records and no more than whole; for instance, 3 records
  // equal to whole's first 3 pass when at_least is 2.
  return records.size() >= at_least && records.size() <= whole.size() &&
         std::equal(records.begin(), records.end(), whole.begin());
}

void ExpectOldOrNewRecords(const std::vector<std::string>& now, const std::vector<std::string>& old,
                           const std::vector<std::string>& made, const char* file, int mark_at) {
  // ASSERT_EQ leaves the function on a count mismatch, so the loop never indexes past old.
  ASSERT_EQ(now.size(), old.size()) << file;
  for (size_t i = 0; i < now.size(); ++i) {
    // half is the old record with the 3 bytes at mark_at copied in from the new one, which accepts
    // a record whose 3 bytes there were written alone; a negative mark_at leaves half equal to
    // old.
    std::string half = old[i];
    if (mark_at >= 0)
      half.replace(static_cast<size_t>(mark_at), 3, made[i], static_cast<size_t>(mark_at), 3);
    EXPECT_TRUE(now[i] == old[i] || now[i] == made[i] || now[i] == half)
        << file << " record " << i + 1;
  }
}

std::vector<std::string> ExchangeRecords(const char* pattern, int size) {
  std::vector<std::string> all;
  for (const std::string& name : FindFiles(pattern)) {
    // A file whose length is not a multiple of size holds a partial record and fails this check.
    EXPECT_EQ(FileLength(name) % size, 0) << name << " holds a broken record";
    for (std::string& record : Records(name, size)) all.push_back(std::move(record));
  }
  return all;
}

std::set<std::string> AsSet(const std::vector<std::string>& records) {
  return {records.begin(), records.end()};
}

std::set<int> RecordsPointedAt(const std::vector<std::string>& entries) {
  std::set<int> pointed_at;
  for (const std::string& entry : entries) {
    // Bytes 2 and 3 are read as a little-endian 16-bit number; bytes 0x05 and 0x01 give 261.
    pointed_at.insert(static_cast<uint8_t>(entry[2]) | static_cast<uint8_t>(entry[3]) << 8);
  }
  return pointed_at;
}

void ExpectMarkedOnlyWhenSent(const std::vector<std::string>& now,
                              const std::vector<std::string>& old,
                              const std::vector<std::string>& sent, const char* file, int flag_at) {
  const auto flag = static_cast<size_t>(flag_at);
  for (size_t i = 0; i < now.size(); ++i) {
    // Only the byte at flag_at is compared; any record whose byte changed must appear, byte for
    // byte, among the records written to the exchange files.
    if (now[i][flag] != old[i][flag]) {
      EXPECT_TRUE(Contains(sent, now[i])) << file << " record " << i + 1 << " marked, not sent";
    }
  }
}

Board ReadBoard() {
  return {FileOrMissing("FLEAMART.DAT"), FileOrMissing("FLEAMART.INX"), FileOrMissing("FMMSG.DAT"),
          FileOrMissing("FMMSG.INX"), FileOrMissing("PREPAID")};
}

void ExpectEachFileBeforeOrAfter(const Board& now, const Board& before, const Board& after) {
  // Each file is judged on its own, so some files may be in their after state while others are
  // still in their before state.
  EXPECT_TRUE(now.ads == before.ads || now.ads == after.ads);
  EXPECT_TRUE(now.ad_index == before.ad_index || now.ad_index == after.ad_index);
  EXPECT_TRUE(now.messages == before.messages || now.messages == after.messages);
  EXPECT_TRUE(now.message_index == before.message_index ||
              now.message_index == after.message_index);
  EXPECT_TRUE(now.prepaid == before.prepaid || now.prepaid == after.prepaid);
}

void ExpectSameBoard(const Board& now, const Board& expected) {
  EXPECT_EQ(now.ads, expected.ads);
  EXPECT_EQ(now.ad_index, expected.ad_index);
  EXPECT_EQ(now.messages, expected.messages);
  EXPECT_EQ(now.message_index, expected.message_index);
  EXPECT_EQ(now.prepaid, expected.prepaid);
}

void ExpectSameDatabases(const Databases& now, const Databases& expected) {
  EXPECT_EQ(now.ads, expected.ads);
  EXPECT_EQ(now.ad_index, expected.ad_index);
  EXPECT_EQ(now.messages, expected.messages);
  EXPECT_EQ(now.message_index, expected.message_index);
}

ExportRecords RecordWholeExport(const std::function<void()>& export_run) {
  // The directory belongs to this call, so the reference run does not touch the files of the test
  // that calls it.
  TempDir dir;
  WriteExportBoard();
  ExportRecords whole;
  whole.old_ads = Records("FLEAMART.DAT", kAdRecordSize);
  whole.old_messages = Records("FMMSG.DAT", kMessageRecordSize);
  export_run();
  whole.new_ads = Records("FLEAMART.DAT", kAdRecordSize);
  whole.new_messages = Records("FMMSG.DAT", kMessageRecordSize);
  whole.sent_ads = ExchangeRecords("*.AXP", kAdRecordSize);
  whole.sent_messages = ExchangeRecords("*.MXP", kMessageRecordSize);
  return whole;
}

void ExpectStoppedExportSound(const ExportRecords& whole) {
  const std::vector<std::string> ads = Records("FLEAMART.DAT", kAdRecordSize);
  const std::vector<std::string> messages = Records("FMMSG.DAT", kMessageRecordSize);
  ExpectOldOrNewRecords(ads, whole.old_ads, whole.new_ads, "FLEAMART.DAT");
  // Message records may also show only the 3 bytes at 1276 changed, a case ad records are not
  // given.
  ExpectOldOrNewRecords(messages, whole.old_messages, whole.new_messages, "FMMSG.DAT", 1276);
  const std::vector<std::string> ads_out = ExchangeRecords("*.AXP", kAdRecordSize);
  const std::vector<std::string> messages_out = ExchangeRecords("*.MXP", kMessageRecordSize);
  // Each record that was sent must be one a full run sends, but a stopped run may have sent fewer.
  for (const std::string& record : ads_out) EXPECT_TRUE(Contains(whole.sent_ads, record));
  for (const std::string& record : messages_out) {
    EXPECT_TRUE(Contains(whole.sent_messages, record));
  }
  // A record may carry its changed marker only if it was actually written to an exchange file.
  ExpectMarkedOnlyWhenSent(ads, whole.old_ads, ads_out, "FLEAMART.DAT", 2486);
  ExpectMarkedOnlyWhenSent(messages, whole.old_messages, messages_out, "FMMSG.DAT", 1240);
}

void ExpectExportCompleted(const ExportRecords& whole) {
  EXPECT_EQ(Records("FLEAMART.DAT", kAdRecordSize), whole.new_ads);
  EXPECT_EQ(Records("FMMSG.DAT", kMessageRecordSize), whole.new_messages);
  // These are compared as sets, so the order of records across the matched files and repeated
  // records do not count.
  EXPECT_EQ(AsSet(ExchangeRecords("*.AXP", kAdRecordSize)), AsSet(whole.sent_ads));
  EXPECT_EQ(AsSet(ExchangeRecords("*.MXP", kMessageRecordSize)), AsSet(whole.sent_messages));
}

Databases ReadDatabases() {
  // Unlike ReadBoard, this splits each file into records and leaves out PREPAID.
  return {Records("FLEAMART.DAT", kAdRecordSize), Records("FLEAMART.INX", kAdIndexRecordSize),
          Records("FMMSG.DAT", kMessageRecordSize), Records("FMMSG.INX", kMessageIndexRecordSize)};
}

}  // namespace fm
