// The built programs with one write, sync or rename failing (EIO or
// ENOSPC), through a preloaded fault layer, at each such operation of the
// run in turn. The program stops with a report that names the failure,
// renames nothing after it, and leaves every file as it was or complete;
// the next run finishes the job. The same operations are also stopped
// dead there, a write after half its bytes, which leaves torn records
// behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/files/files.h"
#include "common/files/pending_pair.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/testing/built_programs.h"
#include "common/testing/temp_dir.h"
#include "faults/boards.h"
#include "faults/checks.h"
#include "faults/fault_board.h"

namespace fm {
namespace {

// One injected failure. With `op` set, RunProgram passes `op`, `at` and `error` to the fault layer
// as environment variables; FailEachOperation numbers `at` from 1 up to the count of that
// operation in a clean run.
struct Fault {
  const char* op = nullptr;  // write, sync, rename; none when null
  int at = 0;
  const char* error = "EIO";  // or ENOSPC, or KILL
  bool Kills() const { return std::strcmp(error, "KILL") == 0; }
  // Gives the message text a report must hold. EIO maps to its own text and every other value to
  // the ENOSPC text, so a KILL fault would get the ENOSPC text; every caller here asks only when
  // Kills() is false.
  std::string Text() const {
    return std::strcmp(error, "EIO") == 0 ? "Input/output error" : "No space left on device";
  }
};

// What one run left: the status as mapped in RunProgram, standard output and error, and four
// counts the fault layer writes to COUNT.TXT in this order. Counts that cannot be read from
// COUNT.TXT stay 0.
struct Outcome {
  int status = -1;
  std::string screen, report;
  int writes = 0, syncs = 0, renames = 0, renames_after_failure = 0;
};

// Runs a program of build/bin in the current directory, headless, with
// `input` as its keyboard.
Outcome RunProgram(const std::string& program, const std::string& tail, const std::string& input,
                   const Fault& fault = {}) {
  // The keyboard goes through a file in the current directory; this file and the other three
  // helper files are deleted before returning, so the checks that follow see only what the program
  // itself left.
  WriteFileBytes("STDIN.TXT", input);
  // FM_FAULT_SHIM is a string literal joined at compile time. The count file is named on every
  // run, so a clean run with no fault still reports how many writes, syncs and renames it made.
  std::string command = "env LD_PRELOAD=" FM_FAULT_SHIM " FM_FAULT_COUNT=COUNT.TXT";
  if (fault.op) {
    command += std::string(" FM_FAULT_OP=") + fault.op +
               " FM_FAULT_AT=" + std::to_string(fault.at) + " FM_FAULT_ERRNO=" + fault.error;
  }
  command +=
      " " + BuiltProgramDir() + "/" + program + " " + tail + " <STDIN.TXT >STDOUT.TXT 2>STDERR.TXT";
  const int status = std::system(command.c_str());
  Outcome outcome;
  // The shell reports a program killed by a signal as 128 + the signal.
  outcome.status = WIFEXITED(status) && WEXITSTATUS(status) < 128 ? WEXITSTATUS(status) : -1;
  outcome.screen = ReadFileBytes("STDOUT.TXT");
  outcome.report = ReadFileBytes("STDERR.TXT");
  std::ifstream counts("COUNT.TXT");
  counts >> outcome.writes >> outcome.syncs >> outcome.renames >> outcome.renames_after_failure;
  for (const char* name : {"STDIN.TXT", "STDOUT.TXT", "STDERR.TXT", "COUNT.TXT"}) DeleteFile(name);
  return outcome;
}

// True when any entry of the current directory has a name starting with .fmtmp. FailEachOperation
// checks this only after error faults, not after killed runs.
bool HasTemporaryLeftovers() {
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().filename().string().starts_with(".fmtmp")) return true;
  return false;
}

// `setup` writes the starting files before every run, the clean counting run included.
struct Operation {
  std::string name, program, tail, input;
  std::function<void()> setup;
  // Checks the files after `fault` stopped the run, then runs again.
  std::function<void(const Fault&, const Outcome&)> check;
};

// Each write, sync and rename of a clean run fails in turn. Returns the
// number of cases tried.
int FailEachOperation(const Operation& operation) {
  // A clean run first, in its own TempDir, counts the operations to break. Each later case gets a
  // fresh TempDir and setup again, so no case sees files of another.
  Outcome clean;
  {
    TempDir dir;
    operation.setup();
    clean = RunProgram(operation.program, operation.tail, operation.input);
  }
  // Renames may be 0, which just gives no rename cases.
  EXPECT_GT(clean.writes, 0);
  EXPECT_GT(clean.syncs, 0);
  int cases = 0;
  for (const auto& [op, count] : {std::pair{"write", clean.writes}, std::pair{"sync", clean.syncs},
                                  std::pair{"rename", clean.renames}}) {
    for (int at = 1; at <= count; ++at) {
      // Each position is tried twice: once failing with an errno, once killed. The errno
      // alternates by position, so write 1 gets EIO, write 2 ENOSPC, write 3 EIO. A clean run of 5
      // writes, 3 syncs and 2 renames gives 2 × 10 = 20 cases.
      for (const char* error : {at % 2 == 1 ? "EIO" : "ENOSPC", "KILL"}) {
        const Fault fault{op, at, error};
        SCOPED_TRACE(operation.name + ": " + op + " " + std::to_string(at) + " fails with " +
                     fault.error);
        TempDir dir;
        operation.setup();
        const Outcome outcome =
            RunProgram(operation.program, operation.tail, operation.input, fault);
        // Renames after the failure and temporary leftovers are judged only for error faults,
        // never for killed runs.
        if (!fault.Kills()) {
          EXPECT_EQ(outcome.renames_after_failure, 0) << "a file was renamed after the failure";
          EXPECT_FALSE(HasTemporaryLeftovers());
        }
        operation.check(fault, outcome);
        ++cases;
      }
    }
  }
  std::cout << operation.name << ": " << cases << " cases, each of " << clean.writes << " writes, "
            << clean.syncs << " syncs and " << clean.renames
            << " renames failing (EIO or ENOSPC) and killed\n";
  return cases;
}

// An error stop: exit status 1 and the failure in words on standard error.
// (A killed run reports nothing.)
void ExpectStopReported(const Fault& fault, const Outcome& outcome) {
  // A killed run shows up as -1 because RunProgram maps a signal death, or a shell status of 128
  // and above, to -1.
  if (fault.Kills()) {
    EXPECT_EQ(outcome.status, -1);
    return;
  }
  // An error stop must exit with 1, carry the errno text from Fault::Text on standard error and
  // show Stopped: on the screen.
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.report.find(fault.Text()), std::string::npos) << outcome.report;
  EXPECT_NE(outcome.screen.find("Stopped: "), std::string::npos);
}

