// Duplicate-ad check (main menu choice 7): every ad whose ad number was
// already seen on an earlier ad of the file is marked deleted.
#include <string>
#include <unordered_set>

#include "admin/admin.h"
#include "admin/functions.h"
#include "common/console/console.h"
#include "common/files/files.h"
#include "common/records/ad_record.h"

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

  // Ad numbers are reals and are compared as such: 5.4 repeats 5.4 but
  // not 5, and numbers beyond 16 bits are no different.
  std::unordered_set<double> seen;
  seen.reserve(static_cast<size_t>(count));
  int duplicates = 0;
  for (int i = 1; i <= count; ++i) {
    console.MoveCursor(19, 35);
    console.SetColor(15, 0);
    ShowNumber(console, i);
    AdRecord ad = ReadAd(data, i);
    if (seen.contains(ad.ad_number)) {
      ++duplicates;
      console.MoveCursor(20, 35);
      console.SetColor(15, 0);
      ShowNumber(console, duplicates);
      ad.deleted = 1;
      WriteAd(data, i, ad);
    } else {
      seen.insert(ad.ad_number);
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
