// Follows the ad import step for step. The duplicate test keeps the
// numbers of the stored messages in memory, read once at the start of the
// pass and grown with every message accepted; the message files are held
// in plain mode meanwhile, so nothing else can change them under it.
#include "exchange/import_messages.h"

#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/files/files.h"
#include "common/records/message_record.h"
#include "exchange/import_files.h"
#include "exchange/swap_log.h"

namespace fm {

namespace {

constexpr int kLabelColumn = 30;
constexpr int kNumberColumn = 50;

void ShowCounter(Console& console, int row, int value) {
  console.MoveCursor(row, kNumberColumn);
  ShowNumber(console, value);
}

void DrawLabel(Console& console, int row, const char* label) {
  console.SetColor(14, 0);
  console.MoveCursor(row, kLabelColumn);
  console.Write(label);
  console.SetColor(7, 0);
}

// Numbers compare as reals, deleted messages included. Each number leads
// to the first record that holds it.
using MessageNumbers = std::unordered_map<double, int>;

MessageNumbers StoredMessageNumbers(RecordFile& data) {
  MessageNumbers stored;
  const int count = data.Count();
  stored.reserve(static_cast<size_t>(count) * 2);
  for (int r = 1; r <= count; ++r) stored.emplace(ReadMessage(data, r).number, r);
  return stored;
}

// The records of FMMSG.DAT that an index record points at. A run stopped
// after its messages reached FMMSG.DAT but before their index records
// reached FMMSG.INX leaves messages without one; when such a message comes
// in again, it gets the index record that run would have written (a
// deleted one gets none).
std::vector<bool> IndexedRecords(RecordFile& index, int data_count) {
  std::vector<bool> indexed(static_cast<size_t>(data_count) + 1, false);
  const int count = index.Count();
  for (int e = 1; e <= count; ++e) {
    const int r = ReadMessageIndex(index, e).record_number;
    if (r >= 1 && r <= data_count) indexed[static_cast<size_t>(r)] = true;
  }
  return indexed;
}

struct Totals {
  int incoming = 0;
  int duplicates = 0;
  int accepted = 0;
};

}  // namespace

void ImportMessages(Console& console, const Clock& clock, RunMode mode) {
  const std::vector<std::string> files = FindFiles("*.MXP");
  if (files.empty()) {
    AppendLogLine(clock, "  No Message Files to Import... ");
    return;
  }
  RecordFile data(kMessageDataFile, kMessageRecordSize, Share::kPlain);
  RecordFile index(kMessageIndexFile, kMessageIndexRecordSize, Share::kPlain);
  DropIndexOnError drop_index_on_error(index);
  MessageNumbers stored = StoredMessageNumbers(data);
  int data_count = data.Count();
  int index_count = index.Count();
  std::vector<bool> indexed = IndexedRecords(index, data_count);

  DrawLabel(console, 13, "Incoming Files    :");
  Totals totals;
  std::string log;  // written once the accepted records are on disk
  std::vector<std::string> taken;
  std::exception_ptr stop;
  for (size_t position = 0; position < files.size(); ++position) {
    const std::string& name = files[position];
    ShowCounter(console, 13, static_cast<int>(position + 1));
    std::optional<RecordFile> exchange;
    try {
      exchange.emplace(name, kMessageRecordSize, Share::kPlain);
    } catch (const FileInUse&) {
      stop = std::current_exception();
      break;
    }
    const int count = exchange->Count();
    DrawLabel(console, 14, "Incoming  Messages:");
    DrawLabel(console, 15, "Duplicate Messages:");
    DrawLabel(console, 16, "Accepted  Messages:");

    int incoming_of_file = 0;
    bool refused = count == 0;
    bool kept = false;
    for (int r = 1; r <= count; ++r) {
      ++totals.incoming;
      ++incoming_of_file;
      MessageRecord message = ReadMessage(*exchange, r);
      if (GetText(message.version) != "V30") {
        refused = true;
        break;
      }
      ShowCounter(console, 14, totals.incoming);
      if (auto found = stored.find(message.number); found != stored.end()) {
        ++totals.duplicates;
        ShowCounter(console, 15, totals.duplicates);
        const auto record = static_cast<size_t>(found->second);
        if (record < indexed.size() && !indexed[record] && index_count < kMaxRecords) {
          indexed[record] = true;
          const MessageRecord unindexed = ReadMessage(data, found->second);
          if (unindexed.deleted == 0) {
            WriteMessageIndex(index, ++index_count,
                              MakeMessageIndex(unindexed, static_cast<int16_t>(found->second), 0));
          }
        }
        continue;
      }
      if (data_count >= kMaxRecords || index_count >= kMaxRecords) {
        kept = true;
        break;
      }
      if (IsHubMode(mode)) message.export_flag = ' ';
      WriteMessage(data, ++data_count, message);
      stored.emplace(message.number, data_count);
      WriteMessageIndex(index, ++index_count,
                        MakeMessageIndex(message, static_cast<int16_t>(data_count), 0));
      ++totals.accepted;
      ShowCounter(console, 16, totals.accepted);
    }
    exchange->Close();

    if (kept) {
      const char* full = data_count >= kMaxRecords ? kMessageDataFile : kMessageIndexFile;
      log += LogLine(clock, DatabaseFullText(full, name));
      continue;
    }
    taken.push_back(name);
    if (refused) {
      log += LogLine(clock, InvalidFileText(name));
    } else {
      log += LogLine(clock, " IMPORT File: " + name + "   Messages In:" +
                               NumberText(incoming_of_file) + "   Dupes:" +
                               NumberText(totals.duplicates) + "   Messages Accepted:" +
                               NumberText(totals.accepted));
    }
  }
  FinishImport(data, index, log, taken, stop);
}

}  // namespace fm
