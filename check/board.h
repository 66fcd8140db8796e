// What the checks of one board share while they run.
#ifndef FM_CHECK_BOARD_H_
#define FM_CHECK_BOARD_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "check/findings.h"
#include "common/files/files.h"

namespace fm {

struct Board {
  Findings findings;
  int files_checked = 0;
  int64_t records_read = 0;
  // Categories of FLEAMART.CAT, when it could be read.
  std::optional<int> categories;
};

// A board file opened as the other programs open it, shared, but for
// reading only: nothing is created. Its whole records are counted from its
// length, also beyond the 32,767 that the programs (and Next) reach.
class BoardFile {
 public:
  BoardFile(const char* name, int record_size);
  int64_t length() const { return length_; }
  int64_t records() const { return length_ / record_size_; }
  int64_t tail_bytes() const { return length_ % record_size_; }
  // Records 1, 2, ... in turn, each valid until the next call; empty after
  // the last one a program reaches.
  std::span<const uint8_t> Next() { return scan_.Next(); }
  // Every record of the read that the last record began, when it began one.
  std::span<const uint8_t> NewRead() const { return scan_.NewRead(); }

 private:
  RecordFile file_;
  int record_size_;
  int64_t length_;
  RecordScan scan_;
};

// One data record as its index entry should show it: the deleted flag and
// a hash of the copied fields, instead of the entry itself, so a full
// board costs a few hundred kilobytes.
struct ExpectedEntry {
  uint64_t fields = 0;
  int16_t deleted = 0;
  uint8_t entries = 0;  // entries seen pointing here (stops counting at 2)
};

// What a data file's check leaves for its index's check.
struct DataFileSummary {
  bool records_checked = false;  // present and in the current layout
  int64_t records = 0;           // whole records, also beyond 32,767
  std::vector<ExpectedEntry> expected;
};

// The bytes of an encoded index entry after its deleted flag and record
// number, hashed.
uint64_t EntryFieldsHash(std::span<const uint8_t> entry);

// A real as short as it reads back exactly ("1234", "5.5").
std::string RealText(double value);

// The checks, in the order they run.
bool CheckConfiguration(Board& board, const std::string& config_name, std::string& reason);
void CheckCategoryFiles(Board& board);
DataFileSummary CheckAdData(Board& board);
DataFileSummary CheckMessageData(Board& board);
void CheckAdIndex(Board& board, DataFileSummary& ads);
void CheckMessageIndex(Board& board, DataFileSummary& messages);
void CheckPrepaid(Board& board);
void CheckLeftBehind(Board& board);

}  // namespace fm

#endif  // FM_CHECK_BOARD_H_
