// The programs beside the door: the stand-in build/bin/fmdoor works on the
// same board from another process, as the door does on another node.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "admin/admin.h"
#include "admin/functions.h"
#include "common/console/console.h"
#include "common/console/terminal.h"
#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/testing/built_programs.h"
#include "common/testing/screen_text.h"
#include "common/testing/temp_dir.h"
#include "exchange/swap.h"
#include "faults/boards.h"
#include "faults/checks.h"
#include "faults/fault_board.h"
#include "upgrade/database_conversion.h"

namespace fm {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The door stand-in, running in this test's directory; its announcements
// are read line by line.
class Door {
 public:
  explicit Door(const std::vector<std::string>& args) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe");
    const std::string program = BuiltProgramDir() + "/fmdoor";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(fds[1], 1);
      ::close(fds[0]);
      ::close(fds[1]);
      std::vector<char*> argv{const_cast<char*>(program.c_str())};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    out_ = ::fdopen(fds[0], "r");
  }
  ~Door() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Finish();
    }
    if (out_) std::fclose(out_);
  }
  Door(const Door&) = delete;
  Door& operator=(const Door&) = delete;

  // Reads announcements until `line`; false when the door ended first.
  bool WaitFor(const std::string& line) {
    char* text = nullptr;
    size_t size = 0;
    bool found = false;
    while (!found && ::getline(&text, &size, out_) > 0) {
      const std::string got = std::string(text).substr(0, std::string(text).find('\n'));
      if (got.starts_with("appended ")) door_ads.insert(std::stod(got.substr(9)));
      found = got == line;
    }
    std::free(text);
    return found;
  }
  // The next announcement ("" when the door ended).
  std::string NextLine() {
    char* text = nullptr;
    size_t size = 0;
    std::string got;
    if (::getline(&text, &size, out_) > 0) got = text;
    std::free(text);
    return got.substr(0, got.find('\n'));
  }
  // Waits for the end; the exit status (-1 after a signal).
  int Finish() {
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
      Ended(status);
    }
    return exit_status_;
  }
  void Stop() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    Finish();
  }
  // Whether the door has yet to end.
  bool Running() {
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, WNOHANG) == 0) return pid_ > 0;
    Ended(status);
    return false;
  }

  std::set<double> door_ads;  // ad numbers announced as appended

 private:
  void Ended(int status) {
    pid_ = -1;
    exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid_ = -1;
  int exit_status_ = -1;
  FILE* out_ = nullptr;
};

const FixedClock kClock{FaultTestTime()};

// OTHER1.AXP and OTHER1.MXP, as another board's export wrote them: ads
// and messages first to last.
void WriteOtherBoardsFiles(int first, int last) {
  std::vector<AdRecord> ads;
  std::vector<MessageRecord> messages;
  for (int n = first; n <= last; ++n) {
    ads.push_back(NumberedAd(n));
    ads.back().export_flag = 'Y';
    messages.push_back(NumberedMessage(n));
  }
  WriteRecords("OTHER1.AXP", AdFileRecords(ads));
  WriteRecords("OTHER1.MXP", MessageFileRecords(messages));
}

void WriteSmallBoard() {
  WriteDefaultConfig();
  WriteRecords("FLEAMART.DAT", AdFileRecords({NumberedAd(1), NumberedAd(2)}));
  WriteRecords("FMMSG.DAT", MessageFileRecords({NumberedMessage(1)}));
  WriteFileBytes("FLEAMART.INX", std::string(62, 'i'));
  WriteFileBytes("FMMSG.INX", std::string(104, 'm'));
  WriteOtherBoardsFiles(7, 7);
}

std::vector<std::string> BoardFiles() {
  std::vector<std::string> files;
  for (const char* name :
       {"FLEAMART.DAT", "FLEAMART.INX", "FMMSG.DAT", "FMMSG.INX", "OTHER1.AXP", "OTHER1.MXP"})
    files.push_back(FileOrMissing(name));
  return files;
}

TEST(BesideTheDoor, SwapWaitsForTheDoorThenStopsWithNothingChanged) {
  for (const char* tail :
       {"EXPORT FLEAMART.CFG", "IMPORT FLEAMART.CFG", "HUBIMPEXP FLEAMART.CFG"}) {
    SCOPED_TRACE(tail);
    TempDir dir;
    WriteSmallBoard();
    Door door({"hold", "20"});
    ASSERT_TRUE(door.WaitFor("holding"));
    const std::vector<std::string> before = BoardFiles();

    SetLockWaitSeconds(1);
    ScriptedTerminal keys;
    Console console(keys);
    const auto start = Clock::now();
    EXPECT_THROW(RunSwap(console, kClock, tail), FileInUse);
    const double waited = SecondsSince(start);
    SetLockWaitSeconds(30);

    EXPECT_GE(waited, 1.0);
    EXPECT_LT(waited, 5.0);
    EXPECT_EQ(BoardFiles(), before);
    EXPECT_TRUE(FindFiles("*.AX?").size() == 1 && FindFiles("*.MX?").size() == 1);
    EXPECT_EQ(ReadFileBytes("FMSWAP.LOG"),
              "12-25-1993>  FMSWAP Run Stopped: FLEAMART.DAT: file in use by another program\r\n");
    EXPECT_NE(RowText(console.screen(), 18).find("file in use"), std::string::npos);

    // Once the door lets go, the next run does the work.
    door.Stop();
    ScriptedTerminal again_keys;
    Console again(again_keys);
    RunSwap(again, kClock, tail);
    EXPECT_NE(BoardFiles(), before);
  }
}

