// Broken files for every reader, given to the built programs run headless:
// each gets the behaviour its program defines or a clear message, never a
// crash, and nothing that was good is lost.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/testing/temp_dir.h"
#include "faults/boards.h"
#include "faults/checks.h"
#include "faults/fault_board.h"
#include "faults/run_program.h"
#include "upgrade/old_ad.h"

namespace fm {
namespace {

// Builds a configuration text of count lines, each ended by CR LF: line1 comes first, "LINE15"
// stands on the 15th line and "line k" everywhere else. A count of 0 gives an empty text. With the
// default first line, the 15th line is the FMSWAP export name.
std::string Lines(int count, const std::string& line1 = "C:\\BBS\\DOOR.SYS") {
  std::string text;
  for (int k = 1; k <= count; ++k)
    text += (k == 1    ? line1
             : k == 15 ? std::string("LINE15")
                       : "line " + std::to_string(k)) +
            "\r\n";
  return text;
}

// ---- Configuration files ----

TEST(BadInputTest, ConfigurationFilesOfEveryLength) {
  // 0 lines is an empty file and 1 line is far too short. 19, 21 and 23 all reach the 15th line
  // with fewer or more lines than the 20 the editor writes.
  for (int lines : {0, 1, 19, 21, 23}) {
    SCOPED_TRACE(std::to_string(lines) + " lines");
    TempDir dir;
    WriteCategories();
    WriteFileBytes("FLEAMART.CFG", Lines(lines));
    WriteRecords("FLEAMART.DAT", AdFileRecords({NumberedAd(1)}));
    // The bytes of the ad file are kept to show that a stopped run changed nothing.
    const std::string ads = ReadFileBytes("FLEAMART.DAT");

    // FMADMIN: an empty file is a wrong command line, shown nowhere but
    // in the report; any line lets it start.
    Outcome admin = RunProgram("fmadmin", "FLEAMART.CFG", "9\n");
    // Status 2 marks a wrong command line and 0 a normal end; "9" is the only answer given.
    EXPECT_EQ(admin.status, lines > 0 ? 0 : 2) << admin.report;
    EXPECT_EQ(Has(admin.screen, "Swapmarket Ads Maintenance Module"), lines > 0);

    // FMSWAP needs the export file name: the 15th line of a file without
    // the GT lines.
    Outcome swap = RunProgram("fmswap", "EXPORT FLEAMART.CFG", "");
    // There are three outcomes. No lines is a wrong command line with no log. Fewer than 15 lines
    // is a logged stop that leaves the ads untouched. 15 lines or more gives an export named from
    // "LINE15".
    if (lines == 0) {
      EXPECT_EQ(swap.status, 2);
      EXPECT_TRUE(Has(swap.report, "configuration file FLEAMART.CFG is empty")) << swap.report;
      EXPECT_FALSE(FileExists("FMSWAP.LOG"));
    } else if (lines < 15) {
      EXPECT_EQ(swap.status, 1);
      EXPECT_TRUE(Has(swap.report, "Ends Before its FMSWAP EXPORT File Name")) << swap.report;
      EXPECT_TRUE(Has(ReadFileBytes("FMSWAP.LOG"), "FMSWAP Run Stopped: Configuration File"));
      EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), ads);
    } else {
      EXPECT_EQ(swap.status, 0) << swap.report;
      // The base is "LINE15", which already fits in six characters, and one ad exchange file is
      // written.
      EXPECT_EQ(FindFiles("LINE15*.AXP").size(), 1u);
    }

    // The editor loads it and saves it whole.
    Outcome editor = RunProgram("fmadmin", "FLEAMART.CFG", "4\nFLEAMART.CFG\nS\nN\n9\n");
    // An empty file ends FMADMIN at once, so there is nothing to check for it.
    if (lines == 0) continue;  // FMADMIN ends at once, see above
    EXPECT_EQ(editor.status, 0) << editor.report;
    EXPECT_TRUE(Has(editor.screen, "Create Another Configuration File? <Y/n>")) << editor.screen;
    // Whatever length it read, the editor writes a file of 20 lines.
    EXPECT_EQ(SplitLines(ReadFileBytes("FLEAMART.CFG")).size(), 20u);
  }
}

