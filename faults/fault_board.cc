/*
 * Builds fixtures for the fault tests. Ads and messages carry their own number in every text
 * field, so any record read back shows which one it was. Record lists turn those structures into
 * one byte string per record, the form the checks compare files in. The remaining helpers write
 * the configuration and category files a board run reads.
 */
#include "faults/fault_board.h"

#include <array>
#include <cstring>

#include "common/config/config.h"
#include "common/files/files.h"
#include "common/testing/temp_dir.h"

namespace fm {

LocalTime FaultTestTime() { return LocalTime{1993, 12, 25, 10, 20, 30}; }

AdRecord NumberedAd(double number) {
  AdRecord ad = BlankAd();
  // The number is truncated toward zero for the tag, so 7.9 is stamped as "7".
  const std::string tag = std::to_string(static_cast<long>(number));
  SetText(ad.caller_name, "CALLER " + tag);
  ad.category = 3;
  SetText(ad.posted_date, "12-01-1993");
  SetText(ad.item, "Item " + tag);
  SetText(ad.item_cost, "$" + tag);
  for (int k = 0; k < kAdTextLines; ++k)
    SetText(ad.lines[k], "Line " + std::to_string(k) + " of " + tag);
  SetText(ad.origin, "Board of " + tag);
  ad.ad_number = number;
  ad.visible = 'Y';
  SetText(ad.expiration, "06-30-2094");
  ad.export_flag = ' ';
  return ad;
}

MessageRecord NumberedMessage(double number) {
  MessageRecord message;
  const std::string tag = std::to_string(static_cast<long>(number));
  SetText(message.field_a, "FROM " + tag);
  SetText(message.field_b, "TO " + tag);
  message.number = number;
  // The door bytes are one letter cycling through a to z by number: ad 27 gives 27 % 26 = 1, so
  // 'b'.
  message.door2.fill(static_cast<uint8_t>('a' + static_cast<long>(number) % 26));
  message.export_flag = ' ';
  SetText(message.version, "V30");
  return message;
}

std::vector<std::string> AdFileRecords(const std::vector<AdRecord>& ads) {
  std::vector<std::string> records;
  for (const AdRecord& ad : ads) records.push_back(AdBytes(ad));
  return records;
}

std::vector<std::string> MessageFileRecords(const std::vector<MessageRecord>& messages) {
  std::vector<std::string> records;
  for (const MessageRecord& message : messages) records.push_back(MessageBytes(message));
  return records;
}

void WriteDefaultConfig(const std::string& name) {
  WriteFileBytes(name, ConfigFileText(DefaultConfig()));
}

void WriteCategories() {
  // Three category lines, each ended by CR LF.
  WriteFileBytes("FLEAMART.CAT",
                 "1,\"For Sale\",30,\"A\",1.5,\"X\",\"N\"\r\n"
                 "2,\"Wanted\",30,\"B\",2.5,\"Y\",\"N\"\r\n"
                 "3,\"Trade\",30,\"C\",0,\"Z\",\"N\"\r\n");
}

}  // namespace fm
