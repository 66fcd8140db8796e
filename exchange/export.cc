// Each pass runs in two steps so that no record is ever marked exported
// unless its copy is already safely in the exchange file: first the copies
// go into a work file that is synced and then renamed to the exchange
// file's name; only then are the records marked in the database. A stop in
// between can at worst send a record twice, and the receiving board drops
// the second copy as a duplicate. The marks are written in place, the
// export flag and the version mark alone, so a change the door made to the
// rest of a record meanwhile stays.
#include "exchange/export.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/records/version_mark.h"
#include "exchange/import_files.h"
#include "exchange/swap_log.h"

namespace fm {

namespace {

constexpr int kCounterColumn = 30;

// The copies are on disk under the exchange file's name, or no exchange
// file is left when nothing was copied.
void PublishExchangeFile(RecordFile& work, const std::string& exchange_file, int copied) {
  if (copied == 0) {
    work.Remove();
    return;
  }
  work.TakePlaceOf(exchange_file);
}

// Copies of this board's exports that a run stopped dead (killed, the
// power gone) left behind. Their records were never marked, so they go
// out with this export.
void RemoveLeftoverCopies(const std::string& base_name) {
  for (const char* pattern : {"*.AX$", "*.MX$"}) {
    for (const std::string& name : FindFiles(pattern)) {
      if (IsOwnExport(name, base_name)) DeleteFile(name);
    }
  }
}

bool IsExcluded(const SwapRun& run, int16_t category) {
  if (!run.exclusion_present) return false;
  const std::vector<int16_t>& list = run.excluded_categories;
  return std::find(list.begin(), list.end(), category) != list.end();
}

void MarkExported(AdRecord& ad) {
  ad.export_flag = 'Y';
  SetText(ad.version, kVersionMark);
}

void MarkExported(MessageRecord& message) {
  message.export_flag = 'Y';
  SetText(message.version, kVersionMark);
}

void DrawLabel(Console& console, int row, const char* label) {
  console.MoveCursor(row, 1);
  console.Write(label);
}

}  // namespace

void ExportAds(Console& console, const Clock& clock, const SwapRun& run) {
  console.SetColor(kPassCounterLabel);
  DrawLabel(console, 7, "Swapmarket Ads Read         :");
  DrawLabel(console, 8, "Swapmarket Ads Exported     :");
  DrawLabel(console, 10, "Swapmarket Messages Read    :");
  DrawLabel(console, 11, "Swapmarket Messages Exported:");
  console.SetColor(kPlainText);

  RemoveLeftoverCopies(run.base_name);
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kPlain);
  // A work file: a pass that stops before the copy takes its place
  // removes it, so a night with a full disk leaves no copy behind.
  RecordFile work(ExportWorkFileName(run.ad_file), kAdRecordSize, Share::kPlain,
                  RecordFile::Start::kWork);
  const int count = data.Count();
  std::vector<int> exported;  // record numbers, in database order
  for (int r = 1; r <= count; ++r) {
    AdRecord ad = ReadAd(data, r);
    ShowNumberAt(console, 7, kCounterColumn, r);
    if (ad.deleted != 0 || ad.visible == 'N' || ad.export_flag == 'Y' ||
        IsExcluded(run, ad.category)) {
      continue;
    }
    MarkExported(ad);
    exported.push_back(r);
    WriteAd(work, static_cast<int>(exported.size()), ad);
    ShowNumberAt(console, 8, kCounterColumn, static_cast<int>(exported.size()));
  }
  PublishExchangeFile(work, run.ad_file, static_cast<int>(exported.size()));

  for (int r : exported) WriteAdExportMarks(data, r, 'Y', MakeText<3>(kVersionMark));
  data.Close();
  AppendLogLine(clock, " EXPORT Ads Read:" + NumberText(count) +
                           "   Ads Exported:" + NumberText(static_cast<int>(exported.size())));
}

void ExportMessages(Console& console, const Clock& clock, const SwapRun& run) {
  RecordFile data(kMessageDataFile, kMessageRecordSize, Share::kShared);
  RecordFile work(ExportWorkFileName(run.message_file), kMessageRecordSize, Share::kPlain,
                  RecordFile::Start::kWork);
  const int count = data.Count();
  std::vector<int> exported;
  for (int r = 1; r <= count; ++r) {
    MessageRecord message = ReadMessage(data, r);
    ShowNumberAt(console, 10, kCounterColumn, r);
    if (message.deleted != 0 || message.export_flag == 'Y') continue;
    MarkExported(message);
    exported.push_back(r);
    WriteMessage(work, static_cast<int>(exported.size()), message);
    ShowNumberAt(console, 11, kCounterColumn, static_cast<int>(exported.size()));
  }
  PublishExchangeFile(work, run.message_file, static_cast<int>(exported.size()));

  for (int r : exported) WriteMessageExportMarks(data, r, 'Y', MakeText<3>(kVersionMark));
  data.Close();
  AppendLogLine(clock, " EXPORT Messages Read:" + NumberText(count) +
                           "   Messages Exported:" + NumberText(static_cast<int>(exported.size())));
}

}  // namespace fm
