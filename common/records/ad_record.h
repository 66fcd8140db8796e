// The ad database: FLEAMART.DAT (AdRecord) and FLEAMART.INX (AdIndexRecord).
#ifndef FM_COMMON_RECORDS_AD_RECORD_H_
#define FM_COMMON_RECORDS_AD_RECORD_H_

#include <array>
#include <cstdint>
#include <span>

#include "common/files/files.h"
#include "common/records/text_field.h"

namespace fm {

constexpr char kAdDataFile[] = "FLEAMART.DAT";
constexpr char kAdIndexFile[] = "FLEAMART.INX";
// Work copies that take the place of the two files when complete (purge,
// re-index, conversion).
constexpr char kAdNewFile[] = "FLEAMART.NEW";
constexpr char kAdNewIndexFile[] = "FLEAMART.NWX";
constexpr int kAdRecordSize = 2585;
constexpr int kAdIndexRecordSize = 31;
constexpr int kAdTextLines = 30;
constexpr int kAdLineWidth = 75;

struct AdRecord {
  int16_t deleted = 0;  // 0 live, anything else deleted
  Text<25> caller_name{};
  int16_t category = 0;
  Text<10> posted_date{};
  Text<25> item_cost{};
  Text<50> contact_info{};
  Text<30> item{};
  std::array<Text<kAdLineWidth>, kAdTextLines> lines{};
  Text<35> origin{};
  double ad_number = 0;
  char visible = 'Y';  // 'N' waits for approval
  Text<25> reserved_text{};
  Text<10> expiration{};
  Text<12> reserved1{};
  char length_code = ' ';  // W, M, Q, Y
  char export_flag = ' ';  // 'Y' already exported
  Text<3> version{};       // "V30"
  Text<95> reserved2{};
};

struct AdIndexRecord {
  int16_t deleted = 0;
  int16_t record_number = 0;
  Text<25> caller_name{};
  int16_t category = 0;
};

// A record with every text field blank and version "V30".
AdRecord BlankAd();

void EncodeAd(const AdRecord& ad, std::span<uint8_t, kAdRecordSize> out);
AdRecord DecodeAd(std::span<const uint8_t, kAdRecordSize> in);
// Every field but the text lines, which keep what `ad` held: for a scan of
// the whole file that never looks at an ad's text (most of its bytes).
void DecodeAdFields(std::span<const uint8_t, kAdRecordSize> in, AdRecord& ad);
// The text lines alone, for a record DecodeAdFields has taken the rest of.
void DecodeAdLines(std::span<const uint8_t, kAdRecordSize> in, AdRecord& ad);
// The ad number alone.
double DecodeAdNumber(std::span<const uint8_t, kAdRecordSize> in);
void EncodeAdIndex(const AdIndexRecord& entry, std::span<uint8_t, kAdIndexRecordSize> out);
AdIndexRecord DecodeAdIndex(std::span<const uint8_t, kAdIndexRecordSize> in);

// The one rule for an index entry.
AdIndexRecord MakeAdIndex(const AdRecord& ad, int16_t record_number, int16_t deleted);

// Record access on an open FLEAMART.DAT / FLEAMART.INX.
AdRecord ReadAd(RecordFile& file, int n);
void WriteAd(RecordFile& file, int n, const AdRecord& ad);
// Just the export flag of ad n, or the flag and the version mark, written
// in place: a change another program (the door) made to the rest of the
// record meanwhile stays.
void WriteAdExportFlag(RecordFile& file, int n, char export_flag);
void WriteAdExportMarks(RecordFile& file, int n, char export_flag, const Text<3>& version);
AdIndexRecord ReadAdIndex(RecordFile& file, int n);
void WriteAdIndex(RecordFile& file, int n, const AdIndexRecord& entry);

}  // namespace fm

#endif  // FM_COMMON_RECORDS_AD_RECORD_H_
