// Duplicate-ad check (main menu choice 7): every ad whose ad number was
// already seen on an earlier ad of the file is marked deleted.
#include <string>

#include "admin/admin.h"
#include "admin/functions.h"
#include "common/console/console.h"
#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/records/number_key.h"

namespace fm {

// What the sysop is to do about the duplicates found.
constexpr Style kFlaggedNotice{0, 7};

void CheckDuplicateAds(AdminState& state) {
  Console& console = state.console;
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kPlain);
  const int count = data.Count();

  console.MoveCursor(19, 15);
  console.SetColor(kFieldLabel);
  console.Write("Checking Ad Number :      of");
  console.SetColor(kFieldValue);
  console.WriteLine(NumberText(count) + " ");
  console.MoveCursor(20, 15);
  console.SetColor(kFieldLabel);
  console.WriteLine("Duplicate Ads Found:");

  FirstWithNumber seen(static_cast<size_t>(count));
  int duplicates = 0;
  for (int i = 1; i <= count; ++i) {
    console.SetColor(kFieldValue);
    ShowNumberAt(console, 19, 35, i);
    AdRecord ad = ReadAd(data, i);
    if (seen.Earlier(ad.ad_number, i) != 0) {
      ++duplicates;
      console.SetColor(kFieldValue);
      ShowNumberAt(console, 20, 35, duplicates);
      ad.deleted = 1;
      WriteAd(data, i, ad);
    }
  }
  data.Close();

  if (duplicates != 0) {
    console.SetColor(kFlaggedNotice);
    CenterText(console, 22,
               " Duplicate Ads Flagged for Deletion... Choose Option 2 to Purge Them! ");
    console.Pause(4);
  }
  console.Pause(2);
}

}  // namespace fm
