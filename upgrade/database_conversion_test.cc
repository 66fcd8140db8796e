/*
 * Runs the whole upgrade through RunUpgrade against an old board laid out in a temporary
 * directory, with scripted keys and a clock fixed on 25 December 1993. The tests check the
 * converted records against ExpectedConversion, the layout of the rebuilt index entries, the
 * deletion of the old user and message files and of the work files, and the progress and closing
 * screens with their colours. They also check how answers to the question are taken, and that an
 * incomplete last record is ignored. The remaining cases cover refusing a second run, a missing
 * category file, a missing data file, and a day count beyond 16 bits.
 */
#include "upgrade/database_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "common/console/program.h"
#include "common/files/files.h"
#include "common/records/ad_record.h"
#include "common/testing/screen_text.h"
#include "common/testing/temp_dir.h"
#include "upgrade/test_ads.h"
#include "upgrade/upgrade.h"

namespace fm {
namespace {

class DatabaseConversionTest : public ::testing::Test {
 protected:
  // Christmas 1993: with 30 days every ad expires on 01-24-1994.
  void Run(const std::string& keys, const std::string& tail = "") {
    terminal.AddKeys(keys);
    RunUpgrade(console, clock, tail);
  }
  // Returns record n, counted from 1, of the given size; for example, n = 3 of 851 bytes starts at
  // offset 1702.
  std::string Record(const std::string& file, int size, int n) {
    return ReadFileBytes(file).substr(static_cast<size_t>(size) * (n - 1), size);
  }
  const Screen& screen() { return console.screen(); }