// The program itself, with the full wait: it gives up after 30 seconds
// with exit status 1 and a line in its log, and changes nothing.
TEST(BesideTheDoor, FmswapProgramGivesUpAfterItsWait) {
  TempDir dir;
  WriteSmallBoard();
  Door door({"hold", "45"});
  ASSERT_TRUE(door.WaitFor("holding"));
  const std::vector<std::string> before = BoardFiles();
  const auto start = Clock::now();
  const std::string command =
      BuiltProgramDir() + "/fmswap IMPORT FLEAMART.CFG </dev/null >OUT 2>ERR";
  const int status = std::system(command.c_str());
  const double waited = SecondsSince(start);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_GE(waited, 29.5);
  EXPECT_LT(waited, 40.0);
  EXPECT_NE(ReadFileBytes("ERR").find("FLEAMART.DAT: file in use by another program"),
            std::string::npos);
  EXPECT_NE(ReadFileBytes("FMSWAP.LOG").find(">  FMSWAP Run Stopped: FLEAMART.DAT: file in use"),
            std::string::npos);
  DeleteFile("OUT");
  DeleteFile("ERR");
  DeleteFile("FMSWAP.LOG");
  EXPECT_EQ(BoardFiles(), before);
}

// Ad 1 live, ad 2 waiting for approval at $20, each with its index entry.
void WriteBoardWithWaitingAd() {
  AdRecord waiting = NumberedAd(2);
  waiting.visible = 'N';
  SetText(waiting.item_cost, "$20");
  const std::vector<AdRecord> ads{NumberedAd(1), waiting};
  WriteRecords("FLEAMART.DAT", AdFileRecords(ads));
  std::vector<std::string> index;
  for (int i = 0; i < 2; ++i) {
    std::array<uint8_t, kAdIndexRecordSize> entry;
    EncodeAdIndex(MakeAdIndex(ads[static_cast<size_t>(i)], static_cast<int16_t>(i + 1), 0), entry);
    index.emplace_back(entry.begin(), entry.end());
  }
  WriteRecords("FLEAMART.INX", index);
}

TEST(BesideTheDoor, ReviewWaitsWhileTheDoorHoldsTheAdLocked) {
  TempDir dir;
  WriteBoardWithWaitingAd();
  Door door({"edit", "2", "3", "DOOR PRICE $15"});
  ASSERT_TRUE(door.WaitFor("locked"));
  ScriptedTerminal keys("Q\n");
  Console console(keys);
  AdminState state{console, kClock, false, "FLEAMART.CFG", {}, {}};
  const auto start = Clock::now();
  ReviewPaidAds(state);
  // The review's read waited for the door's lock and saw its change
  // whole, never the record half-edited (the door writes it 3 s after it
  // took the lock).
  EXPECT_GE(SecondsSince(start), 1.0);
  EXPECT_EQ(door.Finish(), 0);
  EXPECT_EQ(keys.KeysLeft(), 0u);
  EXPECT_EQ(RowText(console.screen(), 9), "Item Cost   : DOOR PRICE $15");
}

// The door locks ad 2, and 2 s later writes it back whole with a new item
// cost: the reset waits for the door's lock and then changes the flag
// alone, so the record holds both changes.
TEST(BesideTheDoor, ResetWaitsForTheDoorsLockAndKeepsItsChange) {
  TempDir dir;
  std::vector<AdRecord> ads{NumberedAd(1), NumberedAd(2), NumberedAd(3)};
  for (AdRecord& ad : ads) ad.export_flag = 'Y';
  WriteRecords("FLEAMART.DAT", AdFileRecords(ads));
  Door door({"edit", "2", "2", "DOOR PRICE $15"});
  ASSERT_TRUE(door.WaitFor("locked"));
  ScriptedTerminal keys;
  Console console(keys);
  AdminState state{console, kClock, false, "FLEAMART.CFG", {}, {}};
  const auto start = Clock::now();
  ResetAdExportFlags(state);
  EXPECT_GE(SecondsSince(start), 1.0);
  EXPECT_EQ(door.Finish(), 0);
  for (AdRecord& ad : ads) ad.export_flag = ' ';
  SetText(ads[1].item_cost, "DOOR PRICE $15");
  EXPECT_EQ(Records("FLEAMART.DAT", kAdRecordSize), AdFileRecords(ads));
}

