/*
 * Checks that ReindexDatabases builds each index from its data file, with one entry per record in
 * record order and each record's own deleted value. Longer leftover indexes are replaced by ones
 * of exactly the right length, and the data files stay byte for byte unchanged. It also checks the
 * progress lines, the colours and the closing five-second pause, and that empty or never-written
 * data files give empty indexes with a count of 0.
 */
#include <gtest/gtest.h>

#include "admin/functions.h"
#include "admin/test_board.h"
#include "common/testing/screen_text.h"

namespace fm {
namespace {

TEST(ReindexTest, EveryRecordGetsAnEntryWithItsOwnDeletedFlag) {
  TempDir dir;
  WriteAds(kAdDataFile, {TestAd(0, "ANN", 3, "03-20-1994"), TestAd(1, "BOB", 4, "03-20-1994"),
                         TestAd(0, "CAL", 5, "3-9-1990  ")});
  WriteMessages(kMessageDataFile, {TestMessage(7, "ALPHA", "one"), TestMessage(0, "BRAVO", "two")});
  // Indexes left from larger files are replaced by ones exactly as long.
  WriteFileBytes(kAdIndexFile, std::string(kAdIndexRecordSize * 9 + 5, 'x'));
  WriteFileBytes(kMessageIndexFile, std::string(kMessageIndexRecordSize * 9, 'x'));
  // These bytes are kept to show that the re-index only reads the data files.
  std::string ads_before = ReadFileBytes(kAdDataFile);
  std::string messages_before = ReadFileBytes(kMessageDataFile);

  TestDesk desk;
  AdminState state = desk.State();
  ReindexDatabases(state);

  std::vector<AdIndexRecord> index = ReadAdIndexes(kAdIndexFile);
  // Exactly 3 entries long: the old 9 entries and 5 stray bytes are gone, not partly overwritten.
  EXPECT_EQ(FileLength(kAdIndexFile), 3 * kAdIndexRecordSize);
  ASSERT_EQ(index.size(), 3u);
  const char* names[] = {"ANN", "BOB", "CAL"};
  for (int i = 0; i < 3; ++i) {
    // BOB's deleted flag of 1 stays in its entry; the re-index keeps deleted records, unlike the
    // purge.
    EXPECT_EQ(index[i].deleted, i == 1 ? 1 : 0);
    EXPECT_EQ(index[i].record_number, i + 1);
    EXPECT_EQ(GetText(index[i].caller_name), GetText(MakeText<25>(names[i])));
    EXPECT_EQ(index[i].category, 3 + i);
  }
  std::vector<MessageIndexRecord> message_index = ReadMessageIndexes(kMessageIndexFile);
  EXPECT_EQ(FileLength(kMessageIndexFile), 2 * kMessageIndexRecordSize);
  ASSERT_EQ(message_index.size(), 2u);
  // The message's deleted value 7 is copied as it is, not reduced to 1.
  EXPECT_EQ(message_index[0].deleted, 7);
  EXPECT_EQ(message_index[1].deleted, 0);
  EXPECT_EQ(message_index[1].record_number, 2);
  EXPECT_EQ(GetText(message_index[1].field_a), GetText(MakeText<25>("BRAVO")));
  EXPECT_EQ(GetText(message_index[1].field_b), GetText(MakeText<25>("two")));
  EXPECT_EQ(ReadFileBytes(kAdDataFile), ads_before);
  EXPECT_EQ(ReadFileBytes(kMessageDataFile), messages_before);

  const Screen& screen = desk.console.screen();
  SCOPED_TRACE(ScreenDump(screen));
  EXPECT_EQ(RowText(screen, 17), std::string(15, ' ') + "Processing ADS record:   3    of  3");
  // The label is drawn in foreground 10 and the numbers in 15, all on background 0. Column 40
  // holds the running record number and column 49 the total.
  EXPECT_TRUE(HasColors(screen, 17, 16, 22, 10, 0));
  EXPECT_TRUE(HasColors(screen, 17, 40, 3, 15, 0));
  EXPECT_TRUE(HasColors(screen, 17, 46, 3, 10, 0));
  EXPECT_TRUE(HasColors(screen, 17, 49, 2, 15, 0));
  EXPECT_EQ(RowText(screen, 18), std::string(15, ' ') + "Processing MSG record:   2    of  2");
  // This is the Pause(5) that ends ReindexDatabases.
  EXPECT_EQ(desk.terminal.waited_seconds, 5);
}

TEST(ReindexTest, MissingOrEmptyDataFilesGiveEmptyIndexes) {
  TempDir dir;
  WriteAds(kAdDataFile, {});
  WriteFileBytes(kAdIndexFile, std::string(kAdIndexRecordSize * 2, 'x'));
  TestDesk desk;
  AdminState state = desk.State();
  ReindexDatabases(state);
  EXPECT_EQ(FileLength(kAdIndexFile), 0);
  // The message data file was never written, yet the run expects it to end with length 0, like its
  // index.
  EXPECT_EQ(FileLength(kMessageDataFile), 0);
  EXPECT_EQ(FileLength(kMessageIndexFile), 0);
  EXPECT_EQ(RowText(desk.console.screen(), 17),
            std::string(15, ' ') + "Processing ADS record:        of  0");
}

}  // namespace
}  // namespace fm
