// The exchange-file import of FMSWAP over a small board: ads and messages
// from .AXP and .MXP files with any version marks, numbers (NaN, -0,
// repeats), partial tails and empty files, some read-only, over stored
// records with or without index entries; and names that cannot be taken (a
// pipe, a directory, a file of more than 32,767 records). After the pass
// the database equals what comparing each number with every known one,
// file by file, gives; the index points at the new records; the exchange
// files are gone and those that cannot be taken are left; the log has one
// CR LF line per file.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/calendar/calendar.h"
#include "common/console/console.h"
#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "exchange/import_ads.h"
#include "exchange/import_messages.h"
#include "exchange/swap_log.h"
#include "fuzz/check.h"
#include "fuzz/scratch_dir.h"

namespace fm {
namespace {

// Where the import looks in a record of each kind.
struct Layout {
  size_t size;
  size_t version;      // 3 bytes, "V30"
  size_t number;       // 8-byte real
  size_t export_flag;  // blanked by the hub modes
};
constexpr Layout kAdLayout{kAdRecordSize, 2487, 2429, 2486};
constexpr Layout kMessageLayout{kMessageRecordSize, 1276, 107, 1240};

using Bytes = std::string;

std::string BlankAdBytes() {
  std::array<uint8_t, kAdRecordSize> bytes;
  EncodeAd(BlankAd(), bytes);
  return std::string(bytes.begin(), bytes.end());
}

std::string BlankMessageBytes() {
  MessageRecord message;
  SetText(message.field_a, "");
  SetText(message.field_b, "");
  SetText(message.version, "V30");
  std::array<uint8_t, kMessageRecordSize> bytes;
  EncodeMessage(message, bytes);
  return std::string(bytes.begin(), bytes.end());
}

double LoadNumber(const Bytes& record, const Layout& layout) {
  double value;
  std::memcpy(&value, record.data() + layout.number, sizeof value);
  return value;
}

// A record made from a few input bytes: mostly "V30" and small numbers,
// so that duplicates are common; sometimes any mark or any 8 bytes.
Bytes MakeRecord(FuzzedDataProvider& input, const Layout& layout, const std::string& blank) {
  Bytes record = blank;
  if (input.ConsumeIntegralInRange(0, 7) == 0) {
    const std::string mark = input.ConsumeBytesAsString(3);
    record.replace(layout.version, mark.size(), mark);
  }
  double number;
  if (input.ConsumeIntegralInRange(0, 7) == 0) {
    const std::string raw = input.ConsumeBytesAsString(8) + std::string(8, '\0');
    std::memcpy(&number, raw.data(), sizeof number);
  } else {
    number = input.ConsumeIntegralInRange(-1, 6);
  }
  std::memcpy(record.data() + layout.number, &number, sizeof number);
  record[layout.export_flag] =
      input.ConsumeBool() ? 'Y' : static_cast<char>(input.ConsumeIntegral<uint8_t>());
  // Bytes the import must copy unchanged (caller name, category, text).
  const std::string text = input.ConsumeBytesAsString(input.ConsumeIntegralInRange(0, 40));
  record.replace(2, text.size(), text);
  return record;
}

// The exchange file's bytes: its records and perhaps a partial tail.
Bytes MakeExchangeFile(FuzzedDataProvider& input, const Layout& layout, const std::string& blank,
                       std::vector<Bytes>& records) {
  const int count = input.ConsumeIntegralInRange(0, 4);
  Bytes file;
  for (int i = 0; i < count; ++i) {
    records.push_back(MakeRecord(input, layout, blank));
    file += records.back();
  }
  if (input.ConsumeIntegralInRange(0, 3) == 0)
    file += std::string(input.ConsumeIntegralInRange<size_t>(1, layout.size - 1), 'T');
  return file;
}

Bytes LittleEndian16(int value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

Bytes AdIndexBytes(const Bytes& ad, int record_number) {
  return LittleEndian16(0) + LittleEndian16(record_number) + ad.substr(2, 25) + ad.substr(27, 2);
}

Bytes MessageIndexBytes(const Bytes& message, int record_number) {
  return LittleEndian16(0) + LittleEndian16(record_number) + message.substr(27, 25) +
         message.substr(2, 25) + std::string(50, ' ');
}

struct Board {
  Bytes data;
  Bytes index;
};

int LoadInt16(const Bytes& bytes, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) |
                              (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

// The import as the rule states it: each number compared with every known
// one as reals, files in name order, a file refused from its first record
// without "V30". A duplicate of a stored live record that no index entry
// points at (left so by an interrupted run) gets its entry.
void ModelImport(Board& board, const Layout& layout, size_t index_size,
                 const std::vector<std::vector<Bytes>>& files, bool hub,
                 Bytes (*index_bytes)(const Bytes&, int)) {
  const int stored = static_cast<int>(board.data.size() / layout.size);
  std::vector<Bytes> records;
  for (int r = 0; r < stored; ++r)
    records.push_back(board.data.substr(r * layout.size, layout.size));
  std::vector<bool> indexed(stored + 1, false);
  for (size_t at = 0; at + index_size <= board.index.size(); at += index_size) {
    const int r = LoadInt16(board.index, at + 2);
    if (r >= 1 && r <= stored) indexed[r] = true;
  }
  bool appended = false;
  for (const std::vector<Bytes>& file : files) {
    for (Bytes record : file) {
      if (record.compare(layout.version, 3, "V30") != 0) break;
      const double number = LoadNumber(record, layout);
      const auto first = std::find_if(records.begin(), records.end(), [&](const Bytes& known) {
        return LoadNumber(known, layout) == number;
      });
      if (first != records.end()) {
        const int r = static_cast<int>(first - records.begin()) + 1;
        if (r <= stored && !indexed[r]) {
          indexed[r] = true;
          if (LoadInt16(*first, 0) == 0) board.index += index_bytes(*first, r);
        }
        continue;
      }
      if (hub) record[layout.export_flag] = ' ';
      // The first append goes over an incomplete last record.
      if (!appended) board.data.resize(stored * layout.size);
      appended = true;
      records.push_back(record);
      board.data += record;
      board.index += index_bytes(record, static_cast<int>(records.size()));
    }
  }
}

struct Kind {
  const Layout& layout;
  const std::string& blank;
  const char* data_name;
  const char* index_name;
  size_t index_size;
  std::vector<std::string> file_names;  // sorted as FindFiles sorts them
  Bytes (*index_bytes)(const Bytes&, int);
};

// Writes the board and the exchange files of one kind; returns the model
// of the database after the import. Names that the import must pass over
// (a pipe, a directory, an oversized file) go to `left_names`.
Board Prepare(FuzzedDataProvider& input, const Kind& kind, bool hub,
              std::vector<std::string>& exchange_names, std::vector<std::string>& left_names) {
  Board board;
  const int stored = input.ConsumeIntegralInRange(0, 3);
  for (int i = 0; i < stored; ++i) {
    Bytes record = MakeRecord(input, kind.layout, kind.blank);
    if (input.ConsumeIntegralInRange(0, 3) == 0) record[0] = 1;  // deleted
    board.data += record;
  }
  if (input.ConsumeBool()) board.data += "partial";  // an incomplete last record
  // The index may hold fewer or more entries than the data file, and
  // entries that point anywhere.
  const int entries = input.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < entries; ++i) {
    Bytes entry(kind.index_size, static_cast<char>('a' + i));
    entry.replace(2, 2, LittleEndian16(input.ConsumeIntegralInRange(-1, 5)));
    board.index += entry;
  }
  if (!board.data.empty() || input.ConsumeBool()) WriteScratchFile(kind.data_name, board.data);
  if (!board.index.empty() || input.ConsumeBool()) WriteScratchFile(kind.index_name, board.index);

  std::vector<std::vector<Bytes>> files;
  for (const std::string& name : kind.file_names) {
    if (!input.ConsumeBool()) continue;
    std::vector<Bytes> records;
    const Bytes bytes = MakeExchangeFile(input, kind.layout, kind.blank, records);
    switch (input.ConsumeIntegralInRange(0, 7)) {
      case 0:  // a pipe: passed over and left
        MakeScratchFifo(name);
        left_names.push_back(name);
        continue;
      case 1:  // a directory: the same
        MakeScratchDirectory(name);
        left_names.push_back(name);
        continue;
      case 2:  // more records than a record number reaches: the same
        WriteScratchFile(name, bytes);
        SetScratchFileLength(name,
                             int64_t{kMaxRecords + 1} * static_cast<int64_t>(kind.layout.size));
        left_names.push_back(name);
        continue;
      case 3:  // read-only: taken like any other
        WriteScratchFile(name, bytes);
        MakeScratchFileReadOnly(name);
        break;
      default: WriteScratchFile(name, bytes);
    }
    files.push_back(records);
    exchange_names.push_back(name);
  }
  ModelImport(board, kind.layout, kind.index_size, files, hub, kind.index_bytes);
  return board;
}

std::string FileOrEmpty(const std::string& name) {
  return ScratchFileExists(name) ? ReadScratchFile(name) : std::string();
}

void CheckLog(size_t expected_lines) {
  const std::string log = FileOrEmpty(kSwapLogFile);
  size_t lines = 0;
  for (size_t at = 0; at < log.size(); ++at) {
    if (log[at] == '\n') {
      Check(at > 0 && log[at - 1] == '\r', "log lines end in CR LF");
      ++lines;
    }
  }
  Check(!log.empty() && log.back() == '\n', "the log ends with a whole line");
  Check(lines == expected_lines, "one log line per exchange file, or one for none");
  Check(log.compare(0, 10, "03-09-1994") == 0, "log lines carry today's date");
}

}  // namespace
}  // namespace fm

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fm::SetLockWaitSeconds(1);  // nothing else holds the files
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fm;
  static const std::string blank_ad = BlankAdBytes();
  static const std::string blank_message = BlankMessageBytes();
  // Names in mixed case: the import finds them without regard to case.
  const Kind ads{kAdLayout,    blank_ad,           kAdDataFile,
                 kAdIndexFile, kAdIndexRecordSize, {"A.AXP", "b.axp", "C1.AXP"},
                 &AdIndexBytes};
  const Kind messages{kMessageLayout,    blank_message,           kMessageDataFile,
                      kMessageIndexFile, kMessageIndexRecordSize, {"A.MXP", "m.mxp", "Z9.MXP"},
                      &MessageIndexBytes};

