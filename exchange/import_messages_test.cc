#include "exchange/import_messages.h"

#include <gtest/gtest.h>

#include "common/files/files.h"
#include "common/testing/screen_text.h"
#include "common/testing/temp_dir.h"
#include "exchange/swap_test_boards.h"

namespace fm {
namespace {

MessageRecord Incoming(double number) { return IncomingMessage(number); }

struct ImportMessagesTest : SwapBoardTest {
  void Import(RunMode mode = RunMode::kImport) { ImportMessages(console, clock, mode); }
};

TEST_F(ImportMessagesTest, DuplicatesAndTotalsAcrossFiles) {
  MessageRecord deleted = TestMessage(100);
  deleted.deleted = 1;
  WriteMessages("FMMSG.DAT", {deleted, TestMessage(101)});
  // Same message twice in one file, a deleted one's number, and numbers
  // equal as reals but not as bytes.
  WriteMessages("A.MXP", {Incoming(1), Incoming(1), Incoming(100), Incoming(2)});
  WriteMessages("B.MXP", {Incoming(-0.0), Incoming(0.0), Incoming(2), Incoming(101)});

  Import();

  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{
                "07-14-1993 IMPORT File: A.MXP   Messages In: 4   Dupes: 2   Messages Accepted: 2",
                "07-14-1993 IMPORT File: B.MXP   Messages In: 4   Dupes: 5   Messages Accepted: "
                "3"}));
  const std::vector<MessageRecord> stored = ReadMessages("FMMSG.DAT");
  ASSERT_EQ(stored.size(), 5u);
  EXPECT_EQ(MessageBytes(stored[2]), MessageBytes(Incoming(1)));
  EXPECT_EQ(MessageBytes(stored[3]), MessageBytes(Incoming(2)));
  EXPECT_EQ(MessageBytes(stored[4]), MessageBytes(Incoming(-0.0)));
  EXPECT_EQ(FindFiles("*.MXP"), std::vector<std::string>{});

  const Screen& screen = console.screen();
  EXPECT_EQ(TextAt(screen, 13, 30, 23), "Incoming Files    :  2 ");
  EXPECT_EQ(TextAt(screen, 14, 30, 23), "Incoming  Messages:  8 ");
  EXPECT_EQ(TextAt(screen, 15, 30, 23), "Duplicate Messages:  5 ");
  EXPECT_EQ(TextAt(screen, 16, 30, 23), "Accepted  Messages:  3 ");
  EXPECT_TRUE(HasColors(screen, 16, 30, 19, 14, 0));
  EXPECT_TRUE(HasColors(screen, 16, 50, 3, 7, 0));
}

TEST_F(ImportMessagesTest, IndexRecordHoldsFieldsBThenA) {
  WriteMessages("FMMSG.DAT", {TestMessage(100), TestMessage(101), TestMessage(102)});
  MessageRecord incoming = Incoming(5);
  incoming.deleted = 4;  // the index says 0 whatever the message holds
  SetText(incoming.field_a, "ALICE");
  SetText(incoming.field_b, "BOB");
  WriteMessages("IN.MXP", {incoming});

  Import();

  ASSERT_TRUE(FileExists("FMMSG.INX"));
  const std::string index = ReadFileBytes("FMMSG.INX");
  ASSERT_EQ(index.size(), size_t{kMessageIndexRecordSize});
  EXPECT_EQ(index.substr(0, 4), std::string("\0\0\4\0", 4));
  EXPECT_EQ(index.substr(4, 25), "BOB" + std::string(22, ' '));
  EXPECT_EQ(index.substr(29, 25), "ALICE" + std::string(20, ' '));
  EXPECT_EQ(index.substr(54), std::string(50, ' '));
}

TEST_F(ImportMessagesTest, NoFileLogsOneLineAndCreatesNothing) {
  Import();
  EXPECT_EQ(LogLines(), (std::vector<std::string>{"07-14-1993  No Message Files to Import... "}));
  EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"FMSWAP.LOG"}));
}

}  // namespace
}  // namespace fm
