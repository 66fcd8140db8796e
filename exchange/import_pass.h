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

}  // namespace import_pass

// Takes the records of each exchange file in `files` into `data` and
// `index`, skipping those whose number is in `stored`, then finishes the
// pass (FinishImport). An exchange file that cannot be opened or read
// through is passed over with a log line and stays; whatever stops the
// pass (a failing database file), the records already appended get their
// index entries first. The caller keeps the DropIndexOnError guard.
template <typename Record, typename IndexRecord>
void ImportFiles(const ImportKind<Record, IndexRecord>& kind, Console& console,
                 const Clock& clock, RunMode mode, const std::vector<std::string>& files,
                 RecordFile& data, RecordFile& index, StoredNumbers& stored) {
  using import_pass::DrawLabel;
  // Records and their index entries reach the two files together: an
  // ending signal waits until both are synced.
  DeferEndingSignals signals;
  const int labels = kind.label_column;
  const int numbers = kind.number_column;
  int data_count = data.Count();
  int index_count = index.Count();
  std::vector<bool> indexed = import_pass::IndexedRecords(kind, index, data_count);
  // Written once their records are on disk.
  std::vector<IndexRecord> entries;

  DrawLabel(console, 13, labels, kind.files_label);
  int incoming = 0;
  int duplicates = 0;
  int accepted = 0;
  std::string log;  // written once the accepted records are on disk
  std::vector<std::string> taken;
  std::exception_ptr stop;
  try {
    for (size_t position = 0; position < files.size(); ++position) {
      const std::string& name = files[position];
      ShowNumberAt(console, 13, numbers, static_cast<int>(position + 1));
      // Read only, beside other readers: a file the sysop made read-only
      // is taken, and nothing is ever written into one.
      std::optional<RecordFile> exchange;
      int count = 0;
      try {
        exchange.emplace(name, kind.record_size, Share::kShared, RecordFile::Start::kReadOnly);
        count = exchange->Count();
      } catch (const FileError& error) {
        log += LogLine(clock, UnreadableFileText(name, error.reason));
        continue;
      }
      DrawLabel(console, 14, labels, kind.incoming_label);
      DrawLabel(console, 15, labels, kind.duplicate_label);
      DrawLabel(console, 16, labels, kind.accepted_label);

      int incoming_of_file = 0;
      bool refused = count == 0;
      bool kept = false;
      std::optional<std::string> unreadable;
      for (int r = 1; r <= count; ++r) {
        std::optional<Record> read;
        try {
          read = kind.read(*exchange, r);
        } catch (const FileError& error) {
          unreadable = error.reason;
          break;
        }
        ++incoming;
        ++incoming_of_file;
        Record& record = *read;
        if (GetText(record.version) != kVersionMark) {
          refused = true;
          break;
        }
        ShowNumberAt(console, 14, numbers, incoming);
        if (auto found = stored.find(record.*kind.number); found != stored.end()) {
          ++duplicates;
          ShowNumberAt(console, 15, numbers, duplicates);
          const auto n = static_cast<size_t>(found->second);
          if (n < indexed.size() && !indexed[n] && index_count < kMaxRecords) {
            indexed[n] = true;
            const Record unindexed = kind.read(data, found->second);
            if (unindexed.deleted == 0) {
              ++index_count;
              entries.push_back(
                  kind.make_index(unindexed, static_cast<int16_t>(found->second), 0));
            }
          }
          continue;
        }
        if (data_count >= kMaxRecords || index_count >= kMaxRecords) {
          kept = true;
          break;
        }
        if (IsHubMode(mode)) record.export_flag = ' ';
        kind.write(data, ++data_count, record);
        stored.emplace(record.*kind.number, data_count);
        ++index_count;
        entries.push_back(kind.make_index(record, static_cast<int16_t>(data_count), 0));
        ++accepted;
        ShowNumberAt(console, 16, numbers, accepted);
      }
      exchange->Discard();  // nothing was written to it

      if (unreadable) {
        log += LogLine(clock, UnreadableFileText(name, *unreadable));
        continue;
      }
      if (kept) {
        const char* full = data_count >= kMaxRecords ? kind.data_file : kind.index_file;
        log += LogLine(clock, DatabaseFullText(full, name));
        continue;
      }
      taken.push_back(name);
      if (refused) {
        log += LogLine(clock, InvalidFileText(name));
      } else {
        log += LogLine(clock, " IMPORT File: " + name + kind.in_text +
                                  NumberText(incoming_of_file) + "   Dupes:" +
                                  NumberText(duplicates) + kind.accepted_text +
                                  NumberText(accepted));
      }
    }
  } catch (...) {
    stop = std::current_exception();
  }
  import_pass::IndexWhatReachedTheDisk(kind, data, index, entries, stop);
  // After a stop nothing is logged or deleted: the next run takes the
  // files again, and what this one appended comes in as duplicates.
  if (stop) std::rethrow_exception(stop);
  FinishImport(clock, data, index, log, taken);
}

}  // namespace fm

#endif  // FM_EXCHANGE_IMPORT_PASS_H_