TEST(BadInputTest, GtFileBeyond22LinesKeepsItsLastLine) {
  TempDir dir;
  WriteCategories();
  WriteDefaultConfig();
  // Twenty-three lines beginning with a GT path, one more than the 22 lines of a GT file.
  const std::string door = Lines(23, "C:\\GT\\GTUSER.BBS");
  WriteFileBytes("DOOR.CFG", door);
  Outcome editor = RunProgram("fmadmin", "FLEAMART.CFG", "4\nDOOR.CFG\nS\nN\n9\n");
  EXPECT_EQ(editor.status, 0) << editor.report;
  // Saving writes the same bytes back, the 23rd line included.
  EXPECT_EQ(ReadFileBytes("DOOR.CFG"), door);
}

// ---- Category files ----

TEST(BadInputTest, CategoryFiles) {
  std::string many;
  // All 305 category lines share one form, and FMADMIN must accept all of them.
  for (int n = 1; n <= 305; ++n)
    many += std::to_string(n) + ",\"Cat\",30,\"A\",1.5,\"X\",\"N\"\r\n";
  // The two broken files stop FMADMIN with a report naming FLEAMART.CAT and entry 1; the long file
  // lets it run.
  struct Case {
    const char* name;
    std::string text;
    bool admin_starts;
    const char* message;  // FMADMIN's report when it does not
  } cases[] = {
      {"word for a number", "1,\"For Sale\",thirty,\"A\",1.5,\"X\",\"N\"\r\n", false,
       "FLEAMART.CAT"},
      {"unterminated quote", "1,\"For Sale,30,\"A\",1.5,\"X\",\"N\"\r\n", false, "FLEAMART.CAT"},
      {"305 entries", many, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteDefaultConfig();
    WriteFileBytes("FLEAMART.CAT", c.text);
    WriteRecords("FLEAMART.DAT", AdFileRecords({NumberedAd(1)}));
    const std::string ads = ReadFileBytes("FLEAMART.DAT");
    // /EVENT runs FMADMIN with no answers on the terminal.
    Outcome admin = RunProgram("fmadmin", "FLEAMART.CFG /EVENT", "");
    if (c.admin_starts) {
      EXPECT_EQ(admin.status, 0) << admin.report;
    } else {
      EXPECT_EQ(admin.status, 1);
      EXPECT_TRUE(Has(admin.report, c.message)) << admin.report;
      EXPECT_TRUE(Has(admin.report, "entry 1")) << admin.report;
      EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), ads);
      // A missing index shows that no data file was touched before the refusal.
      EXPECT_FALSE(FileExists("FLEAMART.INX"));  // no data file was touched
    }
    // FMUPGRD reads the items as texts.
    WriteFileBytes("FLEAMART.DAT", OldAdsFile(1, 3));
    Outcome upgrade = RunProgram("fmupgrd", "", "C\n");
    // RunProgram gives -1 for a crash. Any other failure must name the category file and leave the
    // old ads unchanged.
    EXPECT_NE(upgrade.status, -1) << "crashed";
    if (upgrade.status != 0) {
      EXPECT_TRUE(Has(upgrade.report, "FLEAMART.CAT")) << upgrade.report;
      EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), OldAdsFile(1, 3));
    }
  }
}

// ---- Data files with incomplete tails ----

