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

void CheckDuplicateAds(AdminState& state) {
  Console& console = state.console;
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kPlain);
  const int count = data.Count();

  console.MoveCursor(19, 15);
  console.SetColor(13, 0);
  console.Write("Checking Ad Number :      of");
  console.SetColor(15, 0);
  console.WriteLine(NumberText(count) + " ");
  console.MoveCursor(20, 15);
  console.SetColor(13, 0);
  console.WriteLine("Duplicate Ads Found:");

  FirstWithNumber seen(static_cast<size_t>(count));
  int duplicates = 0;
  for (int i = 1; i <= count; ++i) {
    console.MoveCursor(19, 35);
    console.SetColor(15, 0);
    ShowNumber(console, i);
    AdRecord ad = ReadAd(data, i);
    if (seen.Earlier(ad.ad_number, i) != 0) {
      ++duplicates;
      console.MoveCursor(20, 35);
      console.SetColor(15, 0);
      ShowNumber(console, duplicates);
      ad.deleted = 1;
      WriteAd(data, i, ad);
    }
  }
  data.Close();

  if (duplicates != 0) {
    console.SetColor(0, 7);
    CenterText(console, 22,
               " Duplicate Ads Flagged for Deletion... Choose Option 2 to Purge Them! ");
    console.Pause(4);
  }
  console.Pause(2);
}

}  // namespace fm
