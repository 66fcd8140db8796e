#include "upgrade/exchange_conversion.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/text/utf8.h"
#include "upgrade/ad_conversion.h"
#include "upgrade/old_ad.h"

namespace fm {
namespace {

void ShowExplanation(Console& console) {
  console.ClearScreen();
  console.SetColor(kExplanation);
  console.MoveCursor(1, 1);
  static const char* const kLines[] = {
      " By using the /EXP switch on the command line, you have signaled me that you ",
      " are running v3.0 of Swapmarket Ads, you are Exchanging Ads with 1 or more   ",
      " BBS' AND you have received .EXP file(s) that were created by a v1.9 copy of ",
      " Swapmarket Ads.                                                             ",
      "",
      " This conversion program will read each .EXP file it finds in the current    ",
      " directory and will convert them to a v3.0 file with an extension of .AXP    ",
      " (the new v3.0 extension for Exchanged Ads; .MXP is the name of the          ",
      " Exchanged Messages).",
      "",
      "WARNING: You can accept v1.9 Exchange files BUT you can NOT create v1.9      ",
      "         files from this program or from any other v3.0 Swapmarket Ads       ",
      "         program.                                                            ",
      "",
  };
  for (const char* line : kLines) console.WriteLine(line);
}

// True when the sysop chose to leave.
bool AskToExit(Console& console) {
  console.MoveCursor(17, 10);
  console.SetColor(kCommandRow);
  std::string answer = console.ReadLine(" e(X)it  or  (Enter) to continue ");
  return answer == "X" || answer == "x";
}

void DrawFileLabels(Console& console) {
  console.SetColor(kFieldLabel);
  console.MoveCursor(15, 1);
  console.Write("Converting File:");
  console.MoveCursor(17, 1);
  console.Write("Total   Ads   :");
  console.MoveCursor(18, 1);
  console.Write("Incoming Ads  :");
  console.MoveCursor(19, 1);
  console.Write("Deleted Ads   :");
  console.MoveCursor(20, 1);
  console.Write("Converted Ads :");
  console.SetColor(kPlainText);
}

// The first row of the notices about old files passed over; from the
// fourth such file on, the last row shows the latest.
constexpr int kFirstNoticeRow = 22;

// Names an old file that was passed over and why; it stays for the sysop.
void ShowPassedOver(Console& console, const std::string& old_name, const std::string& reason,
                    int& notices) {
  const int row = std::min(kFirstNoticeRow + notices, kScreenRows);
  ++notices;
  const std::string text =
      " Cannot be Read: " + old_name + " (" + reason + ") ... File Left in Place ! ";
  console.SetColor(kNoticeBar);
  console.MoveCursor(row, 1);
  console.Write(PrintableText(text).substr(0, kScreenColumns));
  console.SetColor(kPlainText);
}

// Converts one old file; false, with the reason, when it cannot be read
// through (the records converted before a failed read stay in the new
// file). Records of a NAME.AXP that is already there (one received from
// another board and not yet imported) are kept: the converted ads follow
// them. The new file is made with its first live ad: an empty one would
// only be refused by the import as invalid. It is held alone while it is
// written, so an import never takes it half made.
bool ConvertFile(Console& console, const std::string& old_name, const std::string& expiration,
                 int& deleted, std::string& reason) {
  DrawFileLabels(console);
  std::optional<RecordFile> old_file;
  int total = 0;
  try {
    old_file.emplace(old_name, kOldAdRecordSize, Share::kShared, RecordFile::Start::kReadOnly);
    total = old_file->Count();
  } catch (const FileError& error) {
    reason = error.reason;
    return false;
  }
  std::string new_name = NewExchangeName(old_name);
  console.MoveCursor(15, 18);
  console.Write(old_name);
  std::optional<RecordFile> new_file;
  int kept = 0;
  int converted = 0;

  ShowNumberAt(console, 17, 17, total);
  std::array<uint8_t, kOldAdRecordSize> old_bytes;
  std::array<uint8_t, kAdRecordSize> new_bytes;
  bool read_through = true;
  for (int incoming = 1; incoming <= total; ++incoming) {
    ShowNumberAt(console, 18, 17, incoming);
    try {
      old_file->Read(incoming, old_bytes);
    } catch (const FileError& error) {
      reason = error.reason;
      read_through = false;
      break;
    }
    OldAdRecord old = DecodeOldAd(old_bytes);
    if (old.deleted != 0) {
      ++deleted;
      ShowNumberAt(console, 19, 17, deleted);
      continue;
    }
    EncodeAd(ConvertOldAd(old, expiration), new_bytes);
    if (!new_file) {
      new_file.emplace(new_name, kAdRecordSize, Share::kPlain);
      kept = new_file->Count();
    }
    ++converted;
    new_file->Write(kept + converted, new_bytes);
    ShowNumberAt(console, 20, 17, converted);
  }
  // On disk before any old file is deleted.
  if (new_file) {
    new_file->Sync();
    new_file->Close();
  }
  old_file->Discard();  // read only: nothing to write
  return read_through;
}

}  // namespace

std::string NewExchangeName(std::string_view old_name) {
  size_t dot = old_name.rfind('.');
  return std::string(old_name.substr(0, dot + 1)) + "AXP";
}

void RunExchangeConversion(Console& console, const Clock& clock, bool ask) {
  ShowExplanation(console);
  if (ask && AskToExit(console)) return;
  console.SetColor(kPlainText);
  BlankSpan(console, 17, 1, kScreenColumns);

  // Every entry of the name, so that one that is no file is named too.
  std::vector<std::string> old_files = FindEntries("*.EXP");
  if (old_files.empty()) {
    console.SetColor(kNoticeBar);
    console.MoveCursor(15, 10);
    console.WriteLine(" Unable to Locate any .EXP files in the Current Directory ! ");
    return;
  }

  console.SetColor(kPlainText);
  std::string expiration = PlainDate(TodayDate(clock));
  int deleted = 0;
  int notices = 0;
  std::vector<std::string> converted;
  for (const std::string& name : old_files) {
    std::string reason;
    if (ConvertFile(console, name, expiration, deleted, reason)) {
      converted.push_back(name);
    } else {
      ShowPassedOver(console, name, reason, notices);
    }
  }
  for (const std::string& name : converted) DeleteFile(name);
}

}  // namespace fm