TEST(BadInputTest, DataFilesWithIncompleteTails) {
  // A 100-byte tail after whole records, used for files of every kind.
  const std::string tail(100, 't');
  auto write_board = [&] {
    WriteDefaultConfig();
    WriteCategories();
    WriteFileBytes("FLEAMART.DAT", AdBytes(NumberedAd(1)) + AdBytes(NumberedAd(2)) + tail);
    WriteFileBytes("FMMSG.DAT", MessageBytes(NumberedMessage(1)) + tail);
  };
  {
    SCOPED_TRACE("purge");
    TempDir dir;
    write_board();
    EXPECT_EQ(RunProgram("fmadmin", "FLEAMART.CFG /EVENT", "").status, 0);
    // The purge drops the tail: two whole ads remain, the file length is a multiple of the record
    // size, and the index gets two entries.
    EXPECT_EQ(Records("FLEAMART.DAT", kAdRecordSize).size(), 2u);
    EXPECT_EQ(FileLength("FLEAMART.DAT") % kAdRecordSize, 0);
    EXPECT_EQ(Records("FMMSG.DAT", kMessageRecordSize).size(), 1u);
    EXPECT_EQ(FileLength("FLEAMART.INX"), 2 * kAdIndexRecordSize);
  }
  {
    SCOPED_TRACE("re-index, export-flag resets, duplicate check, review");
    TempDir dir;
    write_board();
    AdRecord waiting = NumberedAd(2);
    waiting.visible = 'N';
    WriteFileBytes("FLEAMART.DAT", AdBytes(NumberedAd(1)) + AdBytes(waiting) + tail);
    // The answers walk through the menu items named in the trace and then quit, with one ad
    // hidden; each item must leave both tails in place.
    Outcome run = RunProgram("fmadmin", "FLEAMART.CFG", "8\n5\n6\n7\n3\nQ\n9\n");
    EXPECT_EQ(run.status, 0) << run.report;
    // The hidden ad 2 is still found and shown.
    EXPECT_TRUE(Has(run.screen, "Item        : Item 2")) << run.screen;
    EXPECT_EQ(FileLength("FLEAMART.INX"), 2 * kAdIndexRecordSize);
    // Each index counts whole records only: two ads and one message.
    EXPECT_EQ(FileLength("FMMSG.INX"), kMessageIndexRecordSize);
    EXPECT_TRUE(ReadFileBytes("FLEAMART.DAT").ends_with(tail));
    EXPECT_TRUE(ReadFileBytes("FMMSG.DAT").ends_with(tail));
    EXPECT_EQ(Records("FLEAMART.DAT", kAdRecordSize).size(), 2u);
  }
  {
    SCOPED_TRACE("export");
    TempDir dir;
    write_board();
    // The export sends both ads and the single message, and leaves the tail on the data file.
    EXPECT_EQ(RunProgram("fmswap", "EXPORT FLEAMART.CFG", "").status, 0);
    EXPECT_EQ(ExchangeRecords("*.AXP", kAdRecordSize).size(), 2u);
    EXPECT_EQ(ExchangeRecords("*.MXP", kMessageRecordSize).size(), 1u);
    EXPECT_TRUE(ReadFileBytes("FLEAMART.DAT").ends_with(tail));
  }
  {
    SCOPED_TRACE("import");
    TempDir dir;
    write_board();
    AdRecord incoming = NumberedAd(3);
    incoming.export_flag = 'Y';
    WriteRecords("IN.AXP", AdFileRecords({incoming}));
    WriteRecords("IN.MXP", MessageFileRecords({NumberedMessage(3)}));
    // The incoming ad carries 'Y' as another board's export would; the message is taken as it
    // stands.
    EXPECT_EQ(RunProgram("fmswap", "IMPORT FLEAMART.CFG", "").status, 0);
    // The new record takes the place of the broken tail.
    EXPECT_EQ(FileLength("FLEAMART.DAT"), 3 * kAdRecordSize);
    EXPECT_EQ(Records("FLEAMART.DAT", kAdRecordSize)[2], AdBytes(incoming));
    EXPECT_EQ(FileLength("FMMSG.DAT"), 2 * kMessageRecordSize);
  }
  {
    SCOPED_TRACE("conversion");
    TempDir dir;
    WriteCategories();
    // Four old ads followed by 10 stray bytes convert to exactly four new records.
    WriteFileBytes("FLEAMART.DAT", OldAdsFile(1, 4) + std::string(10, 'x'));
    EXPECT_EQ(RunProgram("fmupgrd", "", "C\n").status, 0);
    EXPECT_EQ(FileLength("FLEAMART.DAT"), 4 * kAdRecordSize);
  }
}

// ---- Exchange files ----