  TempDir dir;
  ScriptedTerminal terminal;
  Console console{terminal};
  // There are 6 days left in December after the 25th, plus 24 more, which makes 30.
  FixedClock clock{LocalTime{1993, 12, 25, 10, 20, 30}};
};

void WriteOldBoard(const std::string& ads) {
  WriteCategoryFile();
  WriteFileBytes("FLEAMART.DAT", ads);
  // Filler index bytes, checked only for surviving a run that stops early.
  WriteFileBytes("FLEAMART.INX", std::string(31 * 3, 'i'));
  WriteFileBytes("FLEAMART.USR", "users");
  WriteFileBytes("FMMSG.DAT", "messages");
  WriteFileBytes("FMMSG.INX", "message index");
}

TEST_F(DatabaseConversionTest, ConvertsLiveAdsRebuildsTheIndexAndDeletesOldFiles) {
  // Five old ads with 2 and 4 deleted, so ads 1, 3 and 5 become records 1 to 3.
  WriteOldBoard(OldAdsBytes(1, 5, {2, 4}));
  Run("C\n");

  ASSERT_EQ(FileLength("FLEAMART.DAT"), 3 * kAdRecordSize);
  const int old_numbers[] = {1, 3, 5};
  for (int r = 1; r <= 3; ++r) {
    SCOPED_TRACE(r);
    std::string ad = Record("FLEAMART.DAT", kAdRecordSize, r);
    EXPECT_EQ(ad, ExpectedConversion(OldAdBytes(OldAd(old_numbers[r - 1])), "01-24-1994"));
    std::string name = "CALLER " + std::to_string(old_numbers[r - 1]);
    name.resize(25, ' ');

    std::string entry = Record("FLEAMART.INX", kAdIndexRecordSize, r);
    // The entry holds two zero deleted bytes, r as a low byte then a zero high byte, the caller
    // name padded to 25, and the ad's two category bytes from offset 27.
    EXPECT_EQ(entry.substr(0, 2), std::string(2, '\0'));
    EXPECT_EQ(entry[2], r);
    EXPECT_EQ(entry[3], 0);
    EXPECT_EQ(entry.substr(4, 25), name);
    EXPECT_EQ(entry.substr(29, 2), ad.substr(27, 2));
  }
  EXPECT_EQ(FileLength("FLEAMART.INX"), 3 * kAdIndexRecordSize);

  // The work files FLEAMART.NEW and FLEAMART.NWX must have been renamed over the database, not
  // left behind.
  for (const char* gone :
       {"FLEAMART.USR", "FMMSG.DAT", "FMMSG.INX", "FLEAMART.NEW", "FLEAMART.NWX"}) {
    EXPECT_FALSE(FileExists(gone)) << gone;
  }
  EXPECT_TRUE(FileExists("FLEAMART.CAT"));

  EXPECT_EQ(TextAt(screen(), 1, 1, 40), " Swapmarket Ads v1.9 to v3.0 Conversion ");
  EXPECT_TRUE(HasColors(screen(), 1, 1, 40, 15, 1));
  EXPECT_EQ(RowText(screen(), 3), "Total   Ads   : 5");
  EXPECT_EQ(RowText(screen(), 4), "Incoming Ads  : 5");
  // The deleted and converted counts are written from column 17, one further than the total, hence
  // the two spaces.
  EXPECT_EQ(RowText(screen(), 5), "Deleted Ads   :  2");
  EXPECT_EQ(RowText(screen(), 6), "Converted Ads :  3");
  EXPECT_TRUE(HasColors(screen(), 3, 1, 15, 13, 0));
  EXPECT_TRUE(HasColors(screen(), 6, 17, 2, 15, 0));
  EXPECT_EQ(RowText(screen(), 22), "Indexing   Ad #: 3");
  EXPECT_EQ(TextAt(screen(), 10, 1, 21), " Conversion Complete ");
  EXPECT_EQ(TextAt(screen(), 11, 1, 21), " Only Run This Once! ");
  EXPECT_TRUE(HasColors(screen(), 11, 1, 21, 15, 5));
  // The run ends back in the plain colours.
  EXPECT_EQ(screen().fg, 7);
  EXPECT_EQ(screen().bg, 0);
}

TEST_F(DatabaseConversionTest, QuestionScreenShowsTheDaysAndDatesFollowThem) {
  WriteOldBoard(OldAdsBytes(1, 1));
  Run("c\n", "-5");

  // -5 days from 12-25-1993 gives 12-20-1993 in the expiration field at offset 2463.
  EXPECT_EQ(Record("FLEAMART.DAT", kAdRecordSize, 1).substr(2463, 10), "12-20-1993");

  // A second run answered with A leaves nothing changed and is used only to read the question
  // screen, which shows the default of 30 days.
  ScriptedTerminal quiet("A\n");
  Console asked(quiet);
  RunUpgrade(asked, clock, "");
  const Screen& question = asked.screen();
  EXPECT_EQ(TextAt(question, 2, 20, 49), " Swapmarket Ads Conversion From v1.8/1.9 to v3.0 ");
  EXPECT_TRUE(HasColors(question, 2, 20, 49, 10, 0));
  EXPECT_EQ(TextAt(question, 10, 10, 20), " This program will c");
  EXPECT_TRUE(HasColors(question, 10, 10, 71, 15, 4));
  EXPECT_NE(ScreenDump(question).find(
                "       All PAID ads will have an expiration date 30 days from today."),
            std::string::npos)
      << ScreenDump(question);
  EXPECT_EQ(TextAt(question, 24, 14, 49), "      (C)ontinue    or   (A)bort Conversion      ");
  EXPECT_TRUE(HasColors(question, 24, 14, 49, 15, 5));
}

// Answers are upper-cased, so c and a count. Anything other than exactly C or A, such as an empty
// line or CONTINUE, redraws the question; answers_awaited counts each question asked.
TEST_F(DatabaseConversionTest, OnlyCGoesOnAndOnlyAEnds) {
  struct Case {
    const char* keys;
    bool converted;
    int questions;
  } cases[] = {
      {"c\n", true, 1},    {"C\n", true, 1},       {"a\n", false, 1},  {"A\n", false, 1},
      {"x\nc\n", true, 2}, {"X\n\nA\n", false, 3}, {"\nC\n", true, 2}, {"CONTINUE\na\n", false, 2},
  };
  const std::string old = OldAdsBytes(1, 3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    WriteOldBoard(old);
    ScriptedTerminal keys(c.keys);
    Console answered(keys);
    RunUpgrade(answered, clock, "");
    EXPECT_EQ(keys.answers_awaited, c.questions);
    // No keys may be left over, which shows the run stopped asking as soon as it had a valid
    // answer.
    EXPECT_EQ(keys.KeysLeft(), 0u);
    if (c.converted) {
      EXPECT_EQ(FileLength("FLEAMART.DAT"), 3 * kAdRecordSize);
      EXPECT_FALSE(FileExists("FMMSG.DAT"));
    } else {
      EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), old);
      EXPECT_EQ(ReadFileBytes("FMMSG.DAT"), "messages");
      EXPECT_TRUE(FileExists("FLEAMART.USR"));
      EXPECT_FALSE(FileExists("FLEAMART.NEW"));
    }
  }
}

