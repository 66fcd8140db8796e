// Small boards for the FMSWAP tests: records, files, the log and a run.
#ifndef FM_EXCHANGE_SWAP_TEST_BOARDS_H_
#define FM_EXCHANGE_SWAP_TEST_BOARDS_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/calendar/calendar.h"
#include "common/console/console.h"
#include "common/console/terminal.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/testing/board_files.h"
#include "common/testing/temp_dir.h"

namespace fm {

// 14 July 1993, 10:20:30: the first exchange suffix of a run is 56.
LocalTime SwapTestTime();

// A live, visible ad not yet exported, with texts that tell it apart.
AdRecord TestAd(double number, int16_t category = 1);
// A live message not yet exported; the door's bytes hold a pattern.
MessageRecord TestMessage(double number);
// As another board's export wrote them.
AdRecord IncomingAd(double number);
MessageRecord IncomingMessage(double number);
// As this board's export marks a record it sent.
AdRecord Exported(AdRecord ad);
MessageRecord Exported(MessageRecord message);

// A 20-line configuration file (no GT lines) with the given setting 17.
void WriteConfig(const std::string& export_file_name = "FLEAMART");

// The lines of FMSWAP.LOG without their CR LF.
std::vector<std::string> LogLines();

// A board directory of its own, and a console and clock for a run on the
// test day.
struct SwapBoardTest : ::testing::Test {
  TempDir dir;
  ScriptedTerminal terminal;
  Console console{terminal};
  FixedClock clock{SwapTestTime()};
};

// A run of FMSWAP on a scripted terminal.
struct SwapSession {
  ScriptedTerminal terminal;
  Console console{terminal};
  FixedClock clock{SwapTestTime()};
  void Run(const std::string& command_tail);
};

}  // namespace fm

#endif  // FM_EXCHANGE_SWAP_TEST_BOARDS_H_