TEST(BadInputTest, BrokenExchangeFiles) {
  // The good ad is marked 'Y' as an incoming export; the marks V20 and V31 are refused by the
  // import.
  AdRecord good = NumberedAd(1);
  good.export_flag = 'Y';
  AdRecord wrong = NumberedAd(2);
  SetText(wrong.version, "V20");
  MessageRecord good_message = NumberedMessage(1);
  MessageRecord wrong_message = NumberedMessage(2);
  SetText(wrong_message.version, "V31");
  // A wrong version mark stops reading the file and logs it as invalid, but the records before the
  // mark are kept. An incomplete tail drops only the tail and writes no such log line.
  struct Case {
    const char* name;
    std::string ads, messages;
    size_t ads_taken, messages_taken;
    bool refused;
  } cases[] = {
      {"0 bytes", "", "", 0, 0, true},
      {"wrong version mark in record 2", AdBytes(good) + AdBytes(wrong) + AdBytes(NumberedAd(3)),
       MessageBytes(good_message) + MessageBytes(wrong_message), 1, 1, true},
      {"wrong version mark in record 1", AdBytes(wrong), MessageBytes(wrong_message), 0, 0, true},
      {"incomplete tail", AdBytes(good) + std::string(2000, 'z'),
       MessageBytes(good_message) + std::string(1000, 'z'), 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteDefaultConfig();
    WriteCategories();
    WriteFileBytes("NORTH.AXP", c.ads);
    WriteFileBytes("NORTH.MXP", c.messages);
    Outcome run = RunProgram("fmswap", "IMPORT FLEAMART.CFG", "");
    EXPECT_EQ(run.status, 0) << run.report;
    // The data files hold only the records taken, and the ad index holds one entry for each.
    EXPECT_EQ(Records("FLEAMART.DAT", kAdRecordSize).size(), c.ads_taken);
    EXPECT_EQ(Records("FMMSG.DAT", kMessageRecordSize).size(), c.messages_taken);
    EXPECT_EQ(FileLength("FLEAMART.INX"), static_cast<int64_t>(c.ads_taken) * kAdIndexRecordSize);
    const std::string log = ReadFileBytes("FMSWAP.LOG");
    EXPECT_EQ(Has(log, ">  Invalid Import File Encountered: NORTH.AXP ... File Bypassed!"),
              c.refused)
        << log;
    EXPECT_EQ(Has(log, ">  Invalid Import File Encountered: NORTH.MXP ... File Bypassed!"),
              c.refused)
        << log;
    // Every exchange file is gone afterward, whether it was refused or not.
    EXPECT_TRUE(FindFiles("*.?XP").empty());
  }

  // Old exchange files: an empty one gives no new file; a tail is left
  // out.
  TempDir dir;
  WriteFileBytes("EMPTY.EXP", "");
  WriteFileBytes("TAIL.EXP", OldAdsFile(1, 2) + "xyz");
  Outcome run = RunProgram("fmupgrd", "/EXPOFF", "");
  EXPECT_EQ(run.status, 0) << run.report;
  EXPECT_FALSE(FileExists("EMPTY.AXP"));
  EXPECT_EQ(FileLength("TAIL.AXP"), 2 * kAdRecordSize);
  // Both old files are deleted, the empty one included.
  EXPECT_TRUE(FindFiles("*.EXP").empty());
}

// Exchange files that cannot be taken, all in one run as the user a cron
// job may run as: each is named in the log and left for the sysop (an
// empty one is refused and deleted, as ever), and the good files on both
// sides, the message import and the export all go on.
TEST(BadInputTest, ExchangeFilesThatCannotBeTakenArePassedOver) {
  // Root reads every file: the run must be another user's.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run FMSWAP as another user";
  // All files and the run belong to this user id, so permission checks apply to the run.
  constexpr uid_t kRunAs = 65534;
  // Each file gets two records, numbered first and first + 1; the ads carry 'Y' as another board's
  // export would.
  auto make_records = [](const std::string& extension, double first) {
    if (extension == ".AXP") {
      std::vector<AdRecord> ads = {NumberedAd(first), NumberedAd(first + 1)};
      for (AdRecord& ad : ads) ad.export_flag = 'Y';
      return AdFileRecords(ads);
    }
    return MessageFileRecords({NumberedMessage(first), NumberedMessage(first + 1)});
  };
  // The record size for the HUGE truncation follows from the file's extension.
  auto record_size = [](const std::string& name) {
    return name.ends_with(".AXP") ? kAdRecordSize : kMessageRecordSize;
  };
  // Each case spoils both of its files in the same way. It also gives the log text on either side
  // of the file name, whether the records arrive, and whether the files survive.
  struct Case {
    const char* what;
    const char* base;  // of NAME.AXP and NAME.MXP, each holding two records
    double first;      // number of the first record
    std::function<void(const std::string& name)> spoil;
    const char* before_name;  // the log line naming the file
    const char* after_name;
    bool taken;  // its records imported
    bool left;   // still in place after the run
  } cases[] = {
      {"good, first", "A1", 1000, [](const std::string&) {}, " IMPORT File: ", "   ", true, false},
      {"read-only", "RDONLY", 3000, [](const std::string& name) { ::chmod(name.c_str(), 0444); },
       " IMPORT File: ", "   ", true, false},
      {"unreadable", "NOREAD", 5000, [](const std::string& name) { ::chmod(name.c_str(), 0); },
       ">  Import File Cannot be Read: ", " (Permission denied) ... File Left in Place!", false,
       true},
      {"more than 32,767 records", "HUGE", 6000,
       [&](const std::string& name) {
         // Truncating to kMaxRecords + 1 records makes the file one record too long, 32768 as the
         // log shows; the bytes beyond the two written records read as zeros.
         ASSERT_EQ(::truncate(name.c_str(), off_t{kMaxRecords + 1} * record_size(name)), 0);
       },
       ">  Import File Cannot be Read: ",
       " (the file holds 32768 records, more than 32,767) ... File Left in Place!", false, true},
      {"FIFO", "PIPE", 7000,
       [](const std::string& name) {
         // The records are replaced by a FIFO, which the log must call not a regular file.
         DeleteFile(name);
         ASSERT_EQ(::mkfifo(name.c_str(), 0666), 0);
       },
       ">  Import File Cannot be Read: ", " (not a regular file) ... File Left in Place!", false,
       true},
      {"empty", "EMPTY", 8000, [](const std::string& name) { WriteFileBytes(name, ""); },
       ">  Invalid Import File Encountered: ", " ... File Bypassed!", false, false},
      // Root's file in a directory where only a file's owner may delete it.
      {"cannot be deleted", "STICKY", 4000,
       [](const std::string& name) { ASSERT_EQ(::chown(name.c_str(), 0, 0), 0); },
       ">  Import File Cannot be Deleted: ", " (Operation not permitted) ... File Left in Place!",
       true, true},
      {"good, last", "Z9", 2000, [](const std::string&) {}, " IMPORT File: ", "   ", true, false},
  };

  TempDir dir;
  // WriteExportBoard gives the board ads and messages of its own for the export that follows the
  // import.
  WriteExportBoard();
  // The counts stored before the run are the base for the index check at the end.
  const size_t stored_ads = Records("FLEAMART.DAT", kAdRecordSize).size();
  const size_t stored_messages = Records("FMMSG.DAT", kMessageRecordSize).size();
  // Everything already in the directory is handed to the run user first.
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    ASSERT_EQ(::chown(entry.path().c_str(), kRunAs, kRunAs), 0);
  }
  std::map<std::string, std::string> bytes_before;
  for (const Case& c : cases) {
    for (const std::string extension : {".AXP", ".MXP"}) {
      const std::string name = c.base + extension;
      WriteRecords(name, make_records(extension, c.first));
      // Each exchange file belongs to the run user before it is spoiled; only the STICKY files are
      // then given back to root.
      ASSERT_EQ(::chown(name.c_str(), kRunAs, kRunAs), 0);
      c.spoil(name);
      // Bytes are kept for every file that still exists, to show that a file left in place is
      // unchanged.
      if (FileExists(name)) bytes_before[name] = ReadFileBytes(name);
    }
  }
  // Mode 01777 lets the run user create files and delete its own, while the sticky bit stops it
  // from deleting root's STICKY files. The directory goes back to 0700 right after the run.
  ASSERT_EQ(::chmod(".", 01777), 0);
  // The fourth argument makes FMSWAP run as the other user. IMPEXP is used so that the export
  // follows the import.
  const Outcome run = RunProgram("fmswap", "IMPEXP FLEAMART.CFG", "", true);
  ASSERT_EQ(::chmod(".", 0700), 0);
  EXPECT_EQ(run.status, 0) << run.report;

  const std::string log = ReadFileBytes("FMSWAP.LOG");
  // Multisets are used so that a record taken twice is counted twice.
  std::multiset<double> ads_in, messages_in;
  for (const auto& record : Records("FLEAMART.DAT", kAdRecordSize)) {
    ads_in.insert(AdFromBytes(record).ad_number);
  }
  for (const auto& record : Records("FMMSG.DAT", kMessageRecordSize)) {
    messages_in.insert(MessageFromBytes(record).number);
  }
  size_t taken = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string extension : {".AXP", ".MXP"}) {
      const std::string name = c.base + extension;
      // The log must name each file between its case's two texts.
      EXPECT_TRUE(Has(log, c.before_name + name + c.after_name)) << name << "\n" << log;
      const std::multiset<double>& in = extension == ".AXP" ? ads_in : messages_in;
      EXPECT_EQ(in.count(c.first), c.taken ? 1u : 0u) << name;
      EXPECT_EQ(in.count(c.first + 1), c.taken ? 1u : 0u) << name;
      // EntryExists sees the FIFO as well.
      EXPECT_EQ(EntryExists(name), c.left) << name;
      if (c.left && bytes_before.count(name)) {
        EXPECT_TRUE(ReadFileBytes(name) == bytes_before[name]) << name;
      }
    }
    // Each taken case adds two records, which the index check below counts.
    if (c.taken) taken += 2;
  }
  EXPECT_TRUE(Has(log, "PIPE.AXP")) << log;
  struct stat info;
  // lstat shows that PIPE.AXP is still a FIFO and was not replaced.
  EXPECT_TRUE(::lstat("PIPE.AXP", &info) == 0 && S_ISFIFO(info.st_mode));

  // Every record taken has its index entry.
  EXPECT_EQ(ads_in.size(), stored_ads + taken);
  EXPECT_EQ(messages_in.size(), stored_messages + taken);
  // Each index must point at exactly the records appended: with s records stored and t taken,
  // those are s + 1 to s + t.
  for (const auto& [index, size, stored] :
       {std::tuple{"FLEAMART.INX", kAdIndexRecordSize, stored_ads},
        std::tuple{"FMMSG.INX", kMessageIndexRecordSize, stored_messages}}) {
    std::set<int> appended;
    for (size_t r = stored + 1; r <= stored + taken; ++r) appended.insert(static_cast<int>(r));
    EXPECT_EQ(RecordsPointedAt(Records(index, size)), appended) << index;
  }
  // The export ran after the import.
  EXPECT_TRUE(Has(log, " EXPORT Ads Read:")) << log;
  EXPECT_TRUE(Has(log, " EXPORT Messages Read:")) << log;
  // The export's own files exist beside the files left in place.
  EXPECT_FALSE(FindFiles("FLEAMA*.AXP").empty());
  EXPECT_FALSE(FindFiles("FLEAMA*.MXP").empty());
}