// A door that writes a record between our reading it and our changing its
// flag, without a lock (the export takes none): the hook below plays that
// door, changing a field of every record once, at the first write of ours
// after the pass began reading (for the export: once the pass's "Read"
// counter shows; the hook is armed from the start for a reset).
struct FlagWriter {
  const char* name;
  const char* file;
  int record_size;
  int field;    // the field the door changes
  int flag;     // export flag offset
  int version;  // version mark offset
  char flag_before;
  char flag_after;  // of a live record
  const char* version_before;
  const char* version_after;
  const char* swap_tail;  // FMSWAP's command tail, or nullptr for a reset
  void (*reset)(AdminState&);
  int read_row;  // the export's "Read" counter row
};

const FlagWriter* door_writes_into = nullptr;
bool door_armed = false;
bool door_wrote = false;

void DoorEditsEveryRecordOnce(const char* step) {
  if (std::string(step) != "write" || !door_armed || door_wrote) return;
  door_wrote = true;
  const FlagWriter& c = *door_writes_into;
  const std::string path = DosName(c.file);
  FILE* file = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(file, nullptr);
  const long records = static_cast<long>(Records(c.file, c.record_size).size());
  for (long r = 0; r < records; ++r) {
    std::fseek(file, r * c.record_size + c.field, SEEK_SET);
    std::fwrite("DOOR EDIT", 1, 9, file);
  }
  std::fclose(file);
}

class ArmingTerminal : public ScriptedTerminal {
 public:
  explicit ArmingTerminal(int row) : row_(row) {}
  void Changed(const Screen& screen) override {
    if (row_ > 0 && RowText(screen, row_).size() > 30) door_armed = true;
  }

 private:
  int row_;
};

TEST(BesideTheDoor, FlagChangesKeepWhatTheDoorWroteMeanwhile) {
  const FlagWriter cases[] = {
      {"ad reset", "FLEAMART.DAT", kAdRecordSize, 39, 2486, 2487, 'Y', ' ', "V30", "V30", nullptr,
       ResetAdExportFlags, 0},
      {"message reset", "FMMSG.DAT", kMessageRecordSize, 115, 1240, 1276, 'Y', ' ', "V30", "V30",
       nullptr, ResetMessageExportFlags, 0},
      {"ad export", "FLEAMART.DAT", kAdRecordSize, 39, 2486, 2487, ' ', 'Y', "V2 ", "V30",
       "EXPORT FLEAMART.CFG", nullptr, 7},
      {"message export", "FMMSG.DAT", kMessageRecordSize, 115, 1240, 1276, ' ', 'Y', "V2 ", "V30",
       "EXPORT FLEAMART.CFG", nullptr, 10},
  };
  for (const FlagWriter& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteDefaultConfig();
    std::vector<AdRecord> ads{NumberedAd(1), NumberedAd(2), NumberedAd(3)};
    std::vector<MessageRecord> messages{NumberedMessage(1), NumberedMessage(2), NumberedMessage(3)};
    ads[1].deleted = 1;
    messages[1].deleted = 1;
    WriteRecords("FLEAMART.DAT", AdFileRecords(ads));
    WriteRecords("FMMSG.DAT", MessageFileRecords(messages));
    std::vector<std::string> records = Records(c.file, c.record_size);
    for (std::string& record : records) {
      record[static_cast<size_t>(c.flag)] = c.flag_before;
      record.replace(static_cast<size_t>(c.version), 3, c.version_before);
    }
    WriteRecords(c.file, records);

    door_writes_into = &c;
    door_armed = c.read_row == 0;
    door_wrote = false;
    SetFileStepHook(DoorEditsEveryRecordOnce);
    ArmingTerminal keys(c.read_row);
    Console console(keys);
    if (c.swap_tail) {
      RunSwap(console, kClock, c.swap_tail);
    } else {
      AdminState state{console, kClock, false, "FLEAMART.CFG", {}, {}};
      c.reset(state);
    }
    SetFileStepHook(nullptr);
    ASSERT_TRUE(door_wrote);

    for (size_t r = 0; r < records.size(); ++r) {
      records[r].replace(static_cast<size_t>(c.field), 9, "DOOR EDIT");
      if (r == 1) continue;  // deleted: flag and mark as they were
      records[r][static_cast<size_t>(c.flag)] = c.flag_after;
      records[r].replace(static_cast<size_t>(c.version), 3, c.version_after);
    }
    EXPECT_EQ(Records(c.file, c.record_size), records);
  }
}

