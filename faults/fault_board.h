// Boards for the fault tests: records that tell themselves apart, whole
// files read and written as bytes, and the record-by-record view of a file
// that the checks compare.
#ifndef FM_FAULTS_FAULT_BOARD_H_
#define FM_FAULTS_FAULT_BOARD_H_

#include <string>
#include <vector>

#include "common/calendar/calendar.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"

namespace fm {

// 25 December 1993, 10:20:30.
LocalTime FaultTestTime();

// A live, visible ad not yet exported, expiring in 1994; every text carries
// its number.
AdRecord NumberedAd(double number);
// A live message not yet exported; the door's bytes carry its number.
MessageRecord NumberedMessage(double number);

std::string AdBytes(const AdRecord& ad);
std::string MessageBytes(const MessageRecord& message);
AdRecord AdFromBytes(const std::string& bytes);
MessageRecord MessageFromBytes(const std::string& bytes);

// A file's whole records (an incomplete tail is left out); a missing file
// has none.
std::vector<std::string> Records(const std::string& name, int size);
// The whole file, or "missing".
std::string FileOrMissing(const std::string& name);
void WriteRecords(const std::string& name, const std::vector<std::string>& records);

std::vector<std::string> AdFileRecords(const std::vector<AdRecord>& ads);
std::vector<std::string> MessageFileRecords(const std::vector<MessageRecord>& messages);

// A 20-line configuration file with the default settings.
void WriteDefaultConfig(const std::string& name = "FLEAMART.CFG");
// A category file of two entries.
void WriteCategories();

}  // namespace fm

#endif  // FM_FAULTS_FAULT_BOARD_H_
