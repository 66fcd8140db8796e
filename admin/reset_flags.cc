// Export-flag resets (main menu choices 5 and 6): every live ad or message
// gets a blank export flag, so the next export sends it again. The door may
// be editing a record meanwhile: each record is locked around its change,
// as the door locks it, and only the flag byte is written.
#include "admin/admin.h"
#include "admin/functions.h"
#include "common/console/console.h"
#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"

namespace fm {
namespace {

void ShowLabel(Console& console, int row, std::string_view label) {
  console.MoveCursor(row, 15);
  console.SetColor(kFieldLabel);
  console.WriteLine(label);
}

void ShowRunningNumber(Console& console, int row, int i) {
  console.SetColor(kFieldValue);
  ShowNumberAt(console, row, 36, i);
}

}  // namespace

void ResetAdExportFlags(AdminState& state) {
  Console& console = state.console;
  constexpr int kRow = 19;
  ShowLabel(console, kRow, "Resetting Ads Record:");
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kShared);
  const int count = data.Count();
  for (int i = 1; i <= count; ++i) {
    RecordLock lock(data, i);
    if (ReadAd(data, i).deleted == 0) WriteAdExportFlag(data, i, ' ');
    lock.Release();
    ShowRunningNumber(console, kRow, i);
  }
  data.Close();
  console.Pause(2);
}

void ResetMessageExportFlags(AdminState& state) {
  Console& console = state.console;
  constexpr int kRow = 20;
  ShowLabel(console, kRow, "Resetting Msg Record:");
  RecordFile data(kMessageDataFile, kMessageRecordSize, Share::kShared);
  const int count = data.Count();
  for (int i = 1; i <= count; ++i) {
    RecordLock lock(data, i);
    if (ReadMessage(data, i).deleted == 0) WriteMessageExportFlag(data, i, ' ');
    lock.Release();
    ShowRunningNumber(console, kRow, i);
  }
  data.Close();
  console.Pause(2);
}

}  // namespace fm
