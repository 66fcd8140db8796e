// Checks the fault tests share: what a file may hold after a stop.
#ifndef FM_FAULTS_CHECKS_H_
#define FM_FAULTS_CHECKS_H_

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fm {

bool Contains(const std::vector<std::string>& records, const std::string& record);
// `records` is `whole` cut after some record, at least `at_least` long.
bool IsPrefix(const std::vector<std::string>& records, const std::vector<std::string>& whole,
              size_t at_least);
// Every record either as it was or as the operation makes it. With
// `mark_at` (a message's version mark, written before its export flag), a
// record may also stand as it was with only those 3 bytes as made.
void ExpectOldOrNewRecords(const std::vector<std::string>& now, const std::vector<std::string>& old,
                           const std::vector<std::string>& made, const char* file,
                           int mark_at = -1);
// Every record of every exchange file matching `pattern` (whole records
// only are expected).
std::vector<std::string> ExchangeRecords(const char* pattern, int size);
std::set<std::string> AsSet(const std::vector<std::string>& records);
// The record numbers the entries of an index point at (an ad's entry and
// a message's alike hold it in bytes 2-3).
std::set<int> RecordsPointedAt(const std::vector<std::string>& entries);
// A record whose export flag (at `flag_at`) was marked in the database has
// its copy in an exchange file.
void ExpectMarkedOnlyWhenSent(const std::vector<std::string>& now,
                              const std::vector<std::string>& old,
                              const std::vector<std::string>& sent, const char* file, int flag_at);

// An export board's records before and after one whole export, and the
// records that export sent.
struct ExportRecords {
  std::vector<std::string> old_ads, old_messages, new_ads, new_messages, sent_ads, sent_messages;
};
// Writes the export board in a directory of its own and runs `export_run`
// on it once.
ExportRecords RecordWholeExport(const std::function<void()>& export_run);
// After a stopped export: every record as it was or as the export makes
// it, every exchange record one the whole export sends, and a record marked
// as exported only when its copy was sent.
void ExpectStoppedExportSound(const ExportRecords& whole);
// After the export ran again: the database as after one whole run, and
// exactly the records it sends sent.
void ExpectExportCompleted(const ExportRecords& whole);

// The five files of a board, whole ("missing" when absent).
struct Board {
  std::string ads, ad_index, messages, message_index, prepaid;
};
Board ReadBoard();
// Each file of `now` as in `before` or as in `after`.
void ExpectEachFileBeforeOrAfter(const Board& now, const Board& before, const Board& after);
void ExpectSameBoard(const Board& now, const Board& expected);

// The four database files, record by record.
struct Databases {
  std::vector<std::string> ads, ad_index, messages, message_index;
};
Databases ReadDatabases();
void ExpectSameDatabases(const Databases& now, const Databases& expected);

}  // namespace fm

#endif  // FM_FAULTS_CHECKS_H_