// A clean purge in its own directory gives the board before and after. Each broken run is held to
// ExpectEachFileBeforeOrAfter against those two, and a second run must then reach the clean board.
TEST(IoErrorTest, Purge) {
  auto setup = [] {
    WritePurgeBoard();
    WriteDefaultConfig();
    WriteCategories();
  };
  Board before, after;
  {
    TempDir dir;
    setup();
    before = ReadBoard();
    ASSERT_EQ(RunProgram("fmadmin", "FLEAMART.CFG /EVENT", "").status, 0);
    after = ReadBoard();
  }
  FailEachOperation({"purge", "fmadmin", "FLEAMART.CFG /EVENT", "", setup,
                     [&](const Fault& fault, const Outcome& outcome) {
                       ExpectStopReported(fault, outcome);
                       Board now = ReadBoard();
                       ExpectEachFileBeforeOrAfter(now, before, after);
                       EXPECT_EQ(RunProgram("fmadmin", "FLEAMART.CFG /EVENT", "").status, 0);
                       ExpectSameBoard(ReadBoard(), after);
                     }});
}

TEST(IoErrorTest, Export) {
  // An ASSERT inside this lambda only returns from the lambda, so the HasFatalFailure test right
  // after is what ends the test when the clean export failed.
  const ExportRecords whole = RecordWholeExport(
      [] { ASSERT_EQ(RunProgram("fmswap", "EXPORT FLEAMART.CFG", "").status, 0); });
  if (::testing::Test::HasFatalFailure()) return;
  FailEachOperation(
      {"export", "fmswap", "EXPORT FLEAMART.CFG", "", WriteExportBoard,
       [&](const Fault& fault, const Outcome& outcome) {
         ExpectStopReported(fault, outcome);
         const std::string log = FileOrMissing("FMSWAP.LOG");
         // The stop line must be in FMSWAP.LOG exactly when the run was not killed.
         EXPECT_EQ(log.find("FMSWAP Run Stopped: ") != std::string::npos, !fault.Kills()) << log;
         ExpectStoppedExportSound(whole);
         // A failed export removes its copy; the next export removes one a
         // killed run left.
         if (!fault.Kills()) {
           EXPECT_TRUE(FindFiles("*.?X$").empty());
         }
         // Whatever the broken run left, the next export must succeed, leave no copy and complete
         // the export.
         EXPECT_EQ(RunProgram("fmswap", "EXPORT FLEAMART.CFG", "").status, 0);
         EXPECT_TRUE(FindFiles("*.?X$").empty());
         ExpectExportCompleted(whole);
       }});
}