// The old exchange files the conversion cannot read are named on the
// screen and left; the others are converted and deleted.
TEST(BadInputTest, OldExchangeFilesThatCannotBeReadArePassedOver) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run FMUPGRD as another user";
  TempDir dir;
  WriteFileBytes("A.EXP", OldAdsFile(1, 3));
  // NOREAD.EXP holds ads 4 and 5, and it loses every permission after the chown.
  WriteFileBytes("NOREAD.EXP", OldAdsFile(4, 5));
  WriteFileBytes("HUGE.EXP", "");
  // Truncation gives HUGE.EXP 32768 old records, one over the limit.
  ASSERT_EQ(::truncate("HUGE.EXP", off_t{kMaxRecords + 1} * kOldAdRecordSize), 0);
  ASSERT_EQ(::mkfifo("PIPE.EXP", 0666), 0);
  WriteFileBytes("Z.EXP", OldAdsFile(6, 8));
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    ASSERT_EQ(::chown(entry.path().c_str(), 65534, 65534), 0);
  }
  ASSERT_EQ(::chmod("NOREAD.EXP", 0), 0);
  // Root can still read NOREAD.EXP, so its bytes are kept to check later that it stayed unchanged.
  const std::string unreadable = ReadFileBytes("NOREAD.EXP");
  // Mode 0777 lets the run user create the new files and delete the converted ones; the directory
  // goes back to 0700 after the run.
  ASSERT_EQ(::chmod(".", 0777), 0);
  const Outcome run = RunProgram("fmupgrd", "/EXPOFF", "", true);
  ASSERT_EQ(::chmod(".", 0700), 0);
  EXPECT_EQ(run.status, 0) << run.report;

  for (const char* shown : {"Cannot be Read: NOREAD.EXP (Permission denied)",
                            "Cannot be Read: HUGE.EXP (the file holds 32768 records",
                            "Cannot be Read: PIPE.EXP (not a regular file)"}) {
    EXPECT_TRUE(Has(run.screen, shown)) << shown << "\n" << run.screen;
  }
  // Only the three files that could not be read remain.
  EXPECT_EQ(FindEntries("*.EXP"), (std::vector<std::string>{"HUGE.EXP", "NOREAD.EXP", "PIPE.EXP"}));
  EXPECT_EQ(ReadFileBytes("NOREAD.EXP"), unreadable);
  // Ads 1-3 and 6-8, every sixth deleted.
  EXPECT_EQ(FileLength("A.AXP"), 3 * kAdRecordSize);
  EXPECT_EQ(FileLength("Z.AXP"), 2 * kAdRecordSize);
  EXPECT_EQ(FindFiles("*.AXP"), (std::vector<std::string>{"A.AXP", "Z.AXP"}));
}

