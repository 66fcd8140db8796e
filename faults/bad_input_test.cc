// Broken files for every reader, given to the built programs run headless:
// each gets the behaviour its program defines or a clear message, never a
// crash, and nothing that was good is lost.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/records/message_record.h"
#include "common/testing/temp_dir.h"
#include "faults/boards.h"
#include "faults/checks.h"
#include "faults/fault_board.h"
#include "faults/run_program.h"

namespace fm {
namespace {

std::string Lines(int count, const std::string& line1 = "C:\\BBS\\DOOR.SYS") {
  std::string text;
  for (int k = 1; k <= count; ++k)
    text += (k == 1 ? line1 : k == 15 ? std::string("LINE15") : "line " + std::to_string(k)) +
            "\r\n";
  return text;
}

// ---- Configuration files ----

TEST(BadInputTest, ConfigurationFilesOfEveryLength) {
  for (int lines : {0, 1, 19, 21, 23}) {
    SCOPED_TRACE(std::to_string(lines) + " lines");
    TempDir dir;
    WriteCategories();
    WriteFileBytes("FLEAMART.CFG", Lines(lines));
    WriteRecords("FLEAMART.DAT", AdFileRecords({NumberedAd(1)}));
    const std::string ads = ReadFileBytes("FLEAMART.DAT");

    // FMADMIN: an empty file is a wrong command line, shown nowhere but
    // in the report; any line lets it start.
    Outcome admin = RunProgram("fmadmin", "FLEAMART.CFG", "9\n");
    EXPECT_EQ(admin.status, lines > 0 ? 0 : 2) << admin.report;
    EXPECT_EQ(Has(admin.screen, "Swapmarket Ads Maintenance Module"), lines > 0);

    // FMSWAP needs the export file name: the 15th line of a file without
    // the GT lines.
    Outcome swap = RunProgram("fmswap", "EXPORT FLEAMART.CFG", "");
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
      EXPECT_EQ(FindFiles("LINE15*.AXP").size(), 1u);
    }

    // The editor loads it and saves it whole.
    Outcome editor = RunProgram("fmadmin", "FLEAMART.CFG", "4\nFLEAMART.CFG\nS\nN\n9\n");
    if (lines == 0) continue;  // FMADMIN ends at once, see above
    EXPECT_EQ(editor.status, 0) << editor.report;
    EXPECT_TRUE(Has(editor.screen, "Create Another Configuration File? <Y/n>")) << editor.screen;
    EXPECT_EQ(SplitLines(ReadFileBytes("FLEAMART.CFG")).size(), 20u);
  }
}

TEST(BadInputTest, GtFileBeyond22LinesKeepsItsLastLine) {
  TempDir dir;
  WriteCategories();
  WriteDefaultConfig();
  const std::string door = Lines(23, "C:\\GT\\GTUSER.BBS");
  WriteFileBytes("DOOR.CFG", door);
  Outcome editor = RunProgram("fmadmin", "FLEAMART.CFG", "4\nDOOR.CFG\nS\nN\n9\n");
  EXPECT_EQ(editor.status, 0) << editor.report;
  EXPECT_EQ(ReadFileBytes("DOOR.CFG"), door);
}

// ---- Category files ----

TEST(BadInputTest, CategoryFiles) {
  std::string many;
  for (int n = 1; n <= 305; ++n) many += std::to_string(n) + ",\"Cat\",30,\"A\",1.5,\"X\",\"N\"\r\n";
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
    Outcome admin = RunProgram("fmadmin", "FLEAMART.CFG /EVENT", "");
    if (c.admin_starts) {
      EXPECT_EQ(admin.status, 0) << admin.report;
    } else {
      EXPECT_EQ(admin.status, 1);
      EXPECT_TRUE(Has(admin.report, c.message)) << admin.report;
      EXPECT_TRUE(Has(admin.report, "entry 1")) << admin.report;
      EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), ads);
      EXPECT_FALSE(FileExists("FLEAMART.INX"));  // no data file was touched
    }
    // FMUPGRD reads the items as texts.
    WriteFileBytes("FLEAMART.DAT", OldAdsFile(1, 3));
    Outcome upgrade = RunProgram("fmupgrd", "", "C\n");
    EXPECT_NE(upgrade.status, -1) << "crashed";
    if (upgrade.status != 0) {
      EXPECT_TRUE(Has(upgrade.report, "FLEAMART.CAT")) << upgrade.report;
      EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), OldAdsFile(1, 3));
    }
  }
}