// Whether each record after the first `stored` of a data file of `count`
// records has an entry of `index` pointing at it.
bool AppendedRecordsIndexed(const std::vector<std::string>& index, size_t stored, size_t count) {
  // Record numbers count from 1, so the appended ones are stored+1 to count. Example: stored 3 and
  // count 5 need entries pointing at records 4 and 5; with count no greater than stored nothing is
  // required and the result is true.
  const std::set<int> pointed_at = RecordsPointedAt(index);
  for (size_t r = stored + 1; r <= count; ++r) {
    if (!pointed_at.contains(static_cast<int>(r))) return false;
  }
  return true;
}

TEST(IoErrorTest, Import) {
  Databases before, after;
  std::vector<std::pair<std::string, std::string>> incoming;
  {
    TempDir dir;
    WriteImportBoardAndConfig();
    before = ReadDatabases();
    for (const std::string& name : FindFiles("*.?XP"))
      incoming.emplace_back(name, ReadFileBytes(name));
    ASSERT_EQ(RunProgram("fmswap", "HUBIMPORT FLEAMART.CFG", "").status, 0);
    after = ReadDatabases();
  }
  ASSERT_EQ(incoming.size(), 4u);
  FailEachOperation(
      {"import", "fmswap", "HUBIMPORT FLEAMART.CFG", "", WriteImportBoardAndConfig,
       [&](const Fault& fault, const Outcome& outcome) {
         ExpectStopReported(fault, outcome);
         Databases now = ReadDatabases();
         EXPECT_TRUE(IsPrefix(now.ads, after.ads, before.ads.size()));
         EXPECT_TRUE(IsPrefix(now.ad_index, after.ad_index, before.ad_index.size()));
         EXPECT_TRUE(IsPrefix(now.messages, after.messages, before.messages.size()));
         EXPECT_TRUE(IsPrefix(now.message_index, after.message_index, 0));
         // A stop still gives what reached the data file its index entries,
         // unless the index itself failed, or the sync of the data file (what
         // it holds is then unknown).
         if (!fault.Kills()) {
           for (const auto& [data, index, stored, records, entries] :
                {std::tuple{"FLEAMART.DAT", "FLEAMART.INX", before.ads.size(), now.ads.size(),
                            &now.ad_index},
                 std::tuple{"FMMSG.DAT", "FMMSG.INX", before.messages.size(), now.messages.size(),
                            &now.message_index}}) {
             // Both skip conditions are plain substring tests on the report: the index file name,
             // such as FLEAMART.INX, or sync followed by the data file name.
             if (outcome.report.find(index) != std::string::npos ||
                 outcome.report.find(std::string("sync ") + data) != std::string::npos) {
               continue;
             }
             EXPECT_TRUE(AppendedRecordsIndexed(*entries, stored, records))
                 << data << " " << outcome.report;
           }
         }
         // An incoming file still present must be byte for byte as it came. One that is gone must
         // already be fully imported: a missing .AXP file needs the ads and ad index of the clean
         // run, any other missing one the messages and message index.
         for (const auto& [name, bytes] : incoming) {
           if (FileExists(name)) {
             EXPECT_EQ(ReadFileBytes(name), bytes);
           } else if (name.ends_with(".AXP")) {
             EXPECT_EQ(now.ads, after.ads) << name << " deleted early";
             EXPECT_EQ(now.ad_index, after.ad_index) << name << " deleted early";
           } else {
             EXPECT_EQ(now.messages, after.messages) << name << " deleted early";
             EXPECT_EQ(now.message_index, after.message_index) << name << " deleted early";
           }
         }
         // The rerun must finish the import to the clean result and remove every incoming file.
         EXPECT_EQ(RunProgram("fmswap", "HUBIMPORT FLEAMART.CFG", "").status, 0);
         ExpectSameDatabases(ReadDatabases(), after);
         EXPECT_TRUE(FindFiles("*.?XP").empty());
       }});
}

