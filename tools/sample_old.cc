#include "tools/sample_old.h"

#include <array>
#include <bit>
#include <filesystem>
#include <string>

#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "upgrade/old_ad.h"

namespace fm {
namespace {

// An old ad with the content of a sample ad: the old layout holds ten
// lines of 65 and an item cost of 10, so longer texts are cut.
OldAdRecord SampleOldAd(SampleRandom& random, Date today, std::string_view origin) {
  AdRecord ad = SampleAd(random, today);
  OldAdRecord old;
  old.deleted = random.Percent(8) ? static_cast<int16_t>(random.Between(1, 2)) : 0;
  old.caller_name = ad.caller_name;
  old.category = ad.category;
  SetText(old.posted_date, GetText(ad.posted_date));
  SetText(old.item_cost, GetText(ad.item_cost));
  old.contact_info = ad.contact_info;
  old.item = ad.item;
  for (int k = 0; k < kOldAdTextLines; ++k) SetText(old.lines[k], GetText(ad.lines[k]));
  SetText(old.origin, origin);
  uint64_t bits = std::bit_cast<uint64_t>(ad.ad_number);
  for (int i = 0; i < 8; ++i) old.ad_number[i] = static_cast<uint8_t>(bits >> (8 * i));
  old.visible = random.Percent(5) ? 'N' : 'Y';
  SetText(old.reserved_text, "");
  old.unused = {' ', ' ', ' '};
  return old;
}

// `count` old ads and then `tail` stray bytes of an unfinished record.
void WriteOldAds(const std::string& name, SampleRandom& random, Date today, std::string_view origin,
                 int count, int tail, bool all_deleted) {
  RecordFile file(name, kOldAdRecordSize, Share::kPlain, RecordFile::Start::kEmpty);
  std::array<uint8_t, kOldAdRecordSize> bytes;
  for (int n = 1; n <= count; ++n) {
    OldAdRecord ad = SampleOldAd(random, today, origin);
    if (all_deleted) ad.deleted = 1;
    EncodeOldAd(ad, bytes);
    file.Write(n, bytes);
  }
  file.Close();
  if (tail > 0) AppendToFile(name, std::string(static_cast<size_t>(tail), '\x1a'));
}

// The old board's index: one 31-byte entry per old ad.
void WriteOldIndex(int count) {
  RecordFile data(kAdDataFile, kOldAdRecordSize, Share::kPlain);
  RecordFile index(kAdIndexFile, kAdIndexRecordSize, Share::kPlain, RecordFile::Start::kEmpty);
  std::array<uint8_t, kOldAdRecordSize> bytes;
  for (int n = 1; n <= count; ++n) {
    data.Read(n, bytes);
    OldAdRecord old = DecodeOldAd(bytes);
    AdIndexRecord entry;
    entry.deleted = old.deleted;
    entry.record_number = static_cast<int16_t>(n);
    entry.caller_name = old.caller_name;
    entry.category = old.category;
    WriteAdIndex(index, n, entry);
  }
  index.Close();
  data.Close();
}

}  // namespace

void WriteOldSample(const SampleOptions& options) {
  CheckNotPresent(options, {"FLEAMART.USR", "FLEAMA35.EXP", "SWAPSHOP.EXP", "lakeside.exp"});
  SampleRandom random(options.seed, "old");
  WriteOldAds(kAdDataFile, random, options.today, kSampleBoards[0], options.ads, 10, false);
  WriteOldIndex(options.ads);
  WriteFileAtomically("FLEAMART.USR", "old user file of release 1.9\r\n");

  int exchanged = options.ads < 40 ? options.ads : 40;
  WriteOldAds("FLEAMA35.EXP", random, options.today, kSampleBoards[1], exchanged, 300, false);
  WriteOldAds("SWAPSHOP.EXP", random, options.today, kSampleBoards[2], 3, 0, true);
  // New files get upper-case names; an old file may well have arrived in
  // small letters.
  WriteOldAds("LAKESIDE.EXP", random, options.today, kSampleBoards[3], exchanged / 2, 0, false);
  std::filesystem::rename("LAKESIDE.EXP", "lakeside.exp");
}

}  // namespace fm
