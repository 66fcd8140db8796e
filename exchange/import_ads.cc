/*
 * Imports ad exchange files into the ad database. kAds describes ad records and their screen and
 * log text to the shared ImportFiles pass. ImportAds opens the data file, reads the numbers
 * already stored, lists the ".AXP" files without this board's own exports, and then hands those
 * files, both open database files and the stored numbers to ImportFiles.
 */
#include "exchange/import_ads.h"

#include <string>
#include <vector>

#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "exchange/import_files.h"
#include "exchange/import_pass.h"
#include "exchange/swap_log.h"

namespace fm {

namespace {

// This table tells ImportFiles which files to use, the record size, how to read and write records
// and index entries, and that ad_number is the field duplicates are matched on. It also holds the
// screen and log text. Every label is 15 characters ("Incoming Files:"), filling columns 1 to 15,
// so the count starts at column 16.
constexpr ImportKind<AdRecord, AdIndexRecord> kAds{
    .data_file = kAdDataFile,
    .index_file = kAdIndexFile,
    .record_size = kAdRecordSize,
    .read = ReadAd,
    .write = WriteAd,
    .read_index = ReadAdIndex,
    .write_index = WriteAdIndex,
    .make_index = MakeAdIndex,
    .number = &AdRecord::ad_number,
    .label_column = 1,
    .number_column = 16,
    .files_label = "Incoming Files:",
    .incoming_label = "Incoming  Ads :",
    .duplicate_label = "Duplicate Ads :",
    .accepted_label = "Accepted  Ads :",
    .in_text = "   Ads In:",
    .accepted_text = "   Ads Accepted:",
};

}  // namespace

// FLEAMART.DAT is held from before the search for exchange files on, even
// when none is found; the index only when there are files.
void ImportAds(Console& console, const Clock& clock, RunMode mode,
               const std::optional<std::string>& own_base) {
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kPlain);
  // The numbers already stored are read before any exchange file is opened, so each incoming ad
  // can be checked against them.
  StoredNumbers stored = ReadStoredNumbers(kAds, data);

  // When own_base is empty, every ".AXP" file found stays in the list.
  const std::vector<std::string> files = PassOverOwnExports(FindEntries("*.AXP"), own_base, clock);
  // With nothing to import, the data file is closed and a single line is logged; the index is
  // never opened.
  if (files.empty()) {
    data.Close();
    AppendLogLine(clock, " ++++ No Ads Files to Import ++++ ");
    return;
  }
  RecordFile index(kAdIndexFile, kAdIndexRecordSize, Share::kPlain);
  // It is declared after index, so it is destroyed first and Discard runs while the index is still
  // open, whenever ImportFiles throws.
  DropIndexOnError drop_index_on_error(index);
  ImportFiles(kAds, console, clock, mode, files, data, index, stored);
}

}  // namespace fm
