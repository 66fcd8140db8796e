// The data files FLEAMART.DAT and FMMSG.DAT, record by record, and what
// their index entries should hold.
#include <array>
#include <string>

#include "check/board.h"
#include "common/calendar/calendar.h"
#include "common/config/category.h"
#include "common/files/files.h"
#include "common/records/ad_expiry.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/records/number_key.h"
#include "common/records/version_mark.h"

namespace fm {
namespace {

// Remedy texts shared by several findings below.
constexpr char kPurge[] = "run FMADMIN choice 2 (purge)";
constexpr char kPurgeRemovesAd[] = "run FMADMIN choice 2 (purge), which removes the ad";

// Plural(1, "byte") gives "1 byte" and Plural(3, "byte") gives "3 bytes". Zero also takes the
// plural.
std::string Plural(int64_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// Every record file is read as whole records numbered by a 16-bit count.
void CheckLength(Board& board, const BoardFile& stream, const char* file, const char* noun,
                 const char* tail_remedy) {
  // Bytes past the last whole record are reported together with the whole-record count, for
  // example "40 bytes of a cut ad at the end, after 12 ads".
  if (stream.tail_bytes() != 0) {
    board.findings.Add(file,
                       Plural(stream.tail_bytes(), "byte") + " of a cut " + noun +
                           " at the end, after " + Plural(stream.records(), noun),
                       tail_remedy);
  }
  // More records than kMaxRecords cannot all be numbered by the 16-bit count.
  if (stream.records() > kMaxRecords) {
    board.findings.Add(
        file, Plural(stream.records(), noun) + ", more than the 32767 the programs can reach",
        "remove the records beyond by hand");
  }
}

bool HasVersionMark(const Text<3>& version) { return TextView(version) == kVersionMark; }

// FMUPGRD's input: 851-byte records without the version mark, which do not
// divide into current records.
bool InPreviousLayout(const BoardFile& stream, std::span<const uint8_t> first) {
  // An empty file, or one that divides into whole records, is never taken as the old layout. A
  // file with a tail but no whole first record, shorter than one record, is always taken as old.
  if (stream.length() == 0 || stream.tail_bytes() == 0) return false;
  if (first.empty()) return true;
  // Only the first record's version mark decides, so one marked first record makes the whole file
  // count as current.
  return !HasVersionMark(DecodeAd(first.first<kAdRecordSize>()).version);
}

// The duplicate table is larger than what stays in the cache while the
// files stream through it, so the places of a whole read's numbers are
// fetched together, as the read comes in.
template <size_t kRecordSize>
void PrefetchNumbers(const BoardFile& stream, const FirstWithNumber& numbers,
                     double (*decode_number)(std::span<const uint8_t, kRecordSize>)) {
  // Steps through whatever NewRead yields one record at a time, decoding only the number field to
  // prefetch its slot.
  for (auto read = stream.NewRead(); !read.empty(); read = read.subspan(kRecordSize)) {
    numbers.Prefetch(decode_number(read.first<kRecordSize>()));
  }
}

void CheckDeletedFlag(Board& board, const char* file, int64_t record, int16_t deleted) {
  // Only 0 and 1 pass. A flag of 2 gives "deleted flag 2, where the programs write 1" with the
  // purge remedy.
  if (deleted != 0 && deleted != 1) {
    board.findings.AddEach(
        file, record,
        [&] { return "deleted flag " + std::to_string(deleted) + ", where the programs write 1"; },
        kPurge);
  }
}

// Each rule that fails adds its own finding, so one ad can yield several lines. The caller runs
// this only for live ads.
void CheckAdFields(Board& board, int64_t record, const AdRecord& ad) {
  const char* file = kAdDataFile;
  if (!HasVersionMark(ad.version)) {
    board.findings.AddEach(
        file, record,
        [&] {
          return "version mark " + Quoted(GetText(ad.version)) +
                 " instead of V30, so other boards refuse it";
        },
        "run FMADMIN choice 5, then FMSWAP EXPORT");
  }
  // A paid ad gets its expiration date when the sysop approves it.
  if (ad.visible != 'N' && !AdExpiration(ad)) {
    board.findings.AddEach(
        file, record,
        [&] {
          return "expiration date " + Quoted(GetText(ad.expiration)) +
                 " cannot be read, so no purge removes the ad";
        },
        "set the date by hand");
  }
  if (!ParseDate(TextView(ad.posted_date))) {
    board.findings.AddEach(
        file, record,
        [&] { return "posting date " + Quoted(GetText(ad.posted_date)) + " cannot be read"; },
        "set the date by hand");
  }
  // The range tests run only when the category file loaded, and the two ends get different
  // remedies. With 12 categories, category 0 is sent to purge, while category 13 is reported "not
  // in … (1 to 12)" with a by-hand remedy.
  if (board.categories && ad.category < 1) {
    board.findings.AddEach(
        file, record,
        [&] { return "category " + std::to_string(ad.category) + " is not in " + kCategoryFile; },
        kPurgeRemovesAd);
  } else if (board.categories && ad.category > *board.categories) {
    board.findings.AddEach(
        file, record,
        [&] {
          return "category " + std::to_string(ad.category) + " is not in " + kCategoryFile +
                 " (1 to " + std::to_string(*board.categories) + ")";
        },
        "change the ad or the category file by hand");
  }
  // Any visible value other than Y or N is reported, including a blank.
  if (ad.visible != 'Y' && ad.visible != 'N') {
    board.findings.AddEach(
        file, record,
        [&] {
          return "visible flag " + Quoted(std::string(1, ad.visible)) +
                 ", where the programs write Y or N";
        },
        "set it by hand");
  }
  // Three values pass: Y, a blank and a zero byte.
  if (ad.export_flag != 'Y' && ad.export_flag != ' ' && ad.export_flag != '\0') {
    board.findings.AddEach(
        file, record,
        [&] {
          return "export flag " + Quoted(std::string(1, ad.export_flag)) +
                 ", where the programs write Y or a blank";
        },
        "run FMADMIN choice 5");
  }
}

}  // namespace

// Returns an empty summary with records_checked false when the file is absent or in the old
// layout, which makes the index check skip its index. Otherwise expected holds one entry per
// record, in record order. Each entry has the field hash of the index entry the record would get,
// its deleted flag, and an entries count starting at 0 for the index check to fill.
DataFileSummary CheckAdData(Board& board) {
  DataFileSummary summary;
  if (!FileExists(kAdDataFile)) return summary;
  BoardFile stream(kAdDataFile, kAdRecordSize);
  ++board.files_checked;
  // The first record is read before the layout test, which inspects it. The loop then starts from
  // these same bytes, so no record is skipped.
  std::span<const uint8_t> bytes = stream.Next();
  if (InPreviousLayout(stream, bytes)) {
    board.findings.Add(kAdDataFile, "the ads are in the layout of the previous release",
                       "run FMUPGRD");
    return summary;
  }
  // Runs after the layout test, so a file in the old layout draws only the upgrade finding and not
  // a cut-record one.
  CheckLength(board, stream, kAdDataFile, "ad", kPurge);

  summary.records_checked = true;
  summary.records = stream.records();
  summary.expected.reserve(static_cast<size_t>(stream.records()));
  // Sized to the record count so each number's first holder can be looked up as records stream by.
  FirstWithNumber numbers(static_cast<size_t>(stream.records()));
  std::array<uint8_t, kAdIndexRecordSize> entry;
  AdRecord ad;  // no check reads the text lines
  for (int64_t record = 1; !bytes.empty(); ++record, bytes = stream.Next()) {
    ++board.records_read;
    // Called once per record, before decoding, so the duplicate lookups below find their slots
    // already fetched.
    PrefetchNumbers<kAdRecordSize>(stream, numbers, DecodeAdNumber);
    DecodeAdFields(bytes.first<kAdRecordSize>(), ad);
    CheckDeletedFlag(board, kAdDataFile, record, ad.deleted);
    // Deleted ads skip the field checks but still get an expected entry below, because every
    // record, deleted or not, expects an index entry.
    if (ad.deleted == 0) CheckAdFields(board, record, ad);
    EncodeAdIndex(MakeAdIndex(ad, 0, ad.deleted), entry);
    // Only a hash of the built entry is kept, so memory is one small ExpectedEntry per record
    // however large the file.
    summary.expected.push_back({EntryFieldsHash(entry), ad.deleted, 0});
    // What choice 7 marks: a live ad whose number an earlier ad holds.
    const int64_t earlier = numbers.Earlier(ad.ad_number, record);
    // Earlier returns 0 when no earlier record holds the number. If live records 4 and 9 share a
    // number, record 9 is reported as repeating ad 4.
    if (ad.deleted == 0 && earlier != 0) {
      board.findings.AddEach(
          kAdDataFile, record,
          [&] {
            return "ad number " + RealText(ad.ad_number) + " repeats ad " + std::to_string(earlier);
          },
          "run FMADMIN choice 7");
    }
  }
  return summary;
}

// Same pass as the ad file, but without the old-layout test. The version mark is the only field
// check, and duplicate message numbers get a by-hand remedy.
DataFileSummary CheckMessageData(Board& board) {
  DataFileSummary summary;
  if (!FileExists(kMessageDataFile)) return summary;
  BoardFile stream(kMessageDataFile, kMessageRecordSize);
  ++board.files_checked;
  CheckLength(board, stream, kMessageDataFile, "message", kPurge);

  summary.records_checked = true;
  summary.records = stream.records();
  summary.expected.reserve(static_cast<size_t>(stream.records()));
  FirstWithNumber numbers(static_cast<size_t>(stream.records()));
  std::array<uint8_t, kMessageIndexRecordSize> entry;
  MessageRecord message;  // no check reads the door's own bytes
  int64_t record = 0;
  for (std::span<const uint8_t> bytes = stream.Next(); !bytes.empty(); bytes = stream.Next()) {
    // Counted at the top of the loop, so the first record is 1, matching the index's record
    // numbers.
    ++record;
    ++board.records_read;
    PrefetchNumbers<kMessageRecordSize>(stream, numbers, DecodeMessageNumber);
    DecodeMessageFields(bytes.first<kMessageRecordSize>(), message);
    CheckDeletedFlag(board, kMessageDataFile, record, message.deleted);
    if (message.deleted == 0 && !HasVersionMark(message.version)) {
      board.findings.AddEach(
          kMessageDataFile, record,
          [&] {
            return "version mark " + Quoted(GetText(message.version)) +
                   " instead of V30, so other boards refuse it";
          },
          "run FMADMIN choice 6, then FMSWAP EXPORT");
    }
    EncodeMessageIndex(MakeMessageIndex(message, 0, message.deleted), entry);
    summary.expected.push_back({EntryFieldsHash(entry), message.deleted, 0});
    // Asked for every record so the lookup sees all numbers, but only a live message with an
    // earlier holder is reported.
    const int64_t earlier = numbers.Earlier(message.number, record);
    if (message.deleted == 0 && earlier != 0) {
      board.findings.AddEach(
          kMessageDataFile, record,
          [&] {
            return "message number " + RealText(message.number) + " repeats message " +
                   std::to_string(earlier);
          },
          "delete one of them by hand");
    }
  }
  return summary;
}

}  // namespace fm
