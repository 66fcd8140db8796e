// The pass that the ad import and the message import run over their
// exchange files. Each import opens its database files in its own order
// and then hands them to ImportFiles.
#ifndef FM_EXCHANGE_IMPORT_PASS_H_
#define FM_EXCHANGE_IMPORT_PASS_H_

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/calendar/calendar.h"
#include "common/console/console.h"
#include "common/files/files.h"
#include "common/files/pending_pair.h"
#include "common/records/version_mark.h"
#include "exchange/import_files.h"
#include "exchange/swap_log.h"
#include "exchange/swap_run.h"

namespace fm {

// What differs between the ad import and the message import.
template <typename Record, typename IndexRecord>
struct ImportKind {
  const char* data_file;
  const char* index_file;
  int record_size;  // of the data file and of each exchange file
  Record (*read)(RecordFile&, int);
  void (*write)(RecordFile&, int, const Record&);
  IndexRecord (*read_index)(RecordFile&, int);
  void (*write_index)(RecordFile&, int, const IndexRecord&);
  IndexRecord (*make_index)(const Record&, int16_t, int16_t);
  double Record::*number;
  int label_column;
  int number_column;
  const char* files_label;     // row 13
  const char* incoming_label;  // row 14
  const char* duplicate_label;
  const char* accepted_label;
  const char* in_text;  // the log line of a taken file: " IMPORT File: NAME" in_text ...
  const char* accepted_text;
};

// Numbers compare as reals: 0 and -0 are one record, a NaN is no record's
// number, just as comparing the numbers one by one would find. Deleted
// records count too. Each number leads to the first record that holds it.
using StoredNumbers = std::unordered_map<double, int>;

template <typename Record, typename IndexRecord>
StoredNumbers ReadStoredNumbers(const ImportKind<Record, IndexRecord>& kind, RecordFile& data) {
  StoredNumbers stored;
  const int count = data.Count();
  stored.reserve(static_cast<size_t>(count) * 2);
  for (int r = 1; r <= count; ++r) stored.emplace(kind.read(data, r).*kind.number, r);
  return stored;
}

namespace import_pass {

// The records of the data file that an index entry points at. A run
// stopped after its records reached the data file but before their entries
// reached the index leaves records without an entry; when one of them
// comes in again, it gets the entry that run would have written (a
// deleted one gets none).
template <typename Record, typename IndexRecord>
std::vector<bool> IndexedRecords(const ImportKind<Record, IndexRecord>& kind, RecordFile& index,
                                 int data_count) {
  std::vector<bool> indexed(static_cast<size_t>(data_count) + 1, false);
  const int count = index.Count();
  for (int e = 1; e <= count; ++e) {
    const int r = kind.read_index(index, e).record_number;
    if (r >= 1 && r <= data_count) indexed[static_cast<size_t>(r)] = true;
  }
  return indexed;
}

inline void DrawLabel(Console& console, int row, int column, const char* label) {
  console.SetColor(kPassCounterLabel);
  console.MoveCursor(row, column);
  console.Write(label);
  console.SetColor(kPlainText);
}

// Gives each record that reached the data file its index entry, after the
// record is on disk; on a stop too, so that a stopped run leaves no record
// without its entry. A failed write leaves what was written before it in
// the file, so the data file is synced again and that much is indexed; a
// failed sync is never tried again (the kernel reports a lost write only
// once) and then no entry is written. The first failure goes into `stop`.
template <typename Record, typename IndexRecord>
void IndexWhatReachedTheDisk(const ImportKind<Record, IndexRecord>& kind, RecordFile& data,
                             RecordFile& index, const std::vector<IndexRecord>& entries,
                             std::exception_ptr& stop) {
  try {
    data.Sync();
  } catch (const FileError& error) {
    if (!stop) stop = std::current_exception();
    if (error.operation != "write") return;
    try {
      data.Sync();
    } catch (const FileError&) {
      return;
    }
  }
  try {
    const int in_file = data.Count();
    int count = index.Count();
    for (const IndexRecord& entry : entries) {
      if (entry.record_number <= in_file) kind.write_index(index, ++count, entry);
    }
    index.Sync();
  } catch (...) {
    if (!stop) throw;
  }
}

// How the taking of one exchange file ended.
struct FileOutcome {
  enum class Ending {
    kTaken,       // read through; deleted at the end of the pass
    kRefused,     // empty, or a record without the version mark: deleted
    kKept,        // the database is full: kept for a later run
    kUnreadable,  // could not be opened or read through: left as it is
  };
  Ending ending = Ending::kTaken;
  int incoming = 0;                 // records read from it
  std::string reason;               // why it was unreadable
  const char* full_file = nullptr;  // the database file that is full
  bool deleted_at_end() const { return ending == Ending::kTaken || ending == Ending::kRefused; }
};

// What a pass over the exchange files carries from one file to the next.
template <typename Record, typename IndexRecord>
struct Pass {
  const ImportKind<Record, IndexRecord>& kind;
  Console& console;
  RunMode mode;
  RecordFile& data;
  RecordFile& index;
  StoredNumbers& stored;
  int data_count = data.Count();
  int index_count = index.Count();
  std::vector<bool> indexed = IndexedRecords(kind, index, data_count);
  // Written once their records are on disk.
  std::vector<IndexRecord> entries{};
  int incoming = 0;
  int duplicates = 0;
  int accepted = 0;
};

// A duplicate of stored record n: the record gets the index entry a stopped
// run left it without (see IndexedRecords).
template <typename Record, typename IndexRecord>
void TakeDuplicate(Pass<Record, IndexRecord>& pass, int n) {
  ++pass.duplicates;
  ShowNumberAt(pass.console, 15, pass.kind.number_column, pass.duplicates);
  const auto at = static_cast<size_t>(n);
  if (at >= pass.indexed.size() || pass.indexed[at] || pass.index_count >= kMaxRecords) return;
  pass.indexed[at] = true;
  const Record unindexed = pass.kind.read(pass.data, n);
  if (unindexed.deleted != 0) return;
  ++pass.index_count;
  pass.entries.push_back(pass.kind.make_index(unindexed, static_cast<int16_t>(n), 0));
}

template <typename Record, typename IndexRecord>
void Append(Pass<Record, IndexRecord>& pass, Record& record) {
  if (IsHubMode(pass.mode)) record.export_flag = ' ';
  pass.kind.write(pass.data, ++pass.data_count, record);
  pass.stored.emplace(record.*pass.kind.number, pass.data_count);
  ++pass.index_count;
  pass.entries.push_back(pass.kind.make_index(record, static_cast<int16_t>(pass.data_count), 0));
  ++pass.accepted;
  ShowNumberAt(pass.console, 16, pass.kind.number_column, pass.accepted);
}

// Reads the records of one exchange file, appending those whose number is
// not stored yet. The file is opened for reading only, beside other
// readers: a file the sysop made read-only is taken, and nothing is ever
// written into one.
template <typename Record, typename IndexRecord>
FileOutcome TakeFile(Pass<Record, IndexRecord>& pass, const std::string& name) {
  using Ending = FileOutcome::Ending;
  const ImportKind<Record, IndexRecord>& kind = pass.kind;
  FileOutcome outcome;
  std::optional<RecordFile> exchange;
  int count = 0;
  try {
    exchange.emplace(name, kind.record_size, Share::kShared, RecordFile::Start::kReadOnly);
    count = exchange->Count();
  } catch (const FileError& error) {
    return FileOutcome{Ending::kUnreadable, 0, error.reason};
  }
  DrawLabel(pass.console, 14, kind.label_column, kind.incoming_label);
  DrawLabel(pass.console, 15, kind.label_column, kind.duplicate_label);
  DrawLabel(pass.console, 16, kind.label_column, kind.accepted_label);
  if (count == 0) outcome.ending = Ending::kRefused;
  for (int r = 1; r <= count; ++r) {
    std::optional<Record> record;
    try {
      record = kind.read(*exchange, r);
    } catch (const FileError& error) {
      outcome.ending = Ending::kUnreadable;
      outcome.reason = error.reason;
      break;
    }
    ++pass.incoming;
    ++outcome.incoming;
    if (GetText(record->version) != kVersionMark) {
      outcome.ending = Ending::kRefused;
      break;
    }
    ShowNumberAt(pass.console, 14, kind.number_column, pass.incoming);
    if (auto found = pass.stored.find((*record).*kind.number); found != pass.stored.end()) {
      TakeDuplicate(pass, found->second);
      continue;
    }
    if (pass.data_count >= kMaxRecords || pass.index_count >= kMaxRecords) {
      outcome.ending = Ending::kKept;
      outcome.full_file = pass.data_count >= kMaxRecords ? kind.data_file : kind.index_file;
      break;
    }
    Append(pass, *record);
  }
  exchange->Discard();  // nothing was written to it
  return outcome;
}

// The log line of one exchange file; the counts of a taken file are the
// pass's running totals, as the screen shows them.
template <typename Record, typename IndexRecord>
std::string FileLogText(const Pass<Record, IndexRecord>& pass, const std::string& name,
                        const FileOutcome& outcome) {
  switch (outcome.ending) {
    case FileOutcome::Ending::kUnreadable: return UnreadableFileText(name, outcome.reason);
    case FileOutcome::Ending::kKept: return DatabaseFullText(outcome.full_file, name);
    case FileOutcome::Ending::kRefused: return InvalidFileText(name);
    case FileOutcome::Ending::kTaken: break;
  }
  return " IMPORT File: " + name + pass.kind.in_text + NumberText(outcome.incoming) +
         "   Dupes:" + NumberText(pass.duplicates) + pass.kind.accepted_text +
         NumberText(pass.accepted);
}

}  // namespace import_pass

// Takes the records of each exchange file in `files` into `data` and
// `index`, skipping those whose number is in `stored`, then finishes the
// pass (FinishImport). An exchange file that cannot be opened or read
// through is passed over with a log line and stays; whatever stops the
// pass (a failing database file), the records already appended get their
// index entries first. The caller keeps the DropIndexOnError guard.
template <typename Record, typename IndexRecord>
void ImportFiles(const ImportKind<Record, IndexRecord>& kind, Console& console, const Clock& clock,
                 RunMode mode, const std::vector<std::string>& files, RecordFile& data,
                 RecordFile& index, StoredNumbers& stored) {
  // Records and their index entries reach the two files together: an
  // ending signal waits until both are synced.
  DeferEndingSignals signals;
  import_pass::Pass<Record, IndexRecord> pass{kind, console, mode, data, index, stored};
  import_pass::DrawLabel(console, 13, kind.label_column, kind.files_label);
  std::string log;  // written once the accepted records are on disk
  std::vector<std::string> taken;
  std::exception_ptr stop;
  try {
    for (size_t position = 0; position < files.size(); ++position) {
      const std::string& name = files[position];
      ShowNumberAt(console, 13, kind.number_column, static_cast<int>(position + 1));
      const import_pass::FileOutcome outcome = import_pass::TakeFile(pass, name);
      log += LogLine(clock, import_pass::FileLogText(pass, name, outcome));
      if (outcome.deleted_at_end()) taken.push_back(name);
    }
  } catch (...) {
    stop = std::current_exception();
  }
  import_pass::IndexWhatReachedTheDisk(kind, data, index, pass.entries, stop);
  // After a stop nothing is logged or deleted: the next run takes the
  // files again, and what this one appended comes in as duplicates.
  if (stop) std::rethrow_exception(stop);
  FinishImport(clock, data, index, log, taken);
}

}  // namespace fm

#endif  // FM_EXCHANGE_IMPORT_PASS_H_
