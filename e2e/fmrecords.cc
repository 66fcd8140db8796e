// fmrecords: prints the records of a board file as text, one line each, so
// that the end-to-end scripts can check files with grep and diff.
//
//   fmrecords ads FILE       FLEAMART.DAT or an .AXP file
//   fmrecords adindex FILE   FLEAMART.INX
//   fmrecords messages FILE  FMMSG.DAT or an .MXP file
//   fmrecords msgindex FILE  FMMSG.INX
//   fmrecords prepaid FILE   PREPAID
//
// Fields are separated by '|'; characters outside printable ASCII are
// written as \xHH so that a zero byte shows.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/calendar/calendar.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/records/prepaid_entry.h"
#include "common/records/text_field.h"

namespace {

std::string Shown(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= ' ' && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string Shown(char c) { return Shown(std::string_view(&c, 1)); }

template <size_t N>
std::string Shown(const fm::Text<N>& field) {
  return Shown(std::string_view(field.data(), N));
}

// The expiration date as the shared date reader takes it: yyyymmdd, or
// "none" for a text that is no date.
std::string DateKey(const fm::Text<10>& field) {
  std::optional<fm::Date> date = fm::ParseDate(fm::GetText(field));
  if (!date) return "none";
  fm::YearMonthDay parts = fm::SplitDate(*date);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", parts.year, parts.month, parts.day);
  return text;
}

std::string Number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

void PrintAd(int n, std::span<const uint8_t, fm::kAdRecordSize> bytes) {
  fm::AdRecord ad = fm::DecodeAd(bytes);
  std::printf(
      "%d|deleted=%d|number=%s|visible=%s|export=%s|version=%s|expires=%s|date=%s|"
      "length=%s|category=%d|item=%s|caller=%s|origin=%s|line1=%s|posted=%s|cost=%s|"
      "contact=%s\n",
      n, ad.deleted, Number(ad.ad_number).c_str(), Shown(ad.visible).c_str(),
      Shown(ad.export_flag).c_str(), Shown(ad.version).c_str(), Shown(ad.expiration).c_str(),
      DateKey(ad.expiration).c_str(), Shown(ad.length_code).c_str(), ad.category,
      Shown(ad.item).c_str(), Shown(ad.caller_name).c_str(), Shown(ad.origin).c_str(),
      Shown(ad.lines[0]).c_str(), Shown(ad.posted_date).c_str(), Shown(ad.item_cost).c_str(),
      Shown(ad.contact_info).c_str());
}

void PrintAdIndex(int n, std::span<const uint8_t, fm::kAdIndexRecordSize> bytes) {
  fm::AdIndexRecord entry = fm::DecodeAdIndex(bytes);
  std::printf("%d|deleted=%d|record=%d|category=%d|caller=%s\n", n, entry.deleted,
              entry.record_number, entry.category, Shown(entry.caller_name).c_str());
}

void PrintMessage(int n, std::span<const uint8_t, fm::kMessageRecordSize> bytes) {
  fm::MessageRecord message = fm::DecodeMessage(bytes);
  std::printf("%d|deleted=%d|number=%s|export=%s|version=%s|a=%s|b=%s\n", n, message.deleted,
              Number(message.number).c_str(), Shown(message.export_flag).c_str(),
              Shown(message.version).c_str(), Shown(message.field_a).c_str(),
              Shown(message.field_b).c_str());
}

void PrintMessageIndex(int n, std::span<const uint8_t, fm::kMessageIndexRecordSize> bytes) {
  fm::MessageIndexRecord entry = fm::DecodeMessageIndex(bytes);
  std::printf("%d|deleted=%d|record=%d|b=%s|a=%s\n", n, entry.deleted, entry.record_number,
              Shown(entry.field_b).c_str(), Shown(entry.field_a).c_str());
}

void PrintPrepaid(int n, std::span<const uint8_t, fm::kPrepaidEntrySize> bytes) {
  fm::PrepaidEntry entry = fm::DecodePrepaid(bytes);
  std::printf("%d|caller=%s|length=%s|count=%d\n", n, Shown(entry.caller_name).c_str(),
              Shown(entry.length_code).c_str(), entry.count);
}

// Calls print(n, record) for every whole record; a short tail is left out
// as the programs leave it out.
template <size_t Size, typename Print>
void ForEachRecord(const std::vector<uint8_t>& bytes, Print print) {
  for (size_t n = 1; n * Size <= bytes.size(); ++n)
    print(static_cast<int>(n), std::span<const uint8_t, Size>(bytes.data() + (n - 1) * Size, Size));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fmrecords ads|adindex|messages|msgindex|prepaid FILE\n");
    return 2;
  }
  const std::string kind = argv[1];
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "fmrecords: cannot open %s\n", argv[2]);
    return 1;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (kind == "ads")
    ForEachRecord<fm::kAdRecordSize>(bytes, PrintAd);
  else if (kind == "adindex")
    ForEachRecord<fm::kAdIndexRecordSize>(bytes, PrintAdIndex);
  else if (kind == "messages")
    ForEachRecord<fm::kMessageRecordSize>(bytes, PrintMessage);
  else if (kind == "msgindex")
    ForEachRecord<fm::kMessageIndexRecordSize>(bytes, PrintMessageIndex);
  else if (kind == "prepaid")
    ForEachRecord<fm::kPrepaidEntrySize>(bytes, PrintPrepaid);
  else {
    std::fprintf(stderr, "fmrecords: unknown kind %s\n", kind.c_str());
    return 2;
  }
  return 0;
}
