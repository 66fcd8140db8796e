#include "check/check.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>

#include "check/board.h"
#include "common/errors.h"

namespace fm {

BoardFile::BoardFile(const char* name, int record_size)
    : file_(name, record_size, Share::kShared, RecordFile::Start::kReadOnly),
      record_size_(record_size),
      length_(std::max<int64_t>(0, FileLength(name))),
      scan_(file_, std::min<int64_t>(records(), kMaxRecords)) {}

namespace {
// A bijection of 64-bit words that spreads every bit over all the others.
uint64_t Mix(uint64_t word) {
  word = (word ^ (word >> 30)) * 0xbf58476d1ce4e5b9ull;
  word = (word ^ (word >> 27)) * 0x94d049bb133111ebull;
  return word ^ (word >> 31);
}
}  // namespace

// Eight bytes at a step, each step a bijection, so entries that differ in
// one word never share a hash: every record of both data files and every
// index entry is hashed.
uint64_t EntryFieldsHash(std::span<const uint8_t> entry) {
  uint64_t hash = entry.size();
  size_t i = 4;
  for (; i + 8 <= entry.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, entry.data() + i, 8);
    hash = std::rotl((hash ^ word) * 0x9e3779b97f4a7c15ull, 29);
  }
  uint64_t tail = 0;
  std::memcpy(&tail, entry.data() + i, entry.size() - i);
  return Mix(hash ^ tail);
}

std::string RealText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

int CheckBoard(const std::string& config_name, bool quiet, std::ostream& out, std::ostream& err) {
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
