// Follows the ad import step for step. The duplicate test keeps the
// numbers of the stored messages in memory, read once at the start of the
// pass and grown with every message accepted; the message files are held
// in plain mode meanwhile, so nothing else can change them under it.
#include "exchange/import_messages.h"

#include <exception>
#include <optional>
#include <string>
#include <unordered_set>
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

// Numbers compare as reals, deleted messages included.
using MessageNumbers = std::unordered_set<double>;

MessageNumbers StoredMessageNumbers(RecordFile& data) {
  MessageNumbers stored;
  const int count = data.Count();
  stored.reserve(static_cast<size_t>(count) * 2);
  for (int r = 1; r <= count; ++r) stored.insert(ReadMessage(data, r).number);
  return stored;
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
  MessageNumbers stored = StoredMessageNumbers(data);
  int data_count = data.Count();
  int index_count = index.Count();

  DrawLabel(console, 13, "Incoming Files    :");
  Totals totals;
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
      if (stored.contains(message.number)) {
        ++totals.duplicates;
        ShowCounter(console, 15, totals.duplicates);
        continue;
      }
      if (data_count >= kMaxRecords || index_count >= kMaxRecords) {
        kept = true;
        break;
      }
      stored.insert(message.number);
      if (IsHubMode(mode)) message.export_flag = ' ';
      WriteMessage(data, ++data_count, message);
      WriteMessageIndex(index, ++index_count,
                        MakeMessageIndex(message, static_cast<int16_t>(data_count), 0));
      ++totals.accepted;
      ShowCounter(console, 16, totals.accepted);
    }
    exchange->Close();

    if (kept) {
      AppendLogLine(clock, DatabaseFullText(data_count >= kMaxRecords ? kMessageDataFile : kMessageIndexFile, name));
      continue;
    }
    taken.push_back(name);
    if (refused) {
      AppendLogLine(clock, InvalidFileText(name));
    } else {
      AppendLogLine(clock, " IMPORT File: " + name + "   Messages In:" +
                               NumberText(incoming_of_file) + "   Dupes:" +
                               NumberText(totals.duplicates) + "   Messages Accepted:" +
                               NumberText(totals.accepted));
    }
  }
  FinishImport(data, index, taken, stop);
}

}  // namespace fm
