#include "check/check.h"

#include <algorithm>
#include <charconv>

#include "check/board.h"
#include "common/errors.h"

namespace fm {

BoardFile::BoardFile(const char* name, int record_size)
    : file_(name, record_size, Share::kShared, RecordFile::Start::kReadOnly),
      record_size_(record_size),
      length_(std::max<int64_t>(0, FileLength(name))),
      record_(static_cast<size_t>(record_size)) {}

std::span<const uint8_t> BoardFile::Next() {
  if (next_ > records() || next_ > kMaxRecords) return {};
  file_.Read(next_++, record_);
  return record_;
}

uint64_t EntryFieldsHash(std::span<const uint8_t> entry) {
  uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
  for (size_t i = 4; i < entry.size(); ++i) {
    hash = (hash ^ entry[i]) * 0x100000001b3ull;
  }
  return hash;
}

std::string RealText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

int CheckBoard(const std::string& config_name, bool quiet, std::ostream& out,
               std::ostream& err) {
  Board board;
  try {
    std::string reason;
    if (!CheckConfiguration(board, config_name, reason)) {
      err << reason << '\n';
      return kBoardNotChecked;
    }
    CheckCategoryFiles(board);
    DataFileSummary ads = CheckAdData(board);
    CheckAdIndex(board, ads);
    DataFileSummary messages = CheckMessageData(board);
    CheckMessageIndex(board, messages);
    CheckPrepaid(board);
    CheckLeftBehind(board);
  } catch (const FatalError& error) {
    err << "fmcheck: " << error.what() << "; the board was not checked\n";
    return kBoardNotChecked;
  }
  board.findings.Print(out);
  if (!quiet) {
    const int64_t count = board.findings.count();
    out << "fmcheck: " << board.files_checked << " files checked, " << board.records_read
        << " records read, " << count << (count == 1 ? " finding" : " findings") << '\n';
  }
  return board.findings.count() == 0 ? kBoardSound : kBoardHasFindings;
}

}  // namespace fm
