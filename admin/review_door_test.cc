// The review beside the door: a second process stands in for the door on
// another node and changes the ad database while the review runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "admin/functions.h"
#include "admin/review_test_board.h"
#include "common/files/files.h"
#include "common/files/posix_io.h"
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
  WriteAdsWithIndex({WaitingAd("OTHER"), WaitingAd("ANN", 'W')});
  std::vector<AdIndexRecord> index = ReadAdIndexes(kAdIndexFile);
  index[0].deleted = 1;
  WriteAdIndexes(kAdIndexFile, index);

  ReviewPaidAds(run.state);
  EXPECT_EQ(run.terminal.door_status, 0);
  const AdRecord ad = ReadAds(kAdDataFile).at(1);
  EXPECT_EQ(ad.visible, 'Y');
  EXPECT_EQ(GetText(ad.expiration), "7-22-1993 ");
  EXPECT_EQ(GetText(ad.contact_info), Padded("New phone 555-0199", 50));
  EXPECT_EQ(GetText(ad.lines[4]).substr(0, 13), "Price lowered");
  // The screen still shows the ad as it was read.
  EXPECT_EQ(TextAt(run.console.screen(), 10, 15, 8), "Call ANN");
}

TEST(ReviewBesideTheDoor, DeletionKeepsWhatTheDoorChangedMeanwhile) {
  DoorRun run("D\nY\n",
              [] { DoorChangesAd(1, [](AdRecord& ad) { SetText(ad.item_cost, "$10"); }); });
  WriteAdsWithIndex({WaitingAd("ANN")});
  ReviewPaidAds(run.state);
  EXPECT_EQ(run.terminal.door_status, 0);
  const AdRecord ad = ReadAds(kAdDataFile).at(0);
  EXPECT_EQ(ad.deleted, 1);
  EXPECT_EQ(GetText(ad.item_cost), Padded("$10", 25));
  EXPECT_EQ(ReadAdIndexes(kAdIndexFile).at(0).deleted, 1);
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
       [](std::vector<uint8_t>& bytes) { std::copy_n("EVE", 3, bytes.begin() + 2); }, "EVE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdminRun run;  // no keys: input ends at the first command row
    WriteAdsWithIndex({WaitingAd("ANN"), WaitingAd("BOB")});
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

// A door that takes the lock of one record and keeps it until the test
// ends: longer than the review's lock wait.
class DoorKeepingALock {
 public:
  DoorKeepingALock(const char* file, int record_size, int record) {
    int ready[2];
    if (pipe(ready) != 0 || pipe(release_) != 0) throw std::runtime_error("pipe");
    child_ = RunDoor([&] {
      close(ready[0]);
      close(release_[1]);
      RecordFile held(file, record_size, Share::kShared);
      held.Lock(record);
      if (write(ready[1], "L", 1) != 1) throw std::runtime_error("pipe");
      char c;
      while (read(release_[0], &c, 1) < 0) {
      }
    });
    close(ready[1]);
    close(release_[0]);
    char mark = 0;
    if (read(ready[0], &mark, 1) != 1) throw std::runtime_error("door failed");
    close(ready[0]);
  }
  ~DoorKeepingALock() {
    close(release_[1]);
    WaitFor(child_);
  }

 private:
  pid_t child_ = -1;
  int release_[2] = {-1, -1};
};

// Whether any program holds a lock over the records of `file` from byte
// `from` on.
bool AnyRecordLocked(const char* file, off_t from) {
  const int fd = open(file, O_RDONLY);
  if (fd < 0) return false;
  struct flock query = {};
  query.l_type = F_WRLCK;
  query.l_whence = SEEK_SET;
  query.l_start = from;
  query.l_len = kShareLockByte - from;
  const int result = fcntl(fd, F_OFD_GETLK, &query);
  close(fd);
  return result != 0 || query.l_type != F_UNLCK;
}

// Starts the door (when given) as the review first waits for a key; keeps
// row 23 of every pause, and checks at every key that the review holds no
// record lock while it waits (beyond the door's record 1 of `door_file`).
class LockWatchingTerminal : public ScriptedTerminal {
 public:
  LockWatchingTerminal(std::string keys, std::function<void()> door_starts, const char* door_file,
                       int door_record_size)
      : ScriptedTerminal(std::move(keys)),
        door_starts_(std::move(door_starts)),
        door_file_(door_file),
        door_record_size_(door_record_size) {}
  char NextKey(const Screen& screen) override {
    for (const char* file : {kAdDataFile, kAdIndexFile}) {
      const bool doors = std::string(file) == door_file_;
      if (AnyRecordLocked(file, doors ? door_record_size_ : 0)) ++keys_under_lock;
    }
    if (door_starts_) std::exchange(door_starts_, nullptr)();
    return ScriptedTerminal::NextKey(screen);
  }
  void Wait(const Screen& screen, int seconds) override {
    notices.push_back(RowText(screen, 23));
    ScriptedTerminal::Wait(screen, seconds);
  }
  int keys_under_lock = 0;
  std::vector<std::string> notices;

 private:
  std::function<void()> door_starts_;
  std::string door_file_;
  int door_record_size_;
};

// The door keeps a record locked beyond the lock wait: the review shows a
// notice naming it, changes nothing of that entry and goes on with the
// next one; it never waits for a key with a record locked.
TEST(ReviewBesideTheDoor, RecordLockedThroughTheWholeWaitIsPassedOverUnchanged) {
  struct Case {
    const char* name;
    const char* file;
    int record_size;
    bool locked_before_start;  // else once the first ad is shown
    const char* keys;          // the last one quits at the second ad
    const char* notice;
  };
  const Case cases[] = {
      {"index entry while searching", kAdIndexFile, kAdIndexRecordSize, true, "Q\n",
       "FLEAMART.INX: record 1 locked by another program"},
      {"ad while searching", kAdDataFile, kAdRecordSize, true, "Q\n",
       "FLEAMART.DAT: record 1 locked by another program"},
      {"ad at its approval", kAdDataFile, kAdRecordSize, false, "V\nY\nQ\n",
       "FLEAMART.DAT: record 1 locked by another program"},
      {"ad at its deletion", kAdDataFile, kAdRecordSize, false, "D\nY\nQ\n",
       "FLEAMART.DAT: record 1 locked by another program"},
      {"index entry at the deletion", kAdIndexFile, kAdIndexRecordSize, false, "D\nY\nQ\n",
       "FLEAMART.INX: record 1 locked by another program"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteAdsWithIndex({WaitingAd("ANN"), WaitingAd("BOB")});
    const std::string data_before = ReadFileBytes(kAdDataFile);
    const std::string index_before = ReadFileBytes(kAdIndexFile);
    std::optional<DoorKeepingALock> door;
    auto lock = [&] { door.emplace(c.file, c.record_size, 1); };
    std::function<void()> lock_at_first_key;
    if (c.locked_before_start) {
      lock();
    } else {
      lock_at_first_key = lock;
    }
    LockWatchingTerminal terminal(c.keys, lock_at_first_key, c.file, c.record_size);
    Console console(terminal);
    FixedClock clock(LocalTime{1993, 7, 15, 10, 0, 0});
    AdminState state{console, clock, false, {}, {}, {}};
    SetLockWaitSeconds(0.3);
    ReviewPaidAds(state);
    SetLockWaitSeconds(30);

    ASSERT_EQ(terminal.notices.size(), 1u);
    EXPECT_NE(terminal.notices[0].find(c.notice), std::string::npos) << terminal.notices[0];
    EXPECT_EQ(TextAt(console.screen(), 6, 15, 25), Padded("BOB", 25));
    EXPECT_EQ(terminal.KeysLeft(), 0u);
    EXPECT_EQ(terminal.keys_under_lock, 0);
    door.reset();
    EXPECT_EQ(ReadFileBytes(kAdDataFile), data_before);
    EXPECT_EQ(ReadFileBytes(kAdIndexFile), index_before);
  }
}

}  // namespace
}  // namespace fm