TEST_F(DatabaseConversionTest, IgnoresAnIncompleteLastOldRecord) {
  // Ten extra bytes after four whole records do not make a fifth; with ad 3 deleted, 3 are
  // converted.
  WriteOldBoard(OldAdsBytes(1, 4, {3}) + std::string(10, 'T'));
  Run("C\n");
  EXPECT_EQ(FileLength("FLEAMART.DAT"), 3 * kAdRecordSize);
  EXPECT_EQ(RowText(screen(), 3), "Total   Ads   : 4");
  EXPECT_EQ(RowText(screen(), 6), "Converted Ads :  3");
}

// FMMSG.DAT is rewritten after the first run so that any deletion by the refused second run would
// show.
TEST_F(DatabaseConversionTest, RefusesASecondRunWithNothingChanged) {
  WriteOldBoard(OldAdsBytes(1, 5, {2}));
  Run("C\n");
  const std::string data = ReadFileBytes("FLEAMART.DAT");
  const std::string index = ReadFileBytes("FLEAMART.INX");
  WriteFileBytes("FMMSG.DAT", "new messages");

  ScriptedTerminal again("C\n");
  Console second(again);
  EXPECT_THROW(RunUpgrade(second, clock, ""), FatalError);
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), data);
  EXPECT_EQ(ReadFileBytes("FLEAMART.INX"), index);
  EXPECT_EQ(ReadFileBytes("FMMSG.DAT"), "new messages");
  EXPECT_FALSE(FileExists("FLEAMART.NEW"));
}

TEST_F(DatabaseConversionTest, OldFileOfWholeCurrentLengthWithoutTheMarkIsConverted) {
  // 2585 old-layout bytes whose record 1, read as a current one, has no
  // "V30": still an old database.
  std::string old = OldAdsBytes(1, 3) + std::string(kAdRecordSize - 3 * 851, ' ');
  // The three old records take 2553 bytes, and 32 spaces bring the file to one current record's
  // length, so only the missing version mark tells it is old.
  WriteOldBoard(old);
  Run("C\n");
  EXPECT_EQ(FileLength("FLEAMART.DAT"), 3 * kAdRecordSize);
}

TEST_F(DatabaseConversionTest, MissingCategoryFileStopsBeforeAnyDataFileIsOpened) {
  WriteOldBoard(OldAdsBytes(1, 2));
  DeleteFile("FLEAMART.CAT");
  DeleteFile("FLEAMART.DAT");
  // The FileError comes from loading the category texts, before any data or work file is opened.
  EXPECT_THROW(Run("C\n"), FileError);
  EXPECT_FALSE(FileExists("FLEAMART.DAT"));  // not even created by an open
  EXPECT_FALSE(FileExists("FLEAMART.NEW"));
  EXPECT_EQ(ReadFileBytes("FLEAMART.INX"), std::string(31 * 3, 'i'));
  EXPECT_TRUE(FileExists("FMMSG.DAT"));
}

// With no data file the total is 0, so empty files take the place of the database and index, and
// the message files are still deleted.
TEST_F(DatabaseConversionTest, MissingDataFileGivesAnEmptyDatabase) {
  WriteOldBoard("");
  DeleteFile("FLEAMART.DAT");
  Run("C\n");
  EXPECT_EQ(FileLength("FLEAMART.DAT"), 0);
  EXPECT_EQ(FileLength("FLEAMART.INX"), 0);
  EXPECT_FALSE(FileExists("FMMSG.DAT"));
  EXPECT_EQ(RowText(screen(), 3), "Total   Ads   : 0");
}

TEST_F(DatabaseConversionTest, DaysOutside16BitsAreRefusedBeforeAnything) {
  const std::string old = OldAdsBytes(1, 2);
  WriteOldBoard(old);
  // The tail is refused before the question is shown, so no answer was awaited.
  EXPECT_THROW(Run("C\n", "40000"), WrongCommandLine);
  EXPECT_EQ(terminal.answers_awaited, 0);
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), old);
  EXPECT_TRUE(FileExists("FMMSG.DAT"));
}

}  // namespace
}  // namespace fm
