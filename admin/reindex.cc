#include <string>

#include "admin/admin.h"
#include "admin/functions.h"
#include "admin/purge.h"
#include "common/console/console.h"
#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"

namespace fm {

namespace {

constexpr auto kWork = RecordFile::Start::kWork;

// "Processing ... record:        of " and the record count behind it, in
// the background that is standing.
void ShowPassLine(Console& console, int row, const char* label, int count) {
  int background = console.screen().bg;
  console.MoveCursor(row, 16);
  console.SetColor(kProgressLabel.fg, background);
  console.Write(label);
  console.SetColor(kFieldValue.fg, background);
  console.Write(NumberText(count));
}

// The index is written into a new file that takes the old one's place when
// complete, so an interruption never leaves a short index.
void ReindexAds(Console& console, RecordFile& data, RecordFile& index) {
  int count = data.Count();
  ShowPassLine(console, 17, "Processing ADS record:        of ", count);
  for (int i = 1; i <= count; ++i) {
    ShowNumberAt(console, 17, 40, i);
    AdRecord ad = ReadAd(data, i);
    WriteAdIndex(index, i, MakeAdIndex(ad, static_cast<int16_t>(i), ad.deleted));
  }
  data.Close();
  index.TakePlaceOf(kAdIndexFile);
}

void ReindexMessages(Console& console, RecordFile& data, RecordFile& index) {
  int count = data.Count();
  ShowPassLine(console, 18, "Processing MSG record:        of ", count);
  for (int i = 1; i <= count; ++i) {
    ShowNumberAt(console, 18, 40, i);
    MessageRecord message = ReadMessage(data, i);
    WriteMessageIndex(index, i,
                      MakeMessageIndex(message, static_cast<int16_t>(i), message.deleted));
  }
  data.Close();
  index.TakePlaceOf(kMessageIndexFile);
}

}  // namespace

void ReindexDatabases(AdminState& state) {
  Console& console = state.console;
  // Every file is opened before anything changes: one that another
  // program holds stops the function with both indexes as they were. The
  // work files come first, as in the purge: one rewriting run at a time.
  RecordFile ad_index(kAdNewIndexFile, kAdIndexRecordSize, Share::kPlain, kWork);
  RecordFile message_index(kMessageNewIndexFile, kMessageIndexRecordSize, Share::kPlain, kWork);
  RecordFile ads(kAdDataFile, kAdRecordSize, Share::kShared);
  RecordFile messages(kMessageDataFile, kMessageRecordSize, Share::kShared);
  ReindexAds(console, ads, ad_index);
  ReindexMessages(console, messages, message_index);
  console.Pause(5);
}

}  // namespace fm
