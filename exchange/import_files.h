// What the ad import and the message import share: the end of a pass,
// when the exchange files that were taken are deleted.
#ifndef FM_EXCHANGE_IMPORT_FILES_H_
#define FM_EXCHANGE_IMPORT_FILES_H_

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar/calendar.h"
#include "common/files/files.h"

namespace fm {

// An exchange file named as this board's export names its own: the export
// base name, then one or two hexadecimal digits, then the extension
// (letter case aside).
bool IsOwnExport(std::string_view file_name, std::string_view base_name);

// Leaves this board's own exports out of `files`, each with a log line:
// they wait to be sent, and taking them in would only count duplicates
// and delete them before they leave. Without a base, all files stay in.
std::vector<std::string> PassOverOwnExports(std::vector<std::string> files,
                                            const std::optional<std::string>& base_name,
                                            const Clock& clock);

// Closes the database files, whose records and index entries are on disk,
// then logs the pass's lines, and only then deletes the exchange files
// that were taken: the log never reports records that a stop could still
// lose, and no file is gone before what was taken from it is on disk. A
// file that cannot be deleted stays, with a log line; the next run counts
// its records as duplicates.
void FinishImport(const Clock& clock, RecordFile& data, RecordFile& index,
                  const std::string& log_lines, const std::vector<std::string>& taken);

// An index entry must never reach the disk ahead of its record: when the
// entries cannot all be written, those still buffered are dropped (the
// next run gives any record that did reach the data file its entry).
class DropIndexOnError {
 public:
  explicit DropIndexOnError(RecordFile& index) : index_(index) {}
  ~DropIndexOnError() {
    if (std::uncaught_exceptions() > exceptions_) index_.Discard();
  }
  DropIndexOnError(const DropIndexOnError&) = delete;
  DropIndexOnError& operator=(const DropIndexOnError&) = delete;

 private:
  RecordFile& index_;
  int exceptions_ = std::uncaught_exceptions();
};

}  // namespace fm

#endif  // FM_EXCHANGE_IMPORT_FILES_H_
