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
// Each step is announced on standard output ("holding", "appended N",
// "locked", "written") once it is done, so a test can wait for it.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/records/version_mark.h"

namespace fm {
namespace {

void Announce(const std::string& text) { std::cout << text << std::endl; }

void Wait(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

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

int Usage() {
  std::cerr << "usage: fmdoor hold SECONDS | append FIRST COUNT MS | edit RECORD SECONDS COST\n";
  return 2;
}

}  // namespace
}  // namespace fm

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "hold" && argc == 3) {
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
