/*
 * Tests that RunUpgrade with an /EXP or /EXPOFF tail turns each old .EXP file of a temporary
 * directory into an .AXP file of current records, keeps what an existing .AXP already holds,
 * leaves deleted ads out and removes every old file. Each test writes old-layout bytes with
 * OldAdsBytes, queues keys on a scripted terminal and runs the upgrade. It then checks file
 * lengths, record bytes at fixed offsets, and the text and colours of screen rows. CounterWatch is
 * needed because the last screen shows only the last file's figures.
 */
#include "upgrade/exchange_conversion.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/testing/screen_text.h"
#include "common/testing/temp_dir.h"
#include "upgrade/test_ads.h"
#include "upgrade/upgrade.h"

namespace fm {
namespace {

// Remembers, for each file name shown, the converted counter last shown
// beside it.
class CounterWatch : public ScriptedTerminal {
 public:
  using ScriptedTerminal::ScriptedTerminal;
  // Called at each screen change; row 15 names the file in work and row 20, columns 17 to 19, its
  // converted counter, so the map ends with the last counter drawn for each file.
  void Changed(const Screen& screen) override {
    std::string name = RowText(screen, 15);
    // rfind at position 0 is a prefix test, and substr(17) drops the 17-character label.
    if (name.rfind("Converting File: ", 0) == 0)
      converted[name.substr(17)] = TextAt(screen, 20, 17, 3);
  }
  std::map<std::string, std::string> converted;
};

class ExchangeConversionTest : public ::testing::Test {
 protected:
  // Keys are queued before the run so that a question asked during it reads them from the script.
  void Run(const std::string& keys, const std::string& tail) {
    terminal.AddKeys(keys);
    RunUpgrade(console, clock, tail);
  }
  const Screen& screen() { return console.screen(); }

