// The duplicate test keeps the numbers of the stored messages in memory,
// read once at the start of the pass and grown with every message
// accepted; the message files are held in plain mode meanwhile, so nothing
// else can change them under it.
#include "exchange/import_messages.h"

#include <string>
#include <vector>

#include "common/files/files.h"
#include "common/records/message_record.h"
#include "exchange/import_files.h"
#include "exchange/import_pass.h"
#include "exchange/swap_log.h"

namespace fm {

namespace {

constexpr ImportKind<MessageRecord, MessageIndexRecord> kMessages{
    .data_file = kMessageDataFile,
    .index_file = kMessageIndexFile,
    .record_size = kMessageRecordSize,
    .read = ReadMessage,
    .write = WriteMessage,
    .read_index = ReadMessageIndex,
    .write_index = WriteMessageIndex,
    .make_index = MakeMessageIndex,
    .number = &MessageRecord::number,
    .label_column = 30,
    .number_column = 50,
    .files_label = "Incoming Files    :",
    .incoming_label = "Incoming  Messages:",
    .duplicate_label = "Duplicate Messages:",
    .accepted_label = "Accepted  Messages:",
    .in_text = "   Messages In:",
    .accepted_text = "   Messages Accepted:",
};

}  // namespace

// Unlike the ad import, the message files are opened only when there are
// exchange files.
void ImportMessages(Console& console, const Clock& clock, RunMode mode,
                    const std::optional<std::string>& own_base) {
  const std::vector<std::string> files = PassOverOwnExports(FindEntries("*.MXP"), own_base, clock);
  if (files.empty()) {
    AppendLogLine(clock, "  No Message Files to Import... ");
    return;
  }
  RecordFile data(kMessageDataFile, kMessageRecordSize, Share::kPlain);
  RecordFile index(kMessageIndexFile, kMessageIndexRecordSize, Share::kPlain);
  DropIndexOnError drop_index_on_error(index);
  StoredNumbers stored = ReadStoredNumbers(kMessages, data);
  ImportFiles(kMessages, console, clock, mode, files, data, index, stored);
}

}  // namespace fm