// An old-format board: 700 ads from OldAdsFile, plus index and message files of filler bytes.
void WriteOldBoard() {
  WriteCategories();
  WriteFileBytes("FLEAMART.DAT", OldAdsFile(1, 700));
  WriteFileBytes("FLEAMART.INX", std::string(31 * 700, 'i'));
  WriteFileBytes("FMMSG.DAT", "old messages");
}

TEST(IoErrorTest, DatabaseConversion) {
  std::string old_data, old_index, new_data, new_index;
  {
    TempDir dir;
    WriteOldBoard();
    old_data = ReadFileBytes("FLEAMART.DAT");
    old_index = ReadFileBytes("FLEAMART.INX");
    ASSERT_EQ(RunProgram("fmupgrd", "", "C\n").status, 0);
    new_data = ReadFileBytes("FLEAMART.DAT");
    new_index = ReadFileBytes("FLEAMART.INX");
  }
  FailEachOperation({"database conversion", "fmupgrd", "", "C\n", WriteOldBoard,
                     [&](const Fault& fault, const Outcome& outcome) {
                       ExpectStopReported(fault, outcome);
                       const std::string data = FileOrMissing("FLEAMART.DAT");
                       const std::string index = FileOrMissing("FLEAMART.INX");
                       EXPECT_TRUE(data == old_data || data == new_data);
                       EXPECT_TRUE(index == old_index || index == new_index);
                       // A new index beside old data fails; new data beside an old index passes,
                       // and the rerun must then bring the index to new.
                       if (data == old_data) {
                         EXPECT_EQ(index, old_index);
                       }
                       // Only an untouched old data file with no pair marker counts as not yet
                       // converted, and the rerun must then convert it with status 0.
                       if (data == old_data && !FileExists(kPairMarkerFile)) {
                         EXPECT_EQ(RunProgram("fmupgrd", "", "C\n").status, 0);
                       } else {
                         // The next run first puts the pending pair in place; a current
                         // database is never converted twice.
                         EXPECT_EQ(RunProgram("fmupgrd", "", "C\n").status, 1);
                       }
                       // Either way the rerun ends with the new bytes in both files and the pair
                       // marker gone.
                       EXPECT_EQ(FileOrMissing("FLEAMART.DAT"), new_data);
                       EXPECT_EQ(FileOrMissing("FLEAMART.INX"), new_index);
                       EXPECT_FALSE(FileExists(kPairMarkerFile));
                     }});
}