  TempDir dir;
  CounterWatch terminal;
  Console console{terminal};
  // The conversions date expirations from this clock, which shows in the records as "1-5-1994  ".
  FixedClock clock{LocalTime{1994, 1, 5, 10, 20, 30}};
};

TEST_F(ExchangeConversionTest, ConvertsEachFileFromRecordOneAndDeletesTheOldOnes) {
  // A.EXP holds ads 1 to 4 with ad 2 deleted, so 3 are live; B.EXP holds ads 5 to 8 with 6 and 7
  // deleted, so 2 are live, and its 4 stray bytes give no record.
  WriteFileBytes("A.EXP", OldAdsBytes(1, 4, {2}));
  WriteFileBytes("B.EXP", OldAdsBytes(5, 8, {6, 7}) + "tail");
  Run("", "/EXPOFF");

  ASSERT_EQ(FileLength("A.AXP"), 3 * kAdRecordSize);
  ASSERT_EQ(FileLength("B.AXP"), 2 * kAdRecordSize);
  std::string b = ReadFileBytes("B.AXP");
  // Offset 2 is the caller name after the 2-byte deleted flag; B's live ads are 5 and 8, in file
  // order.
  EXPECT_EQ(b.substr(2, 8), "CALLER 5");
  EXPECT_EQ(b.substr(kAdRecordSize + 2, 8), "CALLER 8");
  for (int r = 0; r < 2; ++r) {
    std::string ad = b.substr(static_cast<size_t>(r) * kAdRecordSize, kAdRecordSize);
    // Offset 2463 is the 10-byte expiration, 2485 two zero bytes and 2487 the version tag, as
    // ExpectedConversion lays them out.
    EXPECT_EQ(ad.substr(2463, 10), "1-5-1994  ");
    EXPECT_EQ(ad.substr(2485, 2), std::string(2, '\0'));
    EXPECT_EQ(ad.substr(2487, 3), "V30");
  }
  EXPECT_TRUE(FindFiles("*.EXP").empty());

  // /EXPOFF asks nothing, so no answer is ever read.
  EXPECT_EQ(terminal.answers_awaited, 0);
  EXPECT_EQ(terminal.converted["A.EXP"], " 3 ");
  EXPECT_EQ(terminal.converted["B.EXP"], " 2 ");
  EXPECT_EQ(RowText(screen(), 15), "Converting File: B.EXP");
  // Total, incoming and converted show B.EXP alone (4 records, 2 live), while deleted adds A's 1
  // to B's 2.
  EXPECT_EQ(RowText(screen(), 17), "Total   Ads   :  4");
  EXPECT_EQ(RowText(screen(), 18), "Incoming Ads  :  4");
  EXPECT_EQ(RowText(screen(), 19), "Deleted Ads   :  3");  // across both files
  EXPECT_EQ(RowText(screen(), 20), "Converted Ads :  2");
  EXPECT_TRUE(HasColors(screen(), 19, 1, 15, 13, 0));
  EXPECT_TRUE(HasColors(screen(), 19, 17, 2, 7, 0));
}

TEST_F(ExchangeConversionTest, KeepsTheRecordsOfAnExistingAxpFile) {
  const std::string received(2 * kAdRecordSize, 'r');
  WriteFileBytes("BOARD7.AXP", received);
  WriteFileBytes("board7.exp", OldAdsBytes(1, 3, {1}));
  Run("\n", "/EXP");

  std::string axp = ReadFileBytes("BOARD7.AXP");
  // Two kept records plus ads 2 and 3, the live ones of board7.exp, make 4.
  ASSERT_EQ(axp.size(), 4u * kAdRecordSize);
  EXPECT_EQ(axp.substr(0, received.size()), received);
  EXPECT_EQ(axp.substr(received.size() + 2, 8), "CALLER 2");
  EXPECT_EQ(RowText(screen(), 20), "Converted Ads :  2");
  EXPECT_FALSE(FileExists("board7.exp"));
}

TEST_F(ExchangeConversionTest, NamesTheNewFileAfterTheOldOne) {
  WriteFileBytes("board7.exp", OldAdsBytes(1, 1));
  Run("", "/expoff");
  // A lowercase old name still gives an uppercase new name.
  EXPECT_EQ(FindFiles("*.AXP"), std::vector<std::string>{"BOARD7.AXP"});
  EXPECT_EQ(NewExchangeName("BOARD7.EXP"), "BOARD7.AXP");
}

// An empty .AXP would only be logged as invalid by the next import, a
// false alarm: a file without a live ad gives none, and still goes.
TEST_F(ExchangeConversionTest, FileWithoutLiveAdsGivesNoNewFile) {
  // DEAD.EXP has only deleted ads and SHORT.EXP is shorter than one 851-byte record; neither gives
  // an .AXP, yet both are removed, and the deleted count is 2 from DEAD plus 1 from LIVE.
  WriteFileBytes("DEAD.EXP", OldAdsBytes(1, 2, {1, 2}));
  WriteFileBytes("SHORT.EXP", std::string(100, 'x'));
  WriteFileBytes("LIVE.EXP", OldAdsBytes(1, 2, {1}));
  Run("", "/EXPOFF");
  EXPECT_EQ(FindFiles("*.AXP"), std::vector<std::string>{"LIVE.AXP"});
  EXPECT_EQ(FileLength("LIVE.AXP"), kAdRecordSize);
  EXPECT_TRUE(FindFiles("*.EXP").empty());
  EXPECT_EQ(RowText(screen(), 19), "Deleted Ads   :  3");
}

TEST_F(ExchangeConversionTest, QuestionExitsOnXOnly) {
  struct Case {
    const char* keys;
    bool converted;
  } cases[] = {{"x\n", false}, {"X\n", false}, {"\n", true}, {"no\n", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Each case gets its own directory, terminal and console, so files and keys of one case never
    // reach the next.
    TempDir inner;
    WriteFileBytes("A.EXP", OldAdsBytes(1, 2));
    CounterWatch keys(c.keys);
    Console answered(keys);
    RunUpgrade(answered, clock, "20 /EXP");
    EXPECT_EQ(TextAt(answered.screen(), 1, 1, 77),
              " By using the /EXP switch on the command line, you have signaled me that you ");
    EXPECT_TRUE(HasColors(answered.screen(), 1, 1, 77, 14, 1));
    EXPECT_EQ(FileExists("A.EXP"), !c.converted);
    EXPECT_EQ(FileExists("A.AXP"), c.converted);
    if (c.converted) {
      // The 20 of the tail is not used: today's date, unpadded.
      EXPECT_EQ(ReadFileBytes("A.AXP").substr(2463, 10), "1-5-1994  ");
      EXPECT_EQ(RowText(answered.screen(), 17), "Total   Ads   :  2");
    } else {
      // After an exit the prompt is still on row 17, where the totals would otherwise be drawn.
      EXPECT_EQ(TextAt(answered.screen(), 17, 10, 33), " e(X)it  or  (Enter) to continue ");
      EXPECT_TRUE(HasColors(answered.screen(), 17, 10, 33, 10, 0));
    }
  }
}

TEST_F(ExchangeConversionTest, SaysSoWhenThereIsNothingToConvert) {
  WriteFileBytes("A.AXP", "x");
  Run("\n", "/EXP");
  EXPECT_EQ(TextAt(screen(), 15, 10, 60),
            " Unable to Locate any .EXP files in the Current Directory ! ");
  EXPECT_TRUE(HasColors(screen(), 15, 10, 60, 15, 4));
  EXPECT_EQ(RowText(screen(), 17), "");
  // With no .EXP file present, an .AXP file already there is left byte for byte.
  EXPECT_EQ(ReadFileBytes("A.AXP"), "x");
  EXPECT_EQ(FindFiles("*.AXP").size(), 1u);
}

}  // namespace
}  // namespace fm
