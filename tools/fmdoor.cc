// fmdoor: a stand-in for the door on another node of the BBS, for tests
// that run the programs beside it. It works on the board in the current
// directory as the door does: shared opens, ads and messages appended with
// their index entries, a record lock while it edits a record.
//
//   fmdoor hold SECONDS           the four database files held open shared
//   fmdoor append FIRST COUNT MS  COUNT ads and messages numbered from FIRST,
//                                 MS milliseconds apart
//   fmdoor edit RECORD SECONDS COST
//                                 ad RECORD locked, SECONDS later its item
//                                 cost set to COST, written, unlocked
//
// With --runtime=dosemu2, --runtime=dosbox-x or --runtime=staging first,
// it makes the system calls of that emulator instead (tools/door_runtime.h),
// as a DOS door inside it would:
//
//   fmdoor --runtime=R open FILE SECONDS
//                                 FILE opened deny-none and kept open;
//                                 "opened", or "refused" (sharing violation)
//   fmdoor --runtime=R lock FILE RECORD_SIZE RECORD SECONDS
//                                 the record locked and kept locked;
//                                 "locked", or "refused" (lock violation)
//   fmdoor --runtime=R read SECONDS
//                                 every ad of FLEAMART.DAT read again and
//                                 again; then "longest read MS" and
//                                 "denied N" (reads refused by a lock)
//   fmdoor --runtime=R append FIRST COUNT MS
//                                 as above, each ad with its index entry,
//                                 a refused open tried again
//
// Each step is announced on standard output ("holding", "appended N",
// "locked", "written") once it is done, so a test can wait for it.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/records/version_mark.h"
#include "tools/door_runtime.h"

