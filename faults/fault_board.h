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
#include "common/testing/board_files.h"

namespace fm {

// 25 December 1993, 10:20:30.
LocalTime FaultTestTime();

// A live, visible ad not yet exported, expiring in 1994; every text carries
// its number.
AdRecord NumberedAd(double number);
// A live message not yet exported; the door's bytes carry its number.
MessageRecord NumberedMessage(double number);

std::vector<std::string> AdFileRecords(const std::vector<AdRecord>& ads);
std::vector<std::string> MessageFileRecords(const std::vector<MessageRecord>& messages);

// A 20-line configuration file with the default settings.
void WriteDefaultConfig(const std::string& name = "FLEAMART.CFG");
// A category file of two entries.
void WriteCategories();

}  // namespace fm

#endif  // FM_FAULTS_FAULT_BOARD_H_
