// The indexes FLEAMART.INX and FMMSG.INX against what a re-index would
// build from their data files.
#include <string>

#include "check/board.h"
#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"

namespace fm {
namespace {

constexpr char kReindex[] = "run FMADMIN choice 8";

// Describes one index and the data file it points into, with the words its messages use.
struct IndexKind {
  const char* file;
  const char* data_file;
  int entry_size;
  const char* noun;    // of a data record: "ad"
  const char* fields;  // the fields copied from it
};

// The two fields of an entry read directly. All other fields are compared through the hash.
struct Pointer {
  int16_t deleted;
  int16_t record;
};

template <typename Decode>
void CheckIndex(Board& board, const IndexKind& kind, DataFileSummary& data, Decode decode) {
  // Without a checked data file there is nothing to compare, so even a missing index is not
  // reported.
  if (!data.records_checked) return;
  const int64_t records = data.records;
  const std::string noun = kind.noun;
  if (!FileExists(kind.file)) {
    board.findings.Add(kind.file, "missing", kReindex);
    return;
  }
  BoardFile stream(kind.file, kind.entry_size);
  ++board.files_checked;
  if (stream.tail_bytes() != 0) {
    board.findings.Add(kind.file,
                       std::to_string(stream.tail_bytes()) + " bytes of a cut entry at the end",
                       kReindex);
  }
  // A count mismatch is reported once here, and the per-record entry counts at the end are then
  // skipped.
  const bool same_count = stream.records() == records;
  if (!same_count) {
    board.findings.Add(kind.file,
                       std::to_string(stream.records()) + " entries for " +
                           std::to_string(records) + " " + noun + "s of " + kind.data_file,
                       kReindex);
  }

  int64_t position = 0;
  for (std::span<const uint8_t> bytes = stream.Next(); !bytes.empty(); bytes = stream.Next()) {
    ++position;
    ++board.records_read;
    const Pointer entry = decode(bytes);
    // Pointers outside 1 to records cannot be matched. With 50 ads, an entry pointing to 0 or 51
    // is reported and skipped, and counts for no record.
    if (entry.record < 1 || entry.record > records) {
      board.findings.AddEach(
          kind.file, position,
          [&] {
            return "points to " + noun + " " + std::to_string(entry.record) + ", outside the " +
                   std::to_string(records) + " of " + kind.data_file;
          },
          kReindex);
      continue;
    }
    ExpectedEntry& expected = data.expected[static_cast<size_t>(entry.record - 1)];
    // The count stops at 2, which is enough to tell none, one and more, and keeps the small
    // counter from overflowing.
    if (expected.entries < 2) ++expected.entries;
    const auto target = [&] { return noun + " " + std::to_string(entry.record); };
    if (entry.deleted != expected.deleted) {
      board.findings.AddEach(
          kind.file, position,
          [&] {
            return "deleted flag " + std::to_string(entry.deleted) + ", where " + target() +
                   " has " + std::to_string(expected.deleted);
          },
          kReindex);
    }
    // The hash covers the fields a re-index copies from the record, so any difference is reported
    // without naming which field.
    if (EntryFieldsHash(bytes) != expected.fields) {
      board.findings.AddEach(
          kind.file, position,
          [&] { return std::string(kind.fields) + " differ from " + target(); }, kReindex);
    }
  }

  // With the counts apart, the count says it all; else name each record.
  if (!same_count) return;
  // Entries pointing to ads 1, 1 and 3 with 3 ads report "no entry for ad 2" and "more than one
  // entry for ad 1".
  for (int64_t record = 1; record <= static_cast<int64_t>(data.expected.size()); ++record) {
    const uint8_t entries = data.expected[static_cast<size_t>(record - 1)].entries;
    if (entries == 0) {
      board.findings.AddEach(
          kind.file, [&] { return "no entry for " + noun + " " + std::to_string(record); },
          kReindex);
    } else if (entries > 1) {
      board.findings.AddEach(
          kind.file,
          [&] { return "more than one entry for " + noun + " " + std::to_string(record); },
          kReindex);
    }
  }
}

}  // namespace

void CheckAdIndex(Board& board, DataFileSummary& ads) {
  const IndexKind kind{kAdIndexFile, kAdDataFile, kAdIndexRecordSize, "ad",
                       "caller name or category"};
  // The decoder pulls out only the deleted flag and record number. The full entry bytes are what
  // get hashed.
  CheckIndex(board, kind, ads, [](std::span<const uint8_t> bytes) {
    const AdIndexRecord entry = DecodeAdIndex(bytes.first<kAdIndexRecordSize>());
    return Pointer{entry.deleted, entry.record_number};
  });
}

void CheckMessageIndex(Board& board, DataFileSummary& messages) {
  const IndexKind kind{kMessageIndexFile, kMessageDataFile, kMessageIndexRecordSize, "message",
                       "copied text fields"};
  // Same as for ads, with the message index layout and its own entry size.
  CheckIndex(board, kind, messages, [](std::span<const uint8_t> bytes) {
    const MessageIndexRecord entry = DecodeMessageIndex(bytes.first<kMessageIndexRecordSize>());
    return Pointer{entry.deleted, entry.record_number};
  });
}

}  // namespace fm
