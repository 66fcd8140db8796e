// Small boards for fmweb's tests, written into the current directory.
#ifndef FM_WEB_TEST_BOARD_H_
#define FM_WEB_TEST_BOARD_H_

#include <map>
#include <string>
#include <vector>

#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/testing/temp_dir.h"

namespace fm {

// A live, visible ad of this board ("Test BBS"), placed on `posted` and
// running to the end of 2099.
inline AdRecord WebAd(double number, int16_t category, const std::string& posted,
                      const std::string& item) {
  AdRecord ad = BlankAd();
  ad.ad_number = number;
  ad.category = category;
  SetText(ad.posted_date, posted);
  SetText(ad.expiration, "12-31-2099");
  SetText(ad.item, item);
  SetText(ad.item_cost, "$10");
  SetText(ad.caller_name, "Pat Caller");
  SetText(ad.contact_info, "Call 555-0100");
  SetText(ad.origin, "Test BBS");
  SetText(ad.lines[0], "Text of " + item);
  return ad;
}

// FLEAMART.CFG naming the board "Test BBS", FLEAMART.CAT with
// `categories` lines, FLEAMART.DAT with `ads`.
inline void WriteWebBoard(const std::vector<AdRecord>& ads, int categories = 3) {
  WriteFileBytes("FLEAMART.CFG", "C:\\BBS\\DOOR.SYS\r\nTest BBS\r\nJo\r\n");
  std::string text;
  for (int i = 1; i <= categories; ++i)
    text += std::to_string(i) + ",\"Things " + std::to_string(i) + "\",30,N,0,N,V\r\n";
  WriteFileBytes("FLEAMART.CAT", text);
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kShared, RecordFile::Start::kEmpty);
  for (size_t i = 0; i < ads.size(); ++i) WriteAd(data, static_cast<int>(i + 1), ads[i]);
  data.Close();
}

// Every entry of `dir` with its bytes: a site as a whole, to compare.
inline std::map<std::string, std::string> SiteFiles(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const DirectoryEntry& entry : ListDirectory(dir))
    files[entry.name] = ReadFileBytes(dir + "/" + entry.name);
  return files;
}

}  // namespace fm

#endif  // FM_WEB_TEST_BOARD_H_
