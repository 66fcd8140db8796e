#include "admin/purge.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "admin/admin.h"
#include "admin/functions.h"
#include "common/console/console.h"
#include "common/files/files.h"
#include "common/files/pending_pair.h"
#include "common/records/ad_expiry.h"
#include "common/records/message_record.h"
#include "common/records/prepaid_entry.h"

namespace fm {

namespace {

constexpr auto kWork = RecordFile::Start::kWork;

// The files of one pass: the data file and its index, each with the new
// copy that takes its place.
struct PassFiles {
  const char* data;
  const char* new_data;
  const char* index;
  const char* new_index;
};

// Hands `take` the records of `data` one by one, 1, 2, ..., also those
// another program (the door) appends while the pass runs: the pass goes on
// until the file stops growing. The copies are synced before one last look
// at the length, right before the replace, so only an append begun after
// that look can miss the new file.
//
// The new data file and the new index then take the old ones' places as a
// pair (PairReplace), while both are still ours. An empty pass leaves the
// data file as it is and removes its empty copy; the index is replaced in
// either case. Each replace is atomic, so an interruption leaves the old or
// the new file, never none.
void CopyAllThenReplace(RecordFile& data, RecordFile& copy, RecordFile& index,
                        const PassFiles& files, const std::function<void(int)>& take) {
  int read = 0;
  for (;;) {
    for (int count = data.Count(); read < count; count = data.Count()) {
      while (read < count) take(++read);
    }
    copy.Sync();
    index.Sync();
    if (read == 0) {
      if (data.Count() > 0) continue;
      data.Close();
      copy.Remove();
      index.TakePlaceOf(files.index);
      return;
    }
    copy.Keep();
    index.Keep();
    PairReplace pair({{files.new_data, files.data}, {files.new_index, files.index}});
    if (data.Count() == read) {
      pair.Complete();
      break;
    }
    pair.Cancel();  // the door appended in the meantime
  }
  data.Close();
  copy.Close();
  index.Close();
}

// A pass's work files: the new data file and the new index.
struct WorkPair {
  RecordFile copy;
  RecordFile index;
};

void PurgeAds(Console& console, RecordFile& data, WorkPair& work, Date today) {
  console.MoveCursor(12, 28);
  console.WriteLine("Record:        Deleted:   ");
  RecordFile& copy = work.copy;
  RecordFile& index = work.index;
  int kept = 0, dropped = 0;
  std::array<uint8_t, kAdRecordSize> bytes;
  auto take = [&](int i) {
    ShowNumberAt(console, 12, 36, i);
    data.Read(i, bytes);
    AdRecord ad = DecodeAd(bytes);
    Text<10> expiration = ad.expiration;
    if (PurgeDropsAd(ad, today)) {
      ++dropped;
      ShowNumberAt(console, 12, 52, dropped);
      return;
    }
    ++kept;
    // Most kept ads come through unchanged: their bytes go as they came.
    if (ad.expiration != expiration) EncodeAd(ad, bytes);
    copy.Write(kept, bytes);
    WriteAdIndex(index, kept, MakeAdIndex(ad, static_cast<int16_t>(kept), 0));
  };
  CopyAllThenReplace(data, copy, index, {kAdDataFile, kAdNewFile, kAdIndexFile, kAdNewIndexFile},
                     take);
}

void PurgeMessages(Console& console, RecordFile& data, WorkPair& work) {
  console.MoveCursor(14, 28);
  console.WriteLine("Msg In:        Msg Deleted:");
  RecordFile& copy = work.copy;
  RecordFile& index = work.index;
  int kept = 0, dropped = 0;
  std::array<uint8_t, kMessageRecordSize> bytes;
  auto take = [&](int i) {
    ShowNumberAt(console, 14, 36, i);
    data.Read(i, bytes);
    MessageRecord message = DecodeMessage(bytes);
    if (message.deleted != 0) {
      ++dropped;
      ShowNumberAt(console, 14, 56, dropped);
      return;
    }
    ++kept;
    copy.Write(kept, bytes);  // a kept message is copied byte for byte
    WriteMessageIndex(index, kept, MakeMessageIndex(message, static_cast<int16_t>(kept), 0));
  };
  CopyAllThenReplace(data, copy, index,
                     {kMessageDataFile, kMessageNewFile, kMessageIndexFile, kMessageNewIndexFile},
                     take);
}

// Entries with a count of 0 are used up or deleted.
void PurgePrepaid(RecordFile& prepaid, RecordFile& copy) {
  int count = prepaid.Count();
  int kept = 0;
  for (int i = 1; i <= count; ++i) {
    PrepaidEntry entry = ReadPrepaid(prepaid, i);
    if (entry.count != 0) WritePrepaid(copy, ++kept, entry);
  }
  prepaid.Close();
  copy.TakePlaceOf(kPrepaidFile);
}

}  // namespace

bool PurgeDropsAd(AdRecord& ad, Date today) {
  if (ad.deleted != 0) return true;
  const std::optional<Date> expires = AdExpiration(ad);
  if (expires) SetText(ad.expiration, PaddedDate(*expires));
  if (AdExpired(expires, today)) return true;
  return ad.category < 1;
}

void Purge(AdminState& state) {
  Console& console = state.console;
  console.SetColor(console.screen().fg, 0);
  console.ClearScreen();
  console.SetColor(kTitleBar);
  CenterText(console, 1, " SWAPMARKET  ADS  PURGE ");
  Date today = TodayDate(state.clock);

  // Every file is opened before anything changes: one that another program
  // holds stops the purge with all files as they were. The work files come
  // first, so a second purge (or a re-index or conversion) waits for them
  // before it reads a data file this one is about to replace.
  WorkPair ad_work{RecordFile(kAdNewFile, kAdRecordSize, Share::kPlain, kWork),
                   RecordFile(kAdNewIndexFile, kAdIndexRecordSize, Share::kPlain, kWork)};
  WorkPair message_work{
      RecordFile(kMessageNewFile, kMessageRecordSize, Share::kPlain, kWork),
      RecordFile(kMessageNewIndexFile, kMessageIndexRecordSize, Share::kPlain, kWork)};
  std::optional<RecordFile> prepaid_copy;
  if (FileExists(kPrepaidFile))
    prepaid_copy.emplace(kPrepaidNewFile, kPrepaidEntrySize, Share::kPlain, kWork);
  RecordFile ads(kAdDataFile, kAdRecordSize, Share::kShared);
  RecordFile messages(kMessageDataFile, kMessageRecordSize, Share::kShared);
  std::optional<RecordFile> prepaid;
  if (prepaid_copy) prepaid.emplace(kPrepaidFile, kPrepaidEntrySize, Share::kShared);

  PurgeAds(console, ads, ad_work, today);
  PurgeMessages(console, messages, message_work);
  if (!prepaid) return;  // no prepaid file: no pass and no key wait
  PurgePrepaid(*prepaid, *prepaid_copy);

  if (state.event_mode) return;
  console.SetColor(kKeyWaitBar);
  CenterText(console, kScreenRows, " Press ANY Key to Continue ");
  console.ReadKey();
}

}  // namespace fm
