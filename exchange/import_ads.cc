#include "exchange/import_ads.h"

#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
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
// number, just as comparing the numbers one by one would find. Each number
// leads to the first record that holds it.
using AdNumbers = std::unordered_map<double, int>;

AdNumbers KnownAdNumbers(RecordFile& data) {
  AdNumbers known;
  const int count = data.Count();
  known.reserve(static_cast<size_t>(count) * 2);
  for (int r = 1; r <= count; ++r) known.emplace(ReadAd(data, r).ad_number, r);
  return known;
}

// The records of the data file that an index entry points at. A run
// stopped after its ads reached FLEAMART.DAT but before their entries
// reached FLEAMART.INX leaves ads without an entry; when one of them comes
// in again, it gets the entry that run would have written (a deleted one
// gets none).
std::vector<bool> IndexedRecords(RecordFile& index, int data_count) {
  std::vector<bool> indexed(static_cast<size_t>(data_count) + 1, false);
  const int count = index.Count();
  for (int e = 1; e <= count; ++e) {
    const int r = ReadAdIndex(index, e).record_number;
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
  DropIndexOnError drop_index_on_error(index);
  int data_count = data.Count();
  int index_count = index.Count();
  std::vector<bool> indexed = IndexedRecords(index, data_count);

  DrawLabel(console, 13, "Incoming Files:");
  Totals totals;
  std::string log;  // written once the accepted records are on disk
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
      if (auto stored = known.find(ad.ad_number); stored != known.end()) {
        ++totals.duplicates;
        ShowCounter(console, 15, totals.duplicates);
        const auto record = static_cast<size_t>(stored->second);
        if (record < indexed.size() && !indexed[record] && index_count < kMaxRecords) {
          indexed[record] = true;
          const AdRecord unindexed = ReadAd(data, stored->second);
          if (unindexed.deleted == 0) {
            WriteAdIndex(index, ++index_count,
                         MakeAdIndex(unindexed, static_cast<int16_t>(stored->second), 0));
          }
        }
        continue;
      }
      if (data_count >= kMaxRecords || index_count >= kMaxRecords) {
        kept = true;
        break;
      }
      if (IsHubMode(mode)) ad.export_flag = ' ';
      WriteAd(data, ++data_count, ad);
      known.emplace(ad.ad_number, data_count);
      WriteAdIndex(index, ++index_count,
                   MakeAdIndex(ad, static_cast<int16_t>(data_count), 0));
      ++totals.accepted;
      ShowCounter(console, 16, totals.accepted);
    }
    exchange->Close();

    if (kept) {
      const char* full = data_count >= kMaxRecords ? kAdDataFile : kAdIndexFile;
      log += LogLine(clock, DatabaseFullText(full, name));
      continue;
    }
    taken.push_back(name);
    if (refused) {
      log += LogLine(clock, InvalidFileText(name));
    } else {
      log += LogLine(clock, " IMPORT File: " + name + "   Ads In:" + NumberText(incoming_of_file) +
                               "   Dupes:" + NumberText(totals.duplicates) +
                               "   Ads Accepted:" + NumberText(totals.accepted));
    }
  }
  FinishImport(data, index, log, taken, stop);
}

}  // namespace fm