namespace fm {
namespace {

void Announce(const std::string& text) { std::cout << text << std::endl; }

void Wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

AdRecord DoorAd(int number) {
  AdRecord ad = BlankAd();
  SetText(ad.caller_name, "DOOR CALLER " + std::to_string(number));
  ad.category = 1;
  SetText(ad.posted_date, "12-01-1993");
  SetText(ad.item, "Door item " + std::to_string(number));
  ad.ad_number = number;
  ad.visible = 'Y';
  SetText(ad.expiration, "12-31-2099");
  return ad;
}

MessageRecord DoorMessage(int number) {
  MessageRecord message;
  SetText(message.field_a, "DOOR " + std::to_string(number));
  SetText(message.field_b, "SYSOP");
  message.number = number;
  SetText(message.version, kVersionMark);
  return message;
}

void Hold(double seconds) {
  RecordFile ads(kAdDataFile, kAdRecordSize, Share::kShared);
  RecordFile ad_index(kAdIndexFile, kAdIndexRecordSize, Share::kShared);
  RecordFile messages(kMessageDataFile, kMessageRecordSize, Share::kShared);
  RecordFile message_index(kMessageIndexFile, kMessageIndexRecordSize, Share::kShared);
  Announce("holding");
  Wait(seconds);
  ads.Close();
  ad_index.Close();
  messages.Close();
  message_index.Close();
}

// One caller's new ad and message, each record with its index entry, the
// files opened for the moment of the append as the door does.
void AppendOne(int number) {
  {
    RecordFile data(kAdDataFile, kAdRecordSize, Share::kShared);
    RecordFile index(kAdIndexFile, kAdIndexRecordSize, Share::kShared);
    const AdRecord ad = DoorAd(number);
    const int record = data.Count() + 1;
    WriteAd(data, record, ad);
    data.Close();
    WriteAdIndex(index, index.Count() + 1, MakeAdIndex(ad, static_cast<int16_t>(record), 0));
    index.Close();
  }
  RecordFile data(kMessageDataFile, kMessageRecordSize, Share::kShared);
  RecordFile index(kMessageIndexFile, kMessageIndexRecordSize, Share::kShared);
  const MessageRecord message = DoorMessage(number);
  const int record = data.Count() + 1;
  WriteMessage(data, record, message);
  data.Close();
  WriteMessageIndex(index, index.Count() + 1,
                    MakeMessageIndex(message, static_cast<int16_t>(record), 0));
  index.Close();
}

void Append(int first, int count, int milliseconds) {
  for (int number = first; number < first + count; ++number) {
    AppendOne(number);
    Announce("appended " + std::to_string(number));
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

void Edit(int record, double seconds, const std::string& cost) {
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kShared);
  data.Lock(record);
  AdRecord ad = ReadAd(data, record);
  Announce("locked");
  Wait(seconds);
  SetText(ad.item_cost, cost);
  WriteAd(data, record, ad);
  data.Unlock(record);
  data.Close();
  Announce("written");
}

// --- the door inside an emulator ---------------------------------------

using Clock = std::chrono::steady_clock;

void OpenOrRefuse(DoorRuntime runtime, const std::string& name, double seconds) {
  DoorHandle file(runtime);
  if (!file.Open(name)) {
    Announce("refused");
    return;
  }
  Announce("opened");
  Wait(seconds);
}

void LockOrRefuse(DoorRuntime runtime, const std::string& name, int record_size, int record,
                  double seconds) {
  DoorHandle file(runtime);
  if (!file.Open(name)) throw std::runtime_error(name + ": sharing violation");
  const int64_t offset = int64_t{record - 1} * record_size;
  if (!file.Lock(offset, record_size)) {
    Announce("refused");
    return;
  }
  Announce("locked");
  Wait(seconds);
  file.Unlock(offset, record_size);
}

void ReadAgainAndAgain(DoorRuntime runtime, double seconds) {
  DoorHandle file(runtime);
  if (!file.Open(kAdDataFile)) throw std::runtime_error("FLEAMART.DAT: sharing violation");
  Announce("reading");
  std::vector<uint8_t> record(kAdRecordSize);
  double longest = 0;
  int denied = 0;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    const int64_t count = file.Length() / kAdRecordSize;
    for (int64_t n = 0; n < count; ++n) {
      const auto start = Clock::now();
      if (!file.Read(n * kAdRecordSize, record.data(), kAdRecordSize)) ++denied;
      longest = std::max(longest, std::chrono::duration<double>(Clock::now() - start).count());
    }
  }
  Announce("longest read " + std::to_string(static_cast<int>(longest * 1000)));
  Announce("denied " + std::to_string(denied));
}

// A refused open is tried again, as a door does, for up to 30 s.
void OpenForAppend(DoorHandle& file, const char* name) {
  const auto end = Clock::now() + std::chrono::seconds(30);
  while (!file.Open(name)) {
    if (Clock::now() > end) throw std::runtime_error(std::string(name) + ": sharing violation");
    Wait(0.05);
  }
}

template <size_t kSize>
void AppendRecord(DoorHandle& file, const std::array<uint8_t, kSize>& bytes) {
  if (!file.Write(file.Length() - file.Length() % static_cast<int64_t>(kSize), bytes.data(),
                  static_cast<int64_t>(kSize))) {
    throw std::runtime_error("append: access denied");
  }
}

void AppendThroughRuntime(DoorRuntime runtime, int first, int count, int milliseconds) {
  for (int number = first; number < first + count; ++number) {
    DoorHandle data(runtime), index(runtime);
    OpenForAppend(data, kAdDataFile);
    OpenForAppend(index, kAdIndexFile);
    const AdRecord ad = DoorAd(number);
    const int record = static_cast<int>(data.Length() / kAdRecordSize) + 1;
    std::array<uint8_t, kAdRecordSize> ad_bytes;
    EncodeAd(ad, ad_bytes);
    AppendRecord(data, ad_bytes);
    std::array<uint8_t, kAdIndexRecordSize> entry;
    EncodeAdIndex(MakeAdIndex(ad, static_cast<int16_t>(record), 0), entry);
    AppendRecord(index, entry);
    data.Close();
    index.Close();
    Announce("appended " + std::to_string(number));
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
}

int RunInEmulator(DoorRuntime runtime, int argc, char** argv) {
  const std::string command = argc > 0 ? argv[0] : "";
  if (command == "open" && argc == 3) {
    OpenOrRefuse(runtime, argv[1], std::atof(argv[2]));
  } else if (command == "lock" && argc == 5) {
    LockOrRefuse(runtime, argv[1], std::atoi(argv[2]), std::atoi(argv[3]), std::atof(argv[4]));
  } else if (command == "read" && argc == 2) {
    ReadAgainAndAgain(runtime, std::atof(argv[1]));
  } else if (command == "append" && argc == 4) {
    AppendThroughRuntime(runtime, std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]));
  } else {
    return -1;
  }
  return 0;
}

int Usage() {
  std::cerr << "usage: fmdoor hold SECONDS | append FIRST COUNT MS | edit RECORD SECONDS COST\n"
               "       fmdoor --runtime=dosemu2|dosbox-x|staging open FILE SECONDS |\n"
               "         lock FILE RECORD_SIZE RECORD SECONDS | read SECONDS |\n"
               "         append FIRST COUNT MS\n";
  return 2;
}

}  // namespace
}  // namespace fm

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command.starts_with("--runtime=")) {
      const std::optional<fm::DoorRuntime> runtime = fm::DoorRuntimeNamed(command.substr(10));
      if (!runtime || fm::RunInEmulator(*runtime, argc - 2, argv + 2) != 0) return fm::Usage();
    } else if (command == "hold" && argc == 3) {
      fm::Hold(std::atof(argv[2]));
    } else if (command == "append" && argc == 5) {
      fm::Append(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    } else if (command == "edit" && argc == 5) {
      fm::Edit(std::atoi(argv[2]), std::atof(argv[3]), argv[4]);
    } else {
      return fm::Usage();
    }
  } catch (const std::exception& error) {
    std::cerr << "fmdoor: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
