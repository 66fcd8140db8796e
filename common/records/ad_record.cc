/*
 * Converts ad and index records between their structs and fixed byte layouts, each field at a
 * fixed offset, and moves them by record number through a RecordFile. The encode and decode
 * functions each hold their own copies of the offsets, so a layout change must be made in both.
 * DecodeAd is DecodeAdFields plus DecodeAdLines. The export-flag writers change only bytes 2486 to
 * 2489 of a record on disk.
 */
#include "common/records/ad_record.h"

#include "common/records/record_bytes.h"
#include "common/records/version_mark.h"

namespace fm {

AdRecord BlankAd() {
  AdRecord ad;
  // An empty text is stored as all spaces, as BlankAd's encoded bytes show; deleted, category and
  // ad_number keep their zero defaults.
  SetText(ad.caller_name, "");
  SetText(ad.posted_date, "");
  SetText(ad.item_cost, "");
  SetText(ad.contact_info, "");
  SetText(ad.item, "");
  for (auto& line : ad.lines) SetText(line, "");
  SetText(ad.origin, "");
  ad.visible = 'Y';
  SetText(ad.reserved_text, "");
  SetText(ad.expiration, "");
  SetText(ad.reserved1, "");
  ad.length_code = ' ';
  ad.export_flag = ' ';
  SetText(ad.version, kVersionMark);
  SetText(ad.reserved2, "");
  return ad;
}

void EncodeAd(const AdRecord& ad, std::span<uint8_t, kAdRecordSize> out) {
  uint8_t* p = out.data();
  // Integers go low byte first: category 258 is stored as 0x02, 0x01.
  StoreInt16(p + 0, ad.deleted);
  StoreBytes(p + 2, ad.caller_name);
  StoreInt16(p + 27, ad.category);
  StoreBytes(p + 29, ad.posted_date);
  StoreBytes(p + 39, ad.item_cost);
  StoreBytes(p + 64, ad.contact_info);
  StoreBytes(p + 114, ad.item);
  for (int k = 0; k < kAdTextLines; ++k) StoreBytes(p + 144 + kAdLineWidth * k, ad.lines[k]);
  StoreBytes(p + 2394, ad.origin);
  StoreDouble(p + 2429, ad.ad_number);
  StoreChar(p + 2437, ad.visible);
  StoreBytes(p + 2438, ad.reserved_text);
  StoreBytes(p + 2463, ad.expiration);
  StoreBytes(p + 2473, ad.reserved1);
  StoreChar(p + 2485, ad.length_code);
  StoreChar(p + 2486, ad.export_flag);
  StoreBytes(p + 2487, ad.version);
  StoreBytes(p + 2490, ad.reserved2);
}

AdRecord DecodeAd(std::span<const uint8_t, kAdRecordSize> in) {
  AdRecord ad;
  // The two calls read disjoint bytes, so their order does not matter.
  DecodeAdFields(in, ad);
  DecodeAdLines(in, ad);
  return ad;
}

void DecodeAdLines(std::span<const uint8_t, kAdRecordSize> in, AdRecord& ad) {
  for (int k = 0; k < kAdTextLines; ++k) LoadBytes(in.data() + 144 + kAdLineWidth * k, ad.lines[k]);
}

double DecodeAdNumber(std::span<const uint8_t, kAdRecordSize> in) {
  return LoadDouble(in.data() + 2429);
}

void DecodeAdFields(std::span<const uint8_t, kAdRecordSize> in, AdRecord& ad) {
  const uint8_t* p = in.data();
  ad.deleted = LoadInt16(p + 0);
  LoadBytes(p + 2, ad.caller_name);
  ad.category = LoadInt16(p + 27);
  LoadBytes(p + 29, ad.posted_date);
  LoadBytes(p + 39, ad.item_cost);
  LoadBytes(p + 64, ad.contact_info);
  LoadBytes(p + 114, ad.item);
  LoadBytes(p + 2394, ad.origin);
  ad.ad_number = DecodeAdNumber(in);
  ad.visible = LoadChar(p + 2437);
  LoadBytes(p + 2438, ad.reserved_text);
  LoadBytes(p + 2463, ad.expiration);
  LoadBytes(p + 2473, ad.reserved1);
  ad.length_code = LoadChar(p + 2485);
  ad.export_flag = LoadChar(p + 2486);
  LoadBytes(p + 2487, ad.version);
  LoadBytes(p + 2490, ad.reserved2);
}

void EncodeAdIndex(const AdIndexRecord& entry, std::span<uint8_t, kAdIndexRecordSize> out) {
  uint8_t* p = out.data();
  StoreInt16(p + 0, entry.deleted);
  StoreInt16(p + 2, entry.record_number);
  StoreBytes(p + 4, entry.caller_name);
  StoreInt16(p + 29, entry.category);
}

AdIndexRecord DecodeAdIndex(std::span<const uint8_t, kAdIndexRecordSize> in) {
  const uint8_t* p = in.data();
  AdIndexRecord entry;
  entry.deleted = LoadInt16(p + 0);
  entry.record_number = LoadInt16(p + 2);
  LoadBytes(p + 4, entry.caller_name);
  entry.category = LoadInt16(p + 29);
  return entry;
}

// deleted comes from the caller, not from the ad, so a new entry can be live while a re-index
// passes ad.deleted to keep it; the name is copied whole, all 25 characters.
AdIndexRecord MakeAdIndex(const AdRecord& ad, int16_t record_number, int16_t deleted) {
  AdIndexRecord entry;
  entry.deleted = deleted;
  entry.record_number = record_number;
  entry.caller_name = ad.caller_name;
  entry.category = ad.category;
  return entry;
}

// n numbers records as the RecordFile does; the tests append at Count() + 1.
AdRecord ReadAd(RecordFile& file, int n) {
  return DecodeAd(ReadRecordBytes<kAdRecordSize>(file, n));
}

void WriteAd(RecordFile& file, int n, const AdRecord& ad) {
  std::array<uint8_t, kAdRecordSize> bytes;
  EncodeAd(ad, bytes);
  file.Write(n, bytes);
}

namespace {
// Together with the mark's three bytes, this makes 2486 to 2489 the only bytes the export writers
// touch.
constexpr int kAdExportFlagOffset = 2486;  // the version mark follows it
}  // namespace

void WriteAdExportFlag(RecordFile& file, int n, char export_flag) {
  const uint8_t byte = static_cast<uint8_t>(export_flag);
  file.WriteField(n, kAdExportFlagOffset, std::span(&byte, 1));
}

// Flag and version go out in one four-byte write, flag first.
void WriteAdExportMarks(RecordFile& file, int n, char export_flag, const Text<3>& version) {
  std::array<uint8_t, 4> marks;
  StoreChar(marks.data(), export_flag);
  StoreBytes(marks.data() + 1, version);
  file.WriteField(n, kAdExportFlagOffset, marks);
}

AdIndexRecord ReadAdIndex(RecordFile& file, int n) {
  return DecodeAdIndex(ReadRecordBytes<kAdIndexRecordSize>(file, n));
}

void WriteAdIndex(RecordFile& file, int n, const AdIndexRecord& entry) {
  std::array<uint8_t, kAdIndexRecordSize> bytes;
  EncodeAdIndex(entry, bytes);
  file.Write(n, bytes);
}

}  // namespace fm