// Takes the ad and message files as they stand at the moment the purge
// draws the label of each pass, just before it counts that file, and
// slows the passes down (a moment per record shown) so that the door
// appends all through them. The ad pass carries on as long as the door
// appends, so a second door starts when the message pass begins.
class SnapshotTerminal : public ScriptedTerminal {
 public:
  void Changed(const Screen& screen) override {
    if (ads.empty() && RowText(screen, 12).find("Record:") != std::string::npos) {
      ads = Records("FLEAMART.DAT", kAdRecordSize);
    }
    if (messages.empty() && RowText(screen, 14).find("Msg In:") != std::string::npos) {
      messages = Records("FMMSG.DAT", kMessageRecordSize);
      second_door = std::make_unique<Door>(std::vector<std::string>{"append", "7001", "300", "1"});
      second_door->WaitFor("appended 7010");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  std::vector<std::string> ads, messages;
  std::unique_ptr<Door> second_door;
};

// A record the door was still writing at a snapshot is no record yet.
bool IsWhole(const AdRecord& ad) {
  return GetText(ad.caller_name).starts_with("DOOR CALLER ") || ad.ad_number < 5000;
}

std::set<double> AdNumbers(const std::vector<std::string>& records) {
  std::set<double> numbers;
  for (const std::string& record : records) {
    const AdRecord ad = AdFromBytes(record);
    if (IsWhole(ad)) numbers.insert(ad.ad_number);
  }
  return numbers;
}

std::set<double> MessageNumbers(const std::vector<std::string>& records) {
  std::set<double> numbers;
  for (const std::string& record : records) numbers.insert(MessageFromBytes(record).number);
  return numbers;
}

// The numbers of `wanted` that are missing from `kept`.
int Missing(const std::set<double>& wanted, const std::set<double>& kept) {
  int missing = 0;
  for (double number : wanted) missing += kept.contains(number) ? 0 : 1;
  return missing;
}

// The number shown after a label on a row of the purge's screen.
int CounterAfter(const Screen& screen, int row, const std::string& label) {
  const std::string text = RowText(screen, row);
  return std::stoi(text.substr(text.find(label) + label.size()));
}

// The records an index points at, as a set of ad or message numbers.
std::set<double> Indexed(const char* index_file, int index_size, const char* data_file,
                         int data_size, double (*number_of)(const std::string& record)) {
  const std::vector<std::string> data = Records(data_file, data_size);
  std::set<double> numbers;
  for (const int record : RecordsPointedAt(Records(index_file, index_size))) {
    if (record >= 1 && record <= static_cast<int>(data.size()))
      numbers.insert(number_of(data[static_cast<size_t>(record - 1)]));
  }
  return numbers;
}

std::set<double> IndexedAds() {
  return Indexed("FLEAMART.INX", kAdIndexRecordSize, "FLEAMART.DAT", kAdRecordSize,
                 [](const std::string& record) { return AdFromBytes(record).ad_number; });
}

std::set<double> IndexedMessages() {
  return Indexed("FMMSG.INX", kMessageIndexRecordSize, "FMMSG.DAT", kMessageRecordSize,
                 [](const std::string& record) { return MessageFromBytes(record).number; });
}

// The door appends 1,000 ads and messages, opening and closing the files
// for each, while the purge runs: every one of them is in the purged files
// and reachable through the new indexes, except at most one per file that
// was in flight at the replace.
TEST(BesideTheDoor, PurgeKeepsWhatTheDoorAppendsMeanwhile) {
  TempDir dir;
  std::vector<AdRecord> ads;
  std::vector<MessageRecord> messages;
  for (int n = 1; n <= 1000; ++n) {
    ads.push_back(NumberedAd(n));
    messages.push_back(NumberedMessage(n));
  }
  ads[10].deleted = 1;
  messages[20].deleted = 1;
  WriteRecords("FLEAMART.DAT", AdFileRecords(ads));
  WriteRecords("FMMSG.DAT", MessageFileRecords(messages));

  Door door({"append", "5001", "1000", "1"});
  ASSERT_TRUE(door.WaitFor("appended 5020"));
  SnapshotTerminal terminal;
  Console console(terminal);
  AdminState state{console, kClock, true, "FLEAMART.CFG", {}, {}};
  Purge(state);
  // The counters count every record the passes read, the door's too.
  const int ads_read = CounterAfter(console.screen(), 12, "Record:");
  const int messages_read = CounterAfter(console.screen(), 14, "Msg In:");
  ASSERT_TRUE(door.WaitFor("appended 6000"));
  EXPECT_EQ(door.Finish(), 0);
  Door& second_door = *terminal.second_door;
  ASSERT_TRUE(second_door.WaitFor("appended 7300"));
  EXPECT_EQ(second_door.Finish(), 0);
  std::set<double> door_records = door.door_ads;
  door_records.insert(second_door.door_ads.begin(), second_door.door_ads.end());

  const int ads_counted = static_cast<int>(terminal.ads.size());
  const int messages_counted = static_cast<int>(terminal.messages.size());
  std::cout << "purge beside the door: " << ads_read - ads_counted << " ads and "
            << messages_read - messages_counted
            << " messages appended after the count were carried\n";
  EXPECT_GE(ads_read - ads_counted, 100);
  EXPECT_GE(messages_read - messages_counted, 100);

  const std::vector<std::string> ad_records = Records("FLEAMART.DAT", kAdRecordSize);
  const std::vector<std::string> message_records = Records("FMMSG.DAT", kMessageRecordSize);
  const std::set<double> kept_ads = AdNumbers(ad_records);
  const std::set<double> kept_messages = MessageNumbers(message_records);
  std::set<double> board_ads, board_messages;
  for (int n = 1; n <= 1000; ++n) {
    if (n != 11) board_ads.insert(n);
    if (n != 21) board_messages.insert(n);
  }
  EXPECT_EQ(Missing(board_ads, kept_ads), 0);
  EXPECT_EQ(Missing(board_messages, kept_messages), 0);
  EXPECT_FALSE(kept_ads.contains(11));
  EXPECT_FALSE(kept_messages.contains(21));
  EXPECT_EQ(kept_ads.size(), ad_records.size());  // whole records, none twice
  ASSERT_EQ(door_records.size(), 1300u);
  EXPECT_LE(Missing(door_records, kept_ads), 1);
  EXPECT_LE(Missing(door_records, kept_messages), 1);

  // The door's entries for records appended between the two replaces went
  // into the old index: at most one more.
  const std::set<double> indexed_ads = IndexedAds();
  const std::set<double> indexed_messages = IndexedMessages();
  EXPECT_EQ(Missing(board_ads, indexed_ads), 0);
  EXPECT_EQ(Missing(board_messages, indexed_messages), 0);
  EXPECT_LE(Missing(door_records, indexed_ads), 2);
  EXPECT_LE(Missing(door_records, indexed_messages), 2);
}

// A purge and an FMSWAP import started together (two cron lines at the
// same minute). The import runs in a child process, started from the
// purge's first write (its ad copy is complete, nothing replaced yet); the
// purge goes on once the import waits for FLEAMART.DAT. The import's lock
// is then granted right after the purge's replace: on the file it had
// opened, which is no longer the board's, so it must open the name again
// and append to the new file. The message pass is held at its first write
// in the same way until the import waits for FMMSG.DAT.
struct ImportBesidePurge {
  pid_t pid = -1;
  FILE* waits = nullptr;  // the names the import began to wait for
  ino_t ads_before = 0;
  bool messages_held = false;
} race;
ino_t InodeOf(const char* name) {
  struct stat info;
  return ::stat(name, &info) == 0 ? info.st_ino : 0;
}

// Reads the import's standard error until it tells of a wait for `name`.
bool ImportWaitsFor(const std::string& name) {
  char* text = nullptr;
  size_t size = 0;
  bool waiting = false;
  while (!waiting && ::getline(&text, &size, race.waits) > 0)
    waiting = std::string(text).find(" for " + name + ", in use") != std::string::npos;
  std::free(text);
  return waiting;
}

// build/bin/fmswap, headless as from cron, its standard error read here.
void StartImport() {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string program = BuiltProgramDir() + "/fmswap";
  race.pid = ::fork();
  if (race.pid == 0) {
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::dup2(fds[1], 2);
    ::execl(program.c_str(), program.c_str(), "IMPORT", "FLEAMART.CFG", nullptr);
    ::_exit(127);
  }
  ::close(fds[1]);
  race.waits = ::fdopen(fds[0], "r");
}

void ImportDuringPurgeWrites(const char* step) {
  if (std::string(step) != "write") return;
  if (race.pid < 0) {
    race.ads_before = InodeOf("FLEAMART.DAT");
    StartImport();
    ASSERT_TRUE(ImportWaitsFor("FLEAMART.DAT"));
  } else if (!race.messages_held && InodeOf("FLEAMART.DAT") != race.ads_before) {
    race.messages_held = true;  // the ads are replaced: this is the message pass
    ASSERT_TRUE(ImportWaitsFor("FMMSG.DAT"));
  }
}

TEST(BesideTheDoor, PurgeAndImportTogetherLoseNothing) {
  TempDir dir;
  WriteDefaultConfig();
  std::vector<AdRecord> ads;
  std::vector<MessageRecord> messages;
  for (int n = 1; n <= 40; ++n) {
    ads.push_back(NumberedAd(n));
    messages.push_back(NumberedMessage(n));
    if (n % 5 == 0) ads.back().deleted = messages.back().deleted = 1;
  }
  WriteRecords("FLEAMART.DAT", AdFileRecords(ads));
  WriteRecords("FMMSG.DAT", MessageFileRecords(messages));
  WriteOtherBoardsFiles(9001, 9030);

  race = ImportBesidePurge{};
  SetFileStepHook(ImportDuringPurgeWrites);
  ScriptedTerminal keys;
  Console console(keys);
  AdminState state{console, kClock, true, "FLEAMART.CFG", {}, {}};
  Purge(state);
  SetFileStepHook(nullptr);
  ASSERT_GT(race.pid, 0);
  EXPECT_TRUE(race.messages_held);
  for (int ch = 0; ch != EOF;) ch = std::fgetc(race.waits);  // until the import ends
  std::fclose(race.waits);
  int status = 0;
  ::waitpid(race.pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::set<double> wanted;
  for (int n = 1; n <= 40; ++n)
    if (n % 5 != 0) wanted.insert(n);
  for (int n = 9001; n <= 9030; ++n) wanted.insert(n);
  const std::vector<std::string> ad_records = Records("FLEAMART.DAT", kAdRecordSize);
  const std::vector<std::string> message_records = Records("FMMSG.DAT", kMessageRecordSize);
  EXPECT_EQ(ad_records.size(), wanted.size());
  EXPECT_EQ(message_records.size(), wanted.size());
  std::set<double> ad_numbers;
  for (const std::string& record : ad_records) ad_numbers.insert(AdFromBytes(record).ad_number);
  EXPECT_EQ(ad_numbers, wanted);
  EXPECT_EQ(MessageNumbers(message_records), wanted);
  // Every record reached through its index entry, none pointing past the end.
  EXPECT_EQ(FileLength("FLEAMART.INX"), static_cast<int64_t>(wanted.size()) * kAdIndexRecordSize);
  EXPECT_EQ(FileLength("FMMSG.INX"), static_cast<int64_t>(wanted.size()) * kMessageIndexRecordSize);
  EXPECT_EQ(IndexedAds(), wanted);
  EXPECT_EQ(IndexedMessages(), wanted);
  EXPECT_FALSE(FileExists("OTHER1.AXP"));
  EXPECT_FALSE(FileExists("OTHER1.MXP"));
}

// At the review's first key, while it shows the ad, the door in `runtime`
// reads the ad file for a second; keeps what the door reported.
class DoorReadsDuringTheReview : public ScriptedTerminal {
 public:
  explicit DoorReadsDuringTheReview(std::string runtime)
      : ScriptedTerminal("Q\n"), runtime_(std::move(runtime)) {}
  char NextKey(const Screen& screen) override {
    if (!runtime_.empty()) {
      Door door({std::exchange(runtime_, ""), "read", "1"});
      for (int k = 0; k < 3; ++k) reported.push_back(door.NextLine());
    }
    return ScriptedTerminal::NextKey(screen);
  }
  std::vector<std::string> reported;

 private:
  std::string runtime_;
};

// --- each operation of ours beside the door in each emulator ---

// Ads 1-30 (every third exported already, ad 5 deleted) and a 31st that
// repeats ad 3's number; messages 1-10; an ad and a message file from
// another board to import.
void WriteOperationsBoard() {
  WriteDefaultConfig();
  std::vector<AdRecord> ads;
  for (int n = 1; n <= 30; ++n) {
    ads.push_back(NumberedAd(n));
    if (n % 3 == 0) ads.back().export_flag = 'Y';
  }
  ads[4].deleted = 1;
  ads.push_back(NumberedAd(3));
  WriteRecords("FLEAMART.DAT", AdFileRecords(ads));
  std::vector<AdIndexRecord> index;
  for (size_t r = 0; r < ads.size(); ++r)
    index.push_back(MakeAdIndex(ads[r], static_cast<int16_t>(r + 1), ads[r].deleted));
  WriteAdIndexes("FLEAMART.INX", index);
  std::vector<MessageRecord> messages;
  for (int n = 1; n <= 10; ++n) messages.push_back(NumberedMessage(n));
  WriteRecords("FMMSG.DAT", MessageFileRecords(messages));
  WriteOtherBoardsFiles(9001, 9005);
}

void WriteOldBoard() {
  WriteCategories();
  WriteFileBytes("FLEAMART.DAT", OldAdsFile(1, 30));
}

AdminState AdminOn(Console& console, bool event_mode = false) {
  return AdminState{console, kClock, event_mode, "FLEAMART.CFG", {}, {}};
}

// When a door that appends ads while the operation runs loses none.
enum class DoorAppends {
  kKept,              // under every emulator
  kAllButOneKept,     // under every emulator, but the one in flight at its replace
  kKeptWhereRefused,  // where the door's new opens are refused meanwhile
  kNotTried,          // the operation belongs to a quiet hour
};

struct Operation {
  const char* name;
  void (*write_board)();
  void (*run)(Console&);
  bool plain;         // holds FLEAMART.DAT for itself alone
  bool record_locks;  // locks each ad around its change
  DoorAppends door_appends;
  void (*check_ours)();  // what the operation wrote is there
};

const Operation kOperations[] = {
    {"purge", WriteOperationsBoard,
     [](Console& console) {
       AdminState state = AdminOn(console, /*event_mode=*/true);
       Purge(state);
     },
     false, false, DoorAppends::kAllButOneKept,
     [] {
       std::set<double> numbers;
       for (const AdRecord& ad : ReadAds("FLEAMART.DAT")) numbers.insert(ad.ad_number);
       EXPECT_FALSE(numbers.contains(5));
       EXPECT_TRUE(numbers.contains(30));
     }},
    {"import", WriteOperationsBoard,
     [](Console& console) { RunSwap(console, kClock, "IMPORT FLEAMART.CFG"); }, true, false,
     DoorAppends::kKeptWhereRefused,
     [] {
       std::set<double> numbers;
       for (const AdRecord& ad : ReadAds("FLEAMART.DAT")) numbers.insert(ad.ad_number);
       for (int n = 9001; n <= 9005; ++n) EXPECT_TRUE(numbers.contains(n)) << n;
     }},
    {"export", WriteOperationsBoard,
     [](Console& console) { RunSwap(console, kClock, "EXPORT FLEAMART.CFG"); }, true, false,
     DoorAppends::kKept,
     [] {
       for (const AdRecord& ad : ReadAds("FLEAMART.DAT"))
         if (ad.ad_number <= 30 && ad.deleted == 0) {
           EXPECT_EQ(ad.export_flag, 'Y') << ad.ad_number;
         }
     }},
    {"duplicate check", WriteOperationsBoard,
     [](Console& console) {
       AdminState state = AdminOn(console);
       CheckDuplicateAds(state);
     },
     true, false, DoorAppends::kKept, [] { EXPECT_EQ(ReadAds("FLEAMART.DAT").at(30).deleted, 1); }},
    {"export-flag reset", WriteOperationsBoard,
     [](Console& console) {
       AdminState state = AdminOn(console);
       ResetAdExportFlags(state);
     },
     false, true, DoorAppends::kKept,
     [] {
       for (const AdRecord& ad : ReadAds("FLEAMART.DAT"))
         if (ad.ad_number <= 30 && ad.deleted == 0) {
           EXPECT_EQ(ad.export_flag, ' ') << ad.ad_number;
         }
     }},
    {"FMUPGRD conversion", WriteOldBoard,
     [](Console& console) { RunDatabaseConversion(console, kClock, 30); }, false, false,
     DoorAppends::kNotTried,
     [] {
       const std::vector<AdRecord> ads = ReadAds("FLEAMART.DAT");
       EXPECT_EQ(ads.size(), 25u);  // every sixth old ad was deleted
       EXPECT_EQ(FileLength("FLEAMART.DAT") % kAdRecordSize, 0);
     }},
};

// What the door does and sees at the operation's first write, when the
// operation holds its files: it tries a new open of FLEAMART.DAT and, for
// an operation that locks records, a lock of the ad being changed; it may
// begin appending. Then the operation is held up a while, so that a door
// read our files held up would show it.
struct DoorMidRun {
  std::string runtime;
  bool probe_record_lock = false;
  bool append = false;
  bool came = false;
  std::string open_reply, lock_reply;
  std::unique_ptr<Door> appender;
} mid_run;

void DoorActsAtFirstWrite(const char* step) {
  if (mid_run.came || std::string(step) != "write") return;
  mid_run.came = true;
  const std::string& runtime = mid_run.runtime;
  mid_run.open_reply = Door({runtime, "open", "FLEAMART.DAT", "0"}).NextLine();
  if (mid_run.probe_record_lock) {  // the reset holds ad 1 while it writes its flag
    mid_run.lock_reply =
        Door({runtime, "lock", "FLEAMART.DAT", std::to_string(kAdRecordSize), "1", "0"}).NextLine();
  }
  if (mid_run.append) {
    mid_run.appender =
        std::make_unique<Door>(std::vector<std::string>{runtime, "append", "5001", "10", "20"});
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
}

struct RuntimeRow {
  const char* runtime;
  bool sees_record_locks;
  bool plain_open_refuses_door;
};

void RunBesideTheDoor(const RuntimeRow& row, const Operation& op) {
  TempDir dir;
  op.write_board();
  const std::string runtime = std::string("--runtime=") + row.runtime;
  const bool appends =
      op.door_appends == DoorAppends::kKept || op.door_appends == DoorAppends::kAllButOneKept ||
      (op.door_appends == DoorAppends::kKeptWhereRefused && row.plain_open_refuses_door);

  // The door reads FLEAMART.DAT over and over all through the operation,
  // from a handle it opened before.
  Door reader({runtime, "read", "1.2"});
  ASSERT_TRUE(reader.WaitFor("reading"));
  // It holds ad 2 locked while the operation begins.
  std::unique_ptr<Door> locker;
  if (op.record_locks) {
    locker = std::make_unique<Door>(std::vector<std::string>{
        runtime, "lock", "FLEAMART.DAT", std::to_string(kAdRecordSize), "2", "2"});
    ASSERT_EQ(locker->NextLine(), "locked");
  }

  mid_run = DoorMidRun{};
  mid_run.runtime = runtime;
  mid_run.probe_record_lock = op.record_locks;
  mid_run.append = appends;
  SetFileStepHook(DoorActsAtFirstWrite);
  ScriptedTerminal keys("C\n");
  Console console(keys);
  EXPECT_NO_THROW(op.run(console));
  SetFileStepHook(nullptr);
  ASSERT_TRUE(mid_run.came);

  // The door's reads were never held up by our open files or locks (held
  // up would be the 700 ms at least); none was refused but by a record
  // lock.
  const std::string longest = reader.NextLine();
  ASSERT_TRUE(longest.starts_with("longest read ")) << longest;
  EXPECT_LT(std::stoi(longest.substr(13)), 350);
  const std::string denied = reader.NextLine();
  if (!op.record_locks) {
    EXPECT_EQ(denied, "denied 0");
  }
  EXPECT_EQ(reader.Finish(), 0);

  // Our plain operations refuse the door's new opens where it looks.
  const bool refused = op.plain && row.plain_open_refuses_door;
  EXPECT_EQ(mid_run.open_reply, refused ? "refused" : "opened");

  // Record locks conflict both ways where the emulator shows them: the
  // door could not lock the ad the reset held, and the reset waited for
  // the door's lock of ad 2 to end.
  if (op.record_locks) {
    EXPECT_EQ(mid_run.lock_reply, row.sees_record_locks ? "refused" : "locked");
    EXPECT_EQ(locker->Running(), !row.sees_record_locks);
    locker->Stop();
  }

  // Nothing either side wrote is lost.
  op.check_ours();
  if (appends) {
    ASSERT_TRUE(mid_run.appender->WaitFor("appended 5010"));
    EXPECT_EQ(mid_run.appender->Finish(), 0);
    std::set<double> kept;
    for (const AdRecord& ad : ReadAds("FLEAMART.DAT")) kept.insert(ad.ad_number);
    EXPECT_LE(Missing(mid_run.appender->door_ads, kept),
              op.door_appends == DoorAppends::kAllButOneKept ? 1 : 0);
  }
  mid_run.appender.reset();
}

// The door inside each emulator it may run in, beside our locks, as the
// emulator's own system calls meet them: record locks conflict both ways
// where the emulator shows them; a plain open refuses the door's new opens
// where the emulator lets us; the door's reads never wait for our open
// files; record changes of ours and the door's appends lose nothing.
TEST(BesideTheDoorsEmulators, EachRuntimeMeetsOurLocksAsItCan) {
  const RuntimeRow rows[] = {
      {"dosemu2", true, false},
      {"dosbox-x", true, true},
      {"staging", false, false},
  };
  const std::string record_size = std::to_string(kAdRecordSize);
  for (const RuntimeRow& row : rows) {
    SCOPED_TRACE(row.runtime);
    TempDir dir;
    WriteSmallBoard();
    const std::string runtime = std::string("--runtime=") + row.runtime;

    {  // our record lock, as the review takes it, seen by the door
      RecordFile data(kAdDataFile, kAdRecordSize, Share::kShared);
      data.Lock(2);
      Door on_ours({runtime, "lock", "FLEAMART.DAT", record_size, "2", "0"});
      EXPECT_EQ(on_ours.NextLine(), row.sees_record_locks ? "refused" : "locked");
      Door beside({runtime, "lock", "FLEAMART.DAT", record_size, "1", "0"});
      EXPECT_EQ(beside.NextLine(), "locked");
      data.Unlock(2);
    }
    {  // the door's record lock seen by us
      Door door({runtime, "lock", "FLEAMART.DAT", record_size, "2", "20"});
      ASSERT_EQ(door.NextLine(), "locked");
      SetLockWaitSeconds(0.3);
      RecordFile data(kAdDataFile, kAdRecordSize, Share::kShared);
      if (row.sees_record_locks) {
        EXPECT_THROW(data.Lock(2), RecordInUse);
      } else {
        EXPECT_NO_THROW(data.Lock(2));
      }
      data.Lock(1);
      SetLockWaitSeconds(30);
    }
    for (Share share : {Share::kShared, Share::kPlain}) {  // the door's new opens
      RecordFile data(kAdDataFile, kAdRecordSize, share);
      Door door({runtime, "open", "FLEAMART.DAT", "0"});
      const bool refused = share == Share::kPlain && row.plain_open_refuses_door;
      EXPECT_EQ(door.NextLine(), refused ? "refused" : "opened");
    }
    {  // the door reads on while the paid-ads review shows an ad
      TempDir review_dir;
      WriteBoardWithWaitingAd();
      DoorReadsDuringTheReview terminal(runtime);
      Console console(terminal);
      AdminState state{console, kClock, false, "FLEAMART.CFG", {}, {}};
      ReviewPaidAds(state);
      EXPECT_EQ(RowText(console.screen(), 9), "Item Cost   : $20");
      ASSERT_EQ(terminal.reported.size(), 3u);
      EXPECT_EQ(terminal.reported[0], "reading");
      ASSERT_TRUE(terminal.reported[1].starts_with("longest read ")) << terminal.reported[1];
      // Held up would be the whole second.
      EXPECT_LT(std::stoi(terminal.reported[1].substr(13)), 500);
      EXPECT_EQ(terminal.reported[2], "denied 0");
    }
    {  // the door appends while we change a record under its lock, again and again
      Door door({runtime, "append", "5001", "20", "5"});
      RecordFile data(kAdDataFile, kAdRecordSize, Share::kShared);
      for (int change = 0; change < 40; ++change) {
        data.Lock(1);
        AdRecord ad = ReadAd(data, 1);
        SetText(ad.item_cost, "$" + std::to_string(change));
        WriteAd(data, 1, ad);
        data.Unlock(1);
      }
      data.Close();
      EXPECT_TRUE(door.WaitFor("appended 5020"));
      EXPECT_EQ(door.Finish(), 0);
      const std::vector<std::string> records = Records("FLEAMART.DAT", kAdRecordSize);
      ASSERT_EQ(records.size(), 22u);
      EXPECT_EQ(GetText(AdFromBytes(records[0]).item_cost), "$39" + std::string(22, ' '));
      for (int k = 0; k < 20; ++k) EXPECT_EQ(AdFromBytes(records[2 + k]).ad_number, 5001 + k);
      EXPECT_EQ(FileLength("FLEAMART.INX"), 22 * kAdIndexRecordSize);
    }
    for (const Operation& op : kOperations) {  // each of our operations beside it
      SCOPED_TRACE(op.name);
      RunBesideTheDoor(row, op);
    }
  }
}

}  // namespace
}  // namespace fm
