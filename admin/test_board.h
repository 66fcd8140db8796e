// Small boards for FMADMIN's tests: record files written and read whole.
#ifndef FM_ADMIN_TEST_BOARD_H_
#define FM_ADMIN_TEST_BOARD_H_

#include <string>
#include <vector>

#include "admin/admin.h"
#include "common/calendar/calendar.h"
#include "common/console/console.h"
#include "common/console/terminal.h"
#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/records/prepaid_entry.h"
#include "common/testing/board_files.h"
#include "common/testing/temp_dir.h"

namespace fm {

inline AdRecord TestAd(int16_t deleted, const std::string& name, int16_t category,
                       const std::string& expiration) {
  AdRecord ad = BlankAd();
  ad.deleted = deleted;
  SetText(ad.caller_name, name);
  ad.category = category;
  SetText(ad.expiration, expiration);
  SetText(ad.item, "Item of " + name);
  return ad;
}

inline MessageRecord TestMessage(int16_t deleted, const std::string& a, const std::string& b) {
  MessageRecord message;
  message.deleted = deleted;
  SetText(message.field_a, a);
  SetText(message.field_b, b);
  SetText(message.version, "V30");
  message.door2.fill(static_cast<uint8_t>(a.empty() ? 0 : a[0]));
  return message;
}

inline PrepaidEntry TestPrepaid(const std::string& name, char code, int16_t count) {
  PrepaidEntry entry;
  SetText(entry.caller_name, name);
  entry.length_code = code;
  entry.count = count;
  return entry;
}

// A configuration file and a category file, enough for FMADMIN to start.
inline void WriteStartFiles() {
  WriteFileBytes("FLEAMART.CFG", "C:\\BBS\\DOOR.SYS\r\n");
  WriteFileBytes("FLEAMART.CAT", "1,\"For Sale, Misc\",30,\"A\",1.5,\"B\",\"F\"\r\n");
}

// A console on scripted keys and a clock on a fixed day, for one test.
struct TestDesk {
  explicit TestDesk(std::string keys = {}, LocalTime now = {1994, 3, 15, 10, 20, 30})
      : terminal(std::move(keys)), console(terminal), clock(now) {}
  AdminState State(bool event_mode = false) {
    return AdminState{console, clock, event_mode, "", {}, {}};
  }
  ScriptedTerminal terminal;
  Console console;
  FixedClock clock;
};

}  // namespace fm

#endif  // FM_ADMIN_TEST_BOARD_H_
