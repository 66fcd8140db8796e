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
// index entry is hashed. The words go round four chains in turn, whose
// multiplies run side by side, and the sum of the chains is again a
// bijection of each one.
uint64_t EntryFieldsHash(std::span<const uint8_t> entry) {
  const auto step = [](uint64_t chain, const uint8_t* at) {
    uint64_t word;
    std::memcpy(&word, at, 8);
    return std::rotl((chain ^ word) * 0x9e3779b97f4a7c15ull, 29);
  };
  const size_t size = entry.size();
  const uint8_t* bytes = entry.data();
  uint64_t a = size, b = 0, c = 0, d = 0;
  size_t i = 4;
  for (; i + 32 <= size; i += 32) {
    a = step(a, bytes + i);
    b = step(b, bytes + i + 8);
    c = step(c, bytes + i + 16);
    d = step(d, bytes + i + 24);
  }
  // At most three words are left, one for each of the first chains.
  const size_t words_left = (size - i) / 8;
  if (words_left > 0) a = step(a, bytes + i);
  if (words_left > 1) b = step(b, bytes + i + 8);
  if (words_left > 2) c = step(c, bytes + i + 16);
  i += 8 * words_left;
  // The last bytes, fewer than eight: the high ones of the entry's last
  // eight (every index entry is longer than that), in one load.
  uint64_t tail = 0;
  if (i < size) {
    std::memcpy(&tail, bytes + size - 8, 8);
    tail >>= 8 * (8 - (size - i));
  }
  return Mix((a ^ tail) + std::rotl(b, 16) + std::rotl(c, 32) + std::rotl(d, 48));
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
