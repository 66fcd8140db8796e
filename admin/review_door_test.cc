// The review beside the door: a second process stands in for the door on
// another node and changes the ad database while the review runs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "admin/functions.h"
#include "admin/review_test_board.h"
#include "common/files/files.h"
#include "common/testing/screen_text.h"

namespace fm {
namespace {

// Starts `door` in a child process. The child reports a failure by its
// exit status, never through the test framework.
pid_t RunDoor(const std::function<void()>& door, int ready_pipe = -1) {
  const pid_t child = fork();
  if (child == 0) {
    int status = 0;
    try {
      door();
    } catch (...) {
      status = 2;
    }
    if (ready_pipe >= 0) close(ready_pipe);
    _exit(status);
  }
  return child;
}

int WaitFor(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Changes the ad as the door would: a shared open, the record locked
// around the change.
void DoorChangesAd(int n, const std::function<void(AdRecord&)>& change) {
  RecordFile data(kAdDataFile, kAdRecordSize, Share::kShared);
  data.Lock(n);
  AdRecord ad = ReadAd(data, n);
  change(ad);
  WriteAd(data, n, ad);
  data.Unlock(n);
  data.Close();
}

// A terminal on which the door acts while the review waits for the
// sysop's first answer.
class DoorTerminal : public ScriptedTerminal {
 public:
  DoorTerminal(std::string keys, std::function<void()> door)
      : ScriptedTerminal(std::move(keys)), door_(std::move(door)) {}
  char NextKey(const Screen& screen) override {
    if (door_) {
      door_status = WaitFor(RunDoor(door_));
      door_ = nullptr;
    }
    return ScriptedTerminal::NextKey(screen);
  }
  int door_status = -1;

 private:
  std::function<void()> door_;
};

struct DoorRun {
  DoorRun(std::string keys, std::function<void()> door)
      : terminal(std::move(keys), std::move(door)) {}
  TempDir dir;
  DoorTerminal terminal;
  Console console{terminal};
  FixedClock clock{LocalTime{1993, 7, 15, 10, 0, 0}};
  AdminState state{console, clock, false, {}, {}, {}};
};

TEST(ReviewBesideTheDoor, ApprovalKeepsWhatTheDoorChangedMeanwhile) {
  DoorRun run("V\nY\n", [] {
    DoorChangesAd(2, [](AdRecord& ad) {
      SetText(ad.contact_info, "New phone 555-0199");
      SetText(ad.lines[4], "Price lowered");
    });
  });
  WriteAds({WaitingAd("OTHER"), WaitingAd("ANN", 'W')});
  std::vector<AdIndexRecord> index = ReadIndex();
  index[0].deleted = 1;
  WriteIndex(index);

  ReviewPaidAds(run.state);
  EXPECT_EQ(run.terminal.door_status, 0);
  const AdRecord ad = ReadAds().at(1);
  EXPECT_EQ(ad.visible, 'Y');
  EXPECT_EQ(GetText(ad.expiration), "7-22-1993 ");
  EXPECT_EQ(GetText(ad.contact_info), Padded("New phone 555-0199", 50));
  EXPECT_EQ(GetText(ad.lines[4]).substr(0, 13), "Price lowered");
  // The screen still shows the ad as it was read.
  EXPECT_EQ(TextAt(run.console.screen(), 10, 15, 8), "Call ANN");
}

TEST(ReviewBesideTheDoor, DeletionKeepsWhatTheDoorChangedMeanwhile) {
  DoorRun run("D\nY\n", [] {
    DoorChangesAd(1, [](AdRecord& ad) { SetText(ad.item_cost, "$10"); });
  });
  WriteAds({WaitingAd("ANN")});
  ReviewPaidAds(run.state);
  EXPECT_EQ(run.terminal.door_status, 0);
  const AdRecord ad = ReadAds().at(0);
  EXPECT_EQ(ad.deleted, 1);
  EXPECT_EQ(GetText(ad.item_cost), Padded("$10", 25));
  EXPECT_EQ(ReadIndex().at(0).deleted, 1);
}

// The door holds the lock of a record while the review starts; the
// review must wait for it and then read what the door wrote.
TEST(ReviewBesideTheDoor, ReadsWaitForTheDoorsRecordLocks) {
  struct Case {
    const char* name;
    const char* file;
    int record_size;
    int record;
    std::function<void(std::vector<uint8_t>&)> change;
    const char* caller_shown;
  };
  const Case cases[] = {
      // The door deletes index entry 1 under its lock: ad 1 is not shown.
      {"index entry", kAdIndexFile, kAdIndexRecordSize, 1,
       [](std::vector<uint8_t>& bytes) { bytes[0] = 1; }, "BOB"},
      // The door renames the caller of ad 1 under its lock.
      {"ad record", kAdDataFile, kAdRecordSize, 1,
       [](std::vector<uint8_t>& bytes) { std::copy_n("EVE", 3, bytes.begin() + 2); },
       "EVE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdminRun run;  // no keys: input ends at the first command row
    WriteAds({WaitingAd("ANN"), WaitingAd("BOB")});
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t door = RunDoor(
        [&] {
          close(ready[0]);
          RecordFile file(c.file, c.record_size, Share::kShared);
          file.Lock(c.record);
          std::vector<uint8_t> bytes(static_cast<size_t>(c.record_size));
          file.Read(c.record, bytes);
          if (write(ready[1], "L", 1) != 1) throw std::runtime_error("pipe");
          // Long enough that a review that did not wait would read first.
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          c.change(bytes);
          file.Write(c.record, bytes);
          file.Unlock(c.record);
          file.Close();
        },
        ready[1]);
    close(ready[1]);
    char mark = 0;
    ASSERT_EQ(read(ready[0], &mark, 1), 1);  // the door holds its lock
    close(ready[0]);

    EXPECT_THROW(ReviewPaidAds(run.state), InputEnded);
    EXPECT_EQ(WaitFor(door), 0);
    EXPECT_EQ(TextAt(run.screen(), 6, 15, 25), Padded(c.caller_shown, 25));
  }
}

}  // namespace
}  // namespace fm
