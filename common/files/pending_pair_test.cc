#include "common/files/pending_pair.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "common/files/files.h"
#include "common/testing/board_files.h"
#include "common/testing/temp_dir.h"

namespace fm {
namespace {

void WriteWorkFiles() {
  WriteFileBytes("FLEAMART.DAT", "old data");
  WriteFileBytes("FLEAMART.INX", "old index");
  WriteFileBytes("FLEAMART.NEW", "new data");
  WriteFileBytes("FLEAMART.NWX", "new index");
}

PairReplace AdPair() {
  return PairReplace({{"FLEAMART.NEW", "FLEAMART.DAT"}, {"FLEAMART.NWX", "FLEAMART.INX"}});
}

TEST(PendingPairTest, MarkerNamesThePairUntilBothAreInPlace) {
  TempDir dir;
  WriteWorkFiles();
  {
    PairReplace pair = AdPair();
    EXPECT_EQ(ReadFileBytes("FMPAIR.PND"),
              "FLEAMART.NEW FLEAMART.DAT\r\nFLEAMART.NWX FLEAMART.INX\r\n");
    EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), "old data");
    pair.Complete();
  }
  EXPECT_FALSE(FileExists("FMPAIR.PND"));
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), "new data");
  EXPECT_EQ(ReadFileBytes("FLEAMART.INX"), "new index");
  EXPECT_FALSE(FileExists("FLEAMART.NEW"));
  EXPECT_FALSE(FileExists("FLEAMART.NWX"));
  EXPECT_TRUE(FindFiles("*.*").size() == 2);  // no temporary file left
}

TEST(PendingPairTest, CancelReplacesNothing) {
  TempDir dir;
  WriteWorkFiles();
  AdPair().Cancel();
  EXPECT_FALSE(FileExists("FMPAIR.PND"));
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), "old data");
  EXPECT_EQ(ReadFileBytes("FLEAMART.NEW"), "new data");
  CompletePendingPair();
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), "old data");
}

// A run stopped after writing the marker, at each point up to its end: the
// next run's first step leaves both files new.
TEST(PendingPairTest, NextRunCompletesWhatAStoppedRunLeft) {
  const struct {
    const char* name;
    bool data_replaced, index_replaced;
  } cases[] = {{"before the first replace", false, false},
               {"between the two", true, false},
               {"before the marker went", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteWorkFiles();
    {
      PairReplace pair = AdPair();  // left behind: not completed
    }
    if (c.data_replaced) ReplaceFile("FLEAMART.NEW", "FLEAMART.DAT");
    if (c.index_replaced) ReplaceFile("FLEAMART.NWX", "FLEAMART.INX");
    ASSERT_TRUE(FileExists("FMPAIR.PND"));
    CompletePendingPair();
    EXPECT_FALSE(FileExists("FMPAIR.PND"));
    EXPECT_EQ(FileOrMissing("FLEAMART.DAT"), "new data");
    EXPECT_EQ(FileOrMissing("FLEAMART.INX"), "new index");
    EXPECT_EQ(FindFiles("*.*").size(), 2u);
  }
}

TEST(PendingPairTest, NoMarkerNoChangeAndStrangeLinesAreLeftAlone) {
  TempDir dir;
  WriteWorkFiles();
  CompletePendingPair();
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), "old data");
  WriteFileBytes("FMPAIR.PND", "FLEAMART.NEW\r\n../FLEAMART.NWX FLEAMART.INX\r\nX /tmp/Y\r\n");
  CompletePendingPair();
  EXPECT_FALSE(FileExists("FMPAIR.PND"));
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), "old data");
  EXPECT_EQ(ReadFileBytes("FLEAMART.INX"), "old index");
}

// While one program replaces its pair, another one's first step waits for
// it; it neither finishes the pair early nor replaces anything once the
// first one gave the pair up.
TEST(PendingPairTest, CompletingWaitsForTheRunThatIsReplacing) {
  TempDir dir;
  WriteWorkFiles();
  SetLockWaitSeconds(0.3);
  PairReplace pair = AdPair();
  EXPECT_THROW(CompletePendingPair(), FileInUse);
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), "old data");
  pair.Cancel();
  CompletePendingPair();
  SetLockWaitSeconds(30);
  EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), "old data");
  EXPECT_EQ(ReadFileBytes("FLEAMART.NEW"), "new data");
}

// SIGTERM, SIGINT and SIGHUP that come while the signals are deferred end
// the process only when the last deferral ends, and then as the signal
// itself would.
TEST(PendingPairTest, EndingSignalsWaitForTheDeferralToEnd) {
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    TempDir dir;
    const pid_t child = fork();
    if (child == 0) {
      {
        DeferEndingSignals outer;
        {
          DeferEndingSignals inner;
          raise(signal_number);
          WriteFileBytes("INNER", "went on");
        }
        WriteFileBytes("OUTER", "went on");
      }
      WriteFileBytes("AFTER", "should not happen");
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
    EXPECT_TRUE(FileExists("INNER"));
    EXPECT_TRUE(FileExists("OUTER"));
    EXPECT_FALSE(FileExists("AFTER"));
  }
}

}  // namespace
}  // namespace fm
