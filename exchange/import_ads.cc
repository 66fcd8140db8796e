#include "exchange/import_ads.h"

#include <exception>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "exchange/import_files.h"
#include "exchange/swap_log.h"

namespace fm {

namespace {

constexpr int kNumberColumn = 16;

void ShowCounter(Console& console, int row, int value) {
  console.MoveCursor(row, kNumberColumn);
  ShowNumber(console, value);
}

void DrawLabel(Console& console, int row, const char* label) {
  console.SetColor(14, 0);
  console.MoveCursor(row, 1);
  console.Write(label);
  console.SetColor(7, 0);
}

// Ad numbers compare as reals: 0 and -0 are one ad, a NaN is no ad's
// number, just as comparing the numbers one by one would find.
using AdNumbers = std::unordered_set<double>;

AdNumbers KnownAdNumbers(RecordFile& data) {
  AdNumbers known;
  const int count = data.Count();
  known.reserve(static_cast<size_t>(count) * 2);
  for (int r = 1; r <= count; ++r) known.insert(ReadAd(data, r).ad_number);
  return known;
}

struct Totals {
  int incoming = 0;
  int duplicates = 0;
  int accepted = 0;
};

}  // namespace

void ImportAds(Console& console, const Clock& clock, RunMode mode) {
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kPlain);
  AdNumbers known = KnownAdNumbers(data);

  const std::vector<std::string> files = FindFiles("*.AXP");
  if (files.empty()) {
    data.Close();
    AppendLogLine(clock, " ++++ No Ads Files to Import ++++ ");
    return;
  }
  RecordFile index(kAdIndexFile, kAdIndexRecordSize, Share::kPlain);
  int data_count = data.Count();
  int index_count = index.Count();

  DrawLabel(console, 13, "Incoming Files:");
  Totals totals;
  std::vector<std::string> taken;
  std::exception_ptr stop;
  for (size_t position = 0; position < files.size(); ++position) {
    const std::string& name = files[position];
    ShowCounter(console, 13, static_cast<int>(position + 1));
    std::optional<RecordFile> exchange;
    try {
      exchange.emplace(name, kAdRecordSize, Share::kPlain);
    } catch (const FileInUse&) {
      stop = std::current_exception();
      break;
    }
    const int count = exchange->Count();
    DrawLabel(console, 14, "Incoming  Ads :");
    DrawLabel(console, 15, "Duplicate Ads :");
    DrawLabel(console, 16, "Accepted  Ads :");

    int incoming_of_file = 0;
    bool refused = count == 0;
    bool kept = false;
    for (int r = 1; r <= count; ++r) {
      ++totals.incoming;
      ++incoming_of_file;
      AdRecord ad = ReadAd(*exchange, r);
      if (GetText(ad.version) != "V30") {
        refused = true;
        break;
      }
      ShowCounter(console, 14, totals.incoming);
      if (known.contains(ad.ad_number)) {
        ++totals.duplicates;
        ShowCounter(console, 15, totals.duplicates);
        continue;
      }
      if (data_count >= kMaxRecords || index_count >= kMaxRecords) {
        kept = true;
        break;
      }
      known.insert(ad.ad_number);
      if (IsHubMode(mode)) ad.export_flag = ' ';
      WriteAd(data, ++data_count, ad);
      WriteAdIndex(index, ++index_count,
                   MakeAdIndex(ad, static_cast<int16_t>(data_count), 0));
      ++totals.accepted;
      ShowCounter(console, 16, totals.accepted);
    }
    exchange->Close();

    if (kept) {
      AppendLogLine(clock, DatabaseFullText(data_count >= kMaxRecords ? kAdDataFile : kAdIndexFile, name));
      continue;
    }
    taken.push_back(name);
    if (refused) {
      AppendLogLine(clock, InvalidFileText(name));
    } else {
      AppendLogLine(clock, " IMPORT File: " + name + "   Ads In:" + NumberText(incoming_of_file) +
                               "   Dupes:" + NumberText(totals.duplicates) +
                               "   Ads Accepted:" + NumberText(totals.accepted));
    }
  }
  FinishImport(data, index, taken, stop);
}

}  // namespace fm
