/*
 * Builds the starting boards for fault tests by writing ad, message, index, prepaid, configuration
 * and exchange files into the current directory. Each Write function fills its records from
 * NumberedAd or NumberedMessage and marks chosen ones by their number's remainder, so a test knows
 * in advance which records are deleted, flagged or dated. The import and old-exchange boards add
 * incoming files whose ranges overlap the board and each other. OldAdsFile encodes old-layout
 * records into raw bytes, and WriteOldExchangeFiles uses it.
 */
#include "faults/boards.h"

#include <array>
#include <cstring>
#include <vector>

#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/testing/temp_dir.h"
#include "faults/fault_board.h"
#include "upgrade/old_ad.h"

namespace fm {

void WriteReindexBoard() {
  std::vector<AdRecord> ads;
  for (int n = 1; n <= 60; ++n) {
    ads.push_back(NumberedAd(n));
    // Every seventh ad is deleted: 7, 14 and so on up to 56, so 8 of the 60.
    if (n % 7 == 0) ads.back().deleted = 1;
  }
  WriteRecords("FLEAMART.DAT", AdFileRecords(ads));
  // The index is filled with 'i' bytes and bears no relation to the records.
  WriteFileBytes("FLEAMART.INX", std::string(31 * 80, 'i'));  // longer than the data
  std::vector<MessageRecord> messages;
  for (int n = 1; n <= 40; ++n) {
    messages.push_back(NumberedMessage(n));
    // Every fifth message, 8 of the 40, gets deleted set to 2 rather than the 1 the ads use.
    if (n % 5 == 0) messages.back().deleted = 2;
  }
  WriteRecords("FMMSG.DAT", MessageFileRecords(messages));
  WriteFileBytes("FMMSG.INX", std::string(104 * 3, 'm'));
}

void WritePurgeBoard() {
  std::vector<AdRecord> ads;
  for (int n = 1; n <= 900; ++n) {
    ads.push_back(NumberedAd(n));
    if (n % 9 == 0) ads.back().deleted = 1;
    if (n % 11 == 0) SetText(ads.back().expiration, "12-24-1993");  // expired
    // This runs after the remainder-11 step, so ad 143, a multiple of both, ends with the later
    // date.
    if (n % 13 == 0) SetText(ads.back().expiration, "1-5-2094");    // rewritten
  }
  WriteRecords("FLEAMART.DAT", AdFileRecords(ads));
  WriteFileBytes("FLEAMART.INX", std::string(31 * 900, 'i'));
  std::vector<MessageRecord> messages;
  for (int n = 1; n <= 1000; ++n) {
    messages.push_back(NumberedMessage(n));
    if (n % 4 == 0) messages.back().deleted = 1;
  }
  WriteRecords("FMMSG.DAT", MessageFileRecords(messages));
  WriteFileBytes("FMMSG.INX", std::string(104 * 1000, 'm'));
  std::string prepaid;
  // Writes 20 entries of 28 bytes, 560 in all: spaces, then 'W' at byte 25, 0, 1 or 2 in turn at
  // byte 26, and a zero at byte 27.
  for (int n = 0; n < 20; ++n) {
    std::string entry(28, ' ');
    entry[25] = 'W';
    entry[26] = static_cast<char>(n % 3);
    entry[27] = 0;
    prepaid += entry;
  }
  WriteFileBytes("PREPAID", prepaid);
}

void WriteExportBoard() {
  WriteDefaultConfig();
  std::vector<AdRecord> ads;
  for (int n = 1; n <= 50; ++n) {
    ads.push_back(NumberedAd(n));
    if (n % 5 == 0) ads.back().export_flag = 'Y';
    if (n % 7 == 0) ads.back().visible = 'N';
    if (n % 11 == 0) ads.back().deleted = 1;
    // This runs last, so ads 15, 30 and 45 lose the 'Y' set above; 'Y' stays on 5, 10, 20, 25, 35,
    // 40 and 50.
    if (n % 3 == 0) ads.back().export_flag = 0;
  }
  WriteRecords("FLEAMART.DAT", AdFileRecords(ads));
  std::vector<MessageRecord> messages;
  for (int n = 1; n <= 40; ++n) {
    messages.push_back(NumberedMessage(n));
    if (n % 4 == 0) messages.back().export_flag = 'Y';
    // Messages 12, 24 and 36 end both flagged and deleted.
    if (n % 6 == 0) messages.back().deleted = 1;
    // Messages 20 and 40 are flagged and carry version "V20".
    if (n % 5 == 0) SetText(messages.back().version, "V20");
  }
  WriteRecords("FMMSG.DAT", MessageFileRecords(messages));
}

namespace {

// The first ad file is large enough to be written in more than one block.
void WriteImportFiles() {
  std::vector<AdRecord> ads;
  for (int n = 1; n <= 10; ++n) ads.push_back(NumberedAd(n));
  // Ad 4 is deleted, and its index entry is given the same deleted value.
  ads[3].deleted = 1;
  WriteRecords("FLEAMART.DAT", AdFileRecords(ads));
  std::vector<std::string> index;
  for (size_t i = 0; i < ads.size(); ++i) {
    std::array<uint8_t, kAdIndexRecordSize> entry;
    // Index entries take their 1-based position in the data file, so ad n points at record n.
    EncodeAdIndex(MakeAdIndex(ads[i], static_cast<int16_t>(i + 1), ads[i].deleted), entry);
    index.emplace_back(entry.begin(), entry.end());
  }
  WriteRecords("FLEAMART.INX", index);
  std::vector<MessageRecord> messages;
  for (int n = 1; n <= 8; ++n) messages.push_back(NumberedMessage(n));
  WriteRecords("FMMSG.DAT", MessageFileRecords(messages));

  auto sent_ads = [](int first, int last) {
    std::vector<AdRecord> ads_out;
    for (int n = first; n <= last; ++n) {
      ads_out.push_back(NumberedAd(n));
      ads_out.back().export_flag = 'Y';
    }
    return AdFileRecords(ads_out);
  };
  auto sent_messages = [](int first, int last) {
    std::vector<MessageRecord> messages_out;
    for (int n = first; n <= last; ++n) {
      messages_out.push_back(NumberedMessage(n));
      messages_out.back().export_flag = 'Y';
    }
    return MessageFileRecords(messages_out);
  };
  // NORTH1 sends ads 5-460, overlapping the board's 5-10, and SOUTH2 sends 400-480, sharing
  // 400-460 with NORTH1; the message files share 25-30, and NORTH1's messages overlap the board's
  // 5-8.
  WriteRecords("NORTH1.AXP", sent_ads(5, 460));
  WriteRecords("SOUTH2.AXP", sent_ads(400, 480));
  WriteRecords("NORTH1.MXP", sent_messages(5, 30));
  WriteRecords("SOUTH2.MXP", sent_messages(25, 60));
}

}  // namespace

void WriteImportBoardAndConfig() {
  WriteDefaultConfig();
  WriteImportFiles();
}

std::string OldAdsFile(int first, int last) {
  std::string bytes;
  for (int n = first; n <= last; ++n) {
    OldAdRecord ad;
    ad.deleted = n % 6 == 0 ? 1 : 0;
    SetText(ad.caller_name, "OLD CALLER " + std::to_string(n));
    ad.category = 2;
    SetText(ad.item, "Old item " + std::to_string(n));
    for (auto& line : ad.lines) SetText(line, "old text " + std::to_string(n));
    const double number = n;
    // The ad number is stored as the 8 raw bytes of a double in host byte order.
    std::memcpy(ad.ad_number.data(), &number, 8);
    std::array<uint8_t, kOldAdRecordSize> raw;
    EncodeOldAd(ad, raw);
    bytes.append(raw.begin(), raw.end());
  }
  return bytes;
}

void WriteOldExchangeFiles() {
  WriteFileBytes("EAST.EXP", OldAdsFile(1, 700));
  // Four bytes follow the last whole record in WEST.EXP.
  WriteFileBytes("WEST.EXP", OldAdsFile(701, 760) + "tail");
  // Received from a current board and not yet imported: kept in front.
  WriteRecords("WEST.AXP", AdFileRecords({NumberedAd(9001), NumberedAd(9002)}));
}

void WriteEditorBoard() {
  WriteDefaultConfig();
  WriteCategories();
  // The door's own file, 22 lines with its GT lines and two more behind.
  std::string door;
  door += "C:\\GT\\GTUSER.BBS\r\n";
  // With the path line first, the file holds 24 CRLF-ended lines, settings 2 to 24 after it.
  for (int line = 2; line <= 24; ++line) door += "setting " + std::to_string(line) + "\r\n";
  WriteFileBytes("DOOR.CFG", door);
}

}  // namespace fm
