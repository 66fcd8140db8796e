/*
 * Supplies the helpers shared by the FMSWAP tests. It fixes the test day and builds ad and message
 * records that can be told apart, in their unexported, incoming and exported forms. It also writes
 * a standard configuration file, reads FMSWAP.LOG line by line and runs FMSWAP for a SwapSession.
 */
#include "exchange/swap_test_boards.h"

#include "common/files/files.h"
#include "common/testing/temp_dir.h"
#include "exchange/swap.h"

namespace fm {

LocalTime SwapTestTime() {
  LocalTime time;
  time.year = 1993;
  time.month = 7;
  time.day = 14;
  time.hour = 10;
  time.minute = 20;
  time.second = 30;
  return time;
}

AdRecord TestAd(double number, int16_t category) {
  AdRecord ad = BlankAd();
  // The tag is the number cut to a whole number, so 1.0 gives "1", and every text in the ad names
  // its ad.
  const std::string tag = std::to_string(static_cast<long long>(number));
  SetText(ad.caller_name, "CALLER " + tag);
  ad.category = category;
  SetText(ad.posted_date, "07-01-1993");
  SetText(ad.item_cost, "$" + tag);
  SetText(ad.contact_info, "VOICE 555-" + tag);
  SetText(ad.item, "ITEM " + tag);
  SetText(ad.lines[0], "FIRST LINE OF AD " + tag);
  // Filling both the first and the thirtieth line shows whether every ad line survives a copy.
  SetText(ad.lines[29], "LAST LINE");
  SetText(ad.origin, "HOME BOARD");
  ad.ad_number = number;
  SetText(ad.expiration, "8-13-1993");
  ad.length_code = 'M';
  return ad;
}

MessageRecord TestMessage(double number) {
  MessageRecord message;
  const std::string tag = std::to_string(static_cast<long long>(number));
  SetText(message.field_a, "TO " + tag);
  SetText(message.field_b, "FROM " + tag);
  const int seed = static_cast<int>(number);
  // Each door array gets its own byte pattern. uint8_t wraps, so door3 runs from 200 to 255 and
  // then from 0, and door2 shifts with the message number, so that messages differ.
  for (size_t i = 0; i < message.door1.size(); ++i) message.door1[i] = uint8_t(i * 7);
  for (size_t i = 0; i < message.door2.size(); ++i) message.door2[i] = uint8_t(i + seed);
  for (size_t i = 0; i < message.door3.size(); ++i) message.door3[i] = uint8_t(200 + i);
  for (size_t i = 0; i < message.door4.size(); ++i) message.door4[i] = uint8_t(i * 3);
  message.number = number;
  // A blank flag marks the message as not yet exported.
  message.export_flag = ' ';
  SetText(message.version, "V30");
  return message;
}

AdRecord IncomingAd(double number) {
  AdRecord ad = TestAd(number);
  SetText(ad.origin, "OTHER BOARD");
  ad.export_flag = 'Y';
  return ad;
}

MessageRecord IncomingMessage(double number) {
  MessageRecord message = TestMessage(number);
  message.export_flag = 'Y';
  return message;
}

AdRecord Exported(AdRecord ad) {
  ad.export_flag = 'Y';
  SetText(ad.version, "V30");
  return ad;
}

MessageRecord Exported(MessageRecord message) {
  message.export_flag = 'Y';
  SetText(message.version, "V30");
  return message;
}

void WriteConfig(const std::string& export_file_name) {
  std::vector<std::string> lines(20, "0");
  lines[0] = "C:\\BBS\\DOOR.SYS";
  lines[14] = export_file_name;  // setting 17 is the 15th line without GT lines
  WriteConfigLines(lines);
}

std::vector<std::string> LogLines() {
  // A missing log reads as no lines, which the tests use to show that a run did nothing.
  if (!FileExists("FMSWAP.LOG")) return {};
  const std::string text = ReadFileBytes("FMSWAP.LOG");
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find("\r\n", start);
    if (end == std::string::npos) {
      // A tail without CR LF is kept with a marker, so a missing line end shows up in the compared
      // lines instead of being lost.
      lines.push_back("(no CR LF) " + text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

void SwapSession::Run(const std::string& command_tail) { RunSwap(console, clock, command_tail); }

}  // namespace fm
