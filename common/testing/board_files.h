// A board's files for tests: record files written fresh and read back
// whole, records as the bytes they are stored as, and the configuration.
#ifndef FM_COMMON_TESTING_BOARD_FILES_H_
#define FM_COMMON_TESTING_BOARD_FILES_H_

#include <string>
#include <vector>

#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/records/prepaid_entry.h"

namespace fm {

void WriteAds(const std::string& file, const std::vector<AdRecord>& ads);
std::vector<AdRecord> ReadAds(const std::string& file);
void WriteAdIndexes(const std::string& file, const std::vector<AdIndexRecord>& entries);
std::vector<AdIndexRecord> ReadAdIndexes(const std::string& file);
void WriteMessages(const std::string& file, const std::vector<MessageRecord>& messages);
std::vector<MessageRecord> ReadMessages(const std::string& file);
void WriteMessageIndexes(const std::string& file, const std::vector<MessageIndexRecord>& entries);
std::vector<MessageIndexRecord> ReadMessageIndexes(const std::string& file);
void WritePrepaids(const std::string& file, const std::vector<PrepaidEntry>& entries);
std::vector<PrepaidEntry> ReadPrepaids(const std::string& file);

// Record bytes as stored, for byte-for-byte comparisons.
std::string AdBytes(const AdRecord& ad);
std::string MessageBytes(const MessageRecord& message);
AdRecord AdFromBytes(const std::string& bytes);
MessageRecord MessageFromBytes(const std::string& bytes);

// A file's whole records (an incomplete tail is left out); a missing file
// has none.
std::vector<std::string> Records(const std::string& name, int size);
void WriteRecords(const std::string& name, const std::vector<std::string>& records);
// The whole file, or "missing".
std::string FileOrMissing(const std::string& name);

// FLEAMART.CFG of the given lines, each ended by `line_end`.
void WriteConfigLines(const std::vector<std::string>& lines, const std::string& line_end = "\r\n");
// Sorted names of the current directory.
std::vector<std::string> DirectoryNames();

}  // namespace fm

#endif  // FM_COMMON_TESTING_BOARD_FILES_H_