  FuzzedDataProvider input(data, size);
  const bool hub = input.ConsumeBool();
  ScratchDir scratch;
  std::vector<std::string> ad_files, message_files, left_files;
  const Board expected_ads = Prepare(input, ads, hub, ad_files, left_files);
  const size_t left_ad_files = left_files.size();
  const Board expected_messages = Prepare(input, messages, hub, message_files, left_files);
  const size_t left_message_files = left_files.size() - left_ad_files;

  ScriptedTerminal terminal;
  Console console(terminal);
  FixedClock clock(LocalTime{1994, 3, 9, 10, 20, 30});
  const RunMode mode = hub ? RunMode::kHubImport : RunMode::kImport;
  ImportAds(console, clock, mode);
  ImportMessages(console, clock, mode);

  Check(FileOrEmpty(kAdDataFile) == expected_ads.data, "ad data file as the rule gives");
  Check(FileOrEmpty(kAdIndexFile) == expected_ads.index, "ad index file as the rule gives");
  Check(FileOrEmpty(kMessageDataFile) == expected_messages.data,
        "message data file as the rule gives");
  Check(FileOrEmpty(kMessageIndexFile) == expected_messages.index,
        "message index file as the rule gives");
  for (const std::string& name : ad_files)
    Check(!ScratchFileExists(name), "ad exchange file deleted");
  for (const std::string& name : message_files)
    Check(!ScratchFileExists(name), "message exchange file deleted");
  for (const std::string& name : left_files) Check(ScratchFileExists(name), "passed over and left");
  CheckLog(std::max<size_t>(ad_files.size() + left_ad_files, 1) +
           std::max<size_t>(message_files.size() + left_message_files, 1));
  return 0;
}