TEST(IoErrorTest, ExchangeFileConversion) {
  std::vector<std::string> east, west;
  std::string east_old, west_old;
  {
    TempDir dir;
    WriteOldExchangeFiles();
    east_old = ReadFileBytes("EAST.EXP");
    west_old = ReadFileBytes("WEST.EXP");
    ASSERT_EQ(RunProgram("fmupgrd", "/EXPOFF", "").status, 0);
    east = Records("EAST.AXP", kAdRecordSize);
    west = Records("WEST.AXP", kAdRecordSize);
  }
  FailEachOperation({"exchange-file conversion", "fmupgrd", "/EXPOFF", "", WriteOldExchangeFiles,
                     [&](const Fault& fault, const Outcome& outcome) {
                       ExpectStopReported(fault, outcome);
                       const bool east_left = FileExists("EAST.EXP"),
                                  west_left = FileExists("WEST.EXP");
                       EXPECT_TRUE(!east_left || ReadFileBytes("EAST.EXP") == east_old);
                       EXPECT_TRUE(!west_left || ReadFileBytes("WEST.EXP") == west_old);
                       std::vector<std::string> east_now = Records("EAST.AXP", kAdRecordSize);
                       std::vector<std::string> west_now = Records("WEST.AXP", kAdRecordSize);
                       // Once either old file is gone, both converted files must hold exactly the
                       // clean records.
                       if (!east_left || !west_left) {
                         EXPECT_EQ(east_now, east);
                         EXPECT_EQ(west_now, west);
                       }
                       EXPECT_TRUE(IsPrefix(east_now, east, 0));
                       EXPECT_TRUE(IsPrefix(west_now, west, 2));
                       EXPECT_EQ(RunProgram("fmupgrd", "/EXPOFF", "").status, 0);
                       EXPECT_TRUE(FindFiles("*.EXP").empty());
                       // After the rerun the records are compared as sets, so their order may
                       // differ from the clean run.
                       EXPECT_EQ(AsSet(Records("EAST.AXP", kAdRecordSize)), AsSet(east));
                       EXPECT_EQ(AsSet(Records("WEST.AXP", kAdRecordSize)), AsSet(west));
                     }});
}

// The editor reports a failed save on its file name step; an empty name
// then leads back to the menu and 9 ends the run.
constexpr char kEditorKeys[] = "4\nDOOR.CFG\n2\nNew BBS Name\nS\n\n9\n";

// A failed save is not a stop: the editor reports it on screen and the run still exits 0 through
// kEditorKeys. The clean run's status is not checked, only that DOOR.CFG changed.
TEST(IoErrorTest, ConfigurationSave) {
  std::string before, after;
  {
    TempDir dir;
    WriteEditorBoard();
    before = ReadFileBytes("DOOR.CFG");
    RunProgram("fmadmin", "FLEAMART.CFG", kEditorKeys);
    after = ReadFileBytes("DOOR.CFG");
  }
  ASSERT_NE(before, after);
  FailEachOperation({"configuration save", "fmadmin", "FLEAMART.CFG", kEditorKeys, WriteEditorBoard,
                     [&](const Fault& fault, const Outcome& outcome) {
                       if (fault.Kills()) {
                         EXPECT_EQ(outcome.status, -1);
                       } else {
                         EXPECT_EQ(outcome.status, 0) << outcome.report;
                         EXPECT_NE(outcome.screen.find("Cannot save DOOR.CFG: " + fault.Text()),
                                   std::string::npos)
                             << outcome.screen;
                       }
                       const std::string now = FileOrMissing("DOOR.CFG");
                       // A failed write must leave the old DOOR.CFG; a failed sync or rename may
                       // leave either version. fault.op is never null here, as every fault case
                       // sets it.
                       if (std::strcmp(fault.op, "write") == 0) {
                         EXPECT_EQ(now, before);
                       } else {
                         EXPECT_TRUE(now == before || now == after);
                       }
                       // The rerun with the same keys must save the new configuration whatever the
                       // broken run left.
                       RunProgram("fmadmin", "FLEAMART.CFG", kEditorKeys);
                       EXPECT_EQ(FileOrMissing("DOOR.CFG"), after);
                     }});
}

}  // namespace
}  // namespace fm