// ---- Data files with incomplete tails ----

TEST(BadInputTest, DataFilesWithIncompleteTails) {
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
    Outcome run = RunProgram("fmadmin", "FLEAMART.CFG", "8\n5\n6\n7\n3\nQ\n9\n");
    EXPECT_EQ(run.status, 0) << run.report;
    EXPECT_TRUE(Has(run.screen, "Item        : Item 2")) << run.screen;
    EXPECT_EQ(FileLength("FLEAMART.INX"), 2 * kAdIndexRecordSize);
    EXPECT_EQ(FileLength("FMMSG.INX"), kMessageIndexRecordSize);
    EXPECT_TRUE(ReadFileBytes("FLEAMART.DAT").ends_with(tail));
    EXPECT_TRUE(ReadFileBytes("FMMSG.DAT").ends_with(tail));
    EXPECT_EQ(Records("FLEAMART.DAT", kAdRecordSize).size(), 2u);
  }
  {
    SCOPED_TRACE("export");
    TempDir dir;
    write_board();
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
    WriteFileBytes("FLEAMART.DAT", OldAdsFile(1, 4) + std::string(10, 'x'));
    EXPECT_EQ(RunProgram("fmupgrd", "", "C\n").status, 0);
    EXPECT_EQ(FileLength("FLEAMART.DAT"), 4 * kAdRecordSize);
  }
}

// ---- Exchange files ----

TEST(BadInputTest, BrokenExchangeFiles) {
  AdRecord good = NumberedAd(1);
  good.export_flag = 'Y';
  AdRecord wrong = NumberedAd(2);
  SetText(wrong.version, "V20");
  MessageRecord good_message = NumberedMessage(1);
  MessageRecord wrong_message = NumberedMessage(2);
  SetText(wrong_message.version, "V31");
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
    EXPECT_EQ(Records("FLEAMART.DAT", kAdRecordSize).size(), c.ads_taken);
    EXPECT_EQ(Records("FMMSG.DAT", kMessageRecordSize).size(), c.messages_taken);
    EXPECT_EQ(FileLength("FLEAMART.INX"), static_cast<int64_t>(c.ads_taken) * kAdIndexRecordSize);
    const std::string log = ReadFileBytes("FMSWAP.LOG");
    EXPECT_EQ(Has(log, ">  Invalid Import File Encountered: NORTH.AXP ... File Bypassed!"),
              c.refused) << log;
    EXPECT_EQ(Has(log, ">  Invalid Import File Encountered: NORTH.MXP ... File Bypassed!"),
              c.refused) << log;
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
  EXPECT_TRUE(FindFiles("*.EXP").empty());
}

// ---- Packets and reply files ----

std::string PacketAd(const std::string& item, const std::string& end = "\r\n",
                     int lines = 40) {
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
  struct Case {
    const char* name;
    std::string packet;
    const char* shows;  // on the first screen of the first ad
    const char* ends_with;
  } cases[] = {
      {"CR LF", PacketAd("Bicycle"), "Item        : Bicycle", "All Swapmarket Ads Have Been Processed"},
      {"LF", PacketAd("Bicycle", "\n"), "Item        : Bicycle", "All Swapmarket Ads Have Been Processed"},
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
    EXPECT_EQ(ReadFileBytes("ADS0421"), c.packet);
  }
}

TEST(BadInputTest, ReadOnlyReplyFile) {
  TempDir dir;
  WriteFileBytes("ADS0421", PacketAd("Bicycle"));
  const std::string earlier = "MSG+++++\r\nSOMEONE\r\nSOMETHING\r\n";
  WriteFileBytes("FM2CC.REP", earlier);
  ::chmod("FM2CC.REP", 0444);
  // Root writes any file; the caller is an ordinary user.
  const bool as_nobody = ::geteuid() == 0;
  if (as_nobody) ::chmod(dir.path().c_str(), 0777);
  // Keep the reply file, reply, save (refused), abort, quit; one answer a line.
  Outcome run = RunProgram("fmviewer", "", "\nR\nThanks, I will call.\n\n\nS\nA\n", as_nobody);
  EXPECT_EQ(run.status, 0) << run.report;
  EXPECT_TRUE(Has(run.screen, "Reply not saved: ")) << run.screen;
  EXPECT_TRUE(Has(run.screen, "Permission denied")) << run.screen;
  EXPECT_EQ(ReadFileBytes("FM2CC.REP"), earlier);
  ::chmod(dir.path().c_str(), 0700);
}

}  // namespace
}  // namespace fm