// ---- Packets and reply files ----

std::string PacketAd(const std::string& item, const std::string& end = "\r\n", int lines = 40) {
  std::string text;
  for (int n = 1; n <= lines; ++n) {
    std::string line;
    if (n <= 8) line = "door label " + std::to_string(n) + ":";
    if (n == 6) line = "Item        : " + item;
    if (n >= 10 && n <= 39) line = std::string(75, ' ');
    if (n == 10) line = "A ten-speed in fine order" + std::string(50, ' ');
    text += line + end;
  }
  return text;
}

TEST(BadInputTest, Packets) {
  // A short second block still shows the first ad and then reports a bad packet. For the NUL and
  // escape case, only "Bi", the text before the NUL, is required on screen.
  struct Case {
    const char* name;
    std::string packet;
    const char* shows;  // on the first screen of the first ad
    const char* ends_with;
  } cases[] = {
      {"CR LF", PacketAd("Bicycle"), "Item        : Bicycle",
       "All Swapmarket Ads Have Been Processed"},
      {"LF", PacketAd("Bicycle", "\n"), "Item        : Bicycle",
       "All Swapmarket Ads Have Been Processed"},
      {"short block", PacketAd("Bicycle") + PacketAd("Kettle", "\r\n", 39), "Item        : Bicycle",
       "Bad Packet of Ads"},
      {"NUL and escape bytes", PacketAd(std::string("Bi\0cy\x1b[2Jcle\x1b]0;x\x07", 18)),
       "Item        : Bi", "All Swapmarket Ads Have Been Processed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteFileBytes("ADS0421", c.packet);
    Outcome run = RunProgram("fmviewer", "", "N\nN\nN\n");
    EXPECT_EQ(run.status, 0) << run.report;
    EXPECT_TRUE(Has(run.screen, c.shows)) << run.screen;
    EXPECT_TRUE(Has(run.screen, c.ends_with)) << run.screen;
    // Nothing from the packet acts on the caller's terminal.
    EXPECT_EQ(run.screen.find('\x1b'), std::string::npos);
    EXPECT_EQ(run.screen.find('\0'), std::string::npos);
    EXPECT_EQ(run.screen.find('\x07'), std::string::npos);
    // The viewer leaves the packet exactly as it found it.
    EXPECT_EQ(ReadFileBytes("ADS0421"), c.packet);
  }
}

TEST(BadInputTest, ReadOnlyReplyFile) {
  TempDir dir;
  WriteFileBytes("ADS0421", PacketAd("Bicycle"));
  // An earlier reply already in the file must survive the refused save.
  const std::string earlier = "MSG+++++\r\nSOMEONE\r\nSOMETHING\r\n";
  WriteFileBytes("FM2CC.REP", earlier);
  ::chmod("FM2CC.REP", 0444);
  // Root writes any file; the caller is an ordinary user.
  const bool as_nobody = ::geteuid() == 0;
  // As root, the directory is opened to all so that the other user can run there.
  if (as_nobody) ::chmod(dir.path().c_str(), 0777);
  // Keep the reply file, reply, save (refused), abort, quit; one answer a line.
  Outcome run = RunProgram("fmviewer", "", "\nR\nThanks, I will call.\n\n\nS\nA\n", as_nobody);
  EXPECT_EQ(run.status, 0) << run.report;
  // The refusal appears on screen together with the system's reason.
  EXPECT_TRUE(Has(run.screen, "Reply not saved: ")) << run.screen;
  EXPECT_TRUE(Has(run.screen, "Permission denied")) << run.screen;
  EXPECT_EQ(ReadFileBytes("FM2CC.REP"), earlier);
  ::chmod(dir.path().c_str(), 0700);
}

}  // namespace
}  // namespace fm
