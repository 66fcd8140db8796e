// Share modes and record locks between two processes: a child holds an
// open or a lock, the parent tries its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <stdexcept>
#include <thread>

#include "common/files/files.h"
#include "common/files/posix_io.h"
#include "common/testing/temp_dir.h"

namespace fm {
namespace {

void SignalReady(int ready_fd) {
  if (write(ready_fd, "r", 1) != 1) _exit(2);
}

void WaitForRelease(int release_fd) {
  char c;
  while (read(release_fd, &c, 1) < 0) {
  }
}

// Runs `body(ready_fd, release_fd)` in a child process and waits until it
// signals ready; the child should then wait for Release().
class Holder {
 public:
  explicit Holder(const std::function<void(int, int)>& body) {
    signal(SIGPIPE, SIG_IGN);
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(release[1]);
      try {
        body(ready[1], release[0]);
      } catch (...) {
        _exit(3);
      }
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    release_fd_ = release[1];
    char c;
    if (read(ready[0], &c, 1) != 1) throw std::runtime_error("child failed");
    close(ready[0]);
  }
  ~Holder() { Release(); }
  // Lets the child end and returns its exit status.
  int Release() {
    if (pid_ <= 0) return status_;
    if (write(release_fd_, "x", 1) != 1) {
    }
    close(release_fd_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int release_fd_ = -1;
  int status_ = 0;
};

// The child keeps the file open until released.
std::function<void(int, int)> OpenAndHold(Share share) {
  return [share](int ready, int release) {
    RecordFile file("FLEAMART.DAT", 10, share);
    SignalReady(ready);
    WaitForRelease(release);
  };
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(ShareTest, PlainOpenWaitsThenReportsFileInUse) {
  TempDir dir;
  WriteFileBytes("FLEAMART.DAT", std::string(50, 'a'));
  SetLockWaitSeconds(0.5);
  Holder holder(OpenAndHold(Share::kShared));

  // Another shared open runs beside it.
  RecordFile shared("fleamart.dat", 10, Share::kShared);
  shared.Close();

  const auto start = std::chrono::steady_clock::now();
  try {
    RecordFile plain("FLEAMART.DAT", 10, Share::kPlain, RecordFile::Start::kEmpty);
    FAIL() << "plain open ran beside a shared one";
  } catch (const FileInUse& error) {
    EXPECT_STREQ(error.what(), "FLEAMART.DAT: file in use by another program");
  }
  EXPECT_GE(SecondsSince(start), 0.45);
  EXPECT_EQ(FileLength("FLEAMART.DAT"), 50);  // kEmpty changed nothing

  holder.Release();
  RecordFile plain("FLEAMART.DAT", 10, Share::kPlain);
  EXPECT_EQ(plain.Count(), 5);
  SetLockWaitSeconds(30);
}

TEST(ShareTest, SharedOpenWaitsForPlainOneToEnd) {
  TempDir dir;
  SetLockWaitSeconds(0.3);
  {
    Holder holder(OpenAndHold(Share::kPlain));
    EXPECT_THROW(RecordFile("FLEAMART.DAT", 10, Share::kShared), FileInUse);
  }
  // Released while the open waits: it goes through.
  SetLockWaitSeconds(10);
  Holder holder(OpenAndHold(Share::kPlain));
  std::thread releaser([&holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.Release();
  });
  EXPECT_NO_THROW(RecordFile("FLEAMART.DAT", 10, Share::kShared));
  releaser.join();
  SetLockWaitSeconds(30);
}

struct flock LockQuery(off_t start, off_t length) {
  struct flock query = {};
  query.l_type = F_WRLCK;
  query.l_whence = SEEK_SET;
  query.l_start = start;
  query.l_len = length;
  return query;
}

// The lock another open file holds over the range (F_UNLCK when none).
short LockHeld(const char* name, off_t start, off_t length) {
  const int fd = open(name, O_RDONLY);
  if (fd < 0) throw std::runtime_error("open");
  struct flock query = LockQuery(start, length);
  const int result = fcntl(fd, F_OFD_GETLK, &query);
  close(fd);
  if (result != 0) throw std::runtime_error("F_OFD_GETLK");
  return query.l_type;
}

// Byte-range locks only, on our own byte and never over the data: the
// door's emulator may flock the file around each read and write, and must
// never wait for us.
TEST(ShareTest, ShareModesAreRangeLocksOnTheirOwnByteAndNeverFlock) {
  TempDir dir;
  WriteFileBytes("FLEAMART.DAT", std::string(50, 'a'));
  struct Case {
    Share share;
    short own_byte, door_byte;
  } cases[] = {{Share::kShared, F_RDLCK, F_UNLCK}, {Share::kPlain, F_WRLCK, F_WRLCK}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.share == Share::kShared ? "shared" : "plain");
    RecordFile file("FLEAMART.DAT", 10, c.share);
    EXPECT_EQ(LockHeld("FLEAMART.DAT", kShareLockByte, 1), c.own_byte);
    EXPECT_EQ(LockHeld("FLEAMART.DAT", kDoorShareByte, 1), c.door_byte);
    EXPECT_EQ(LockHeld("FLEAMART.DAT", 0, kDoorShareByte), F_UNLCK);
    EXPECT_EQ(LockHeld("FLEAMART.DAT", kDoorShareByte + 1, kShareLockByte - kDoorShareByte - 1),
              F_UNLCK);
    EXPECT_EQ(LockHeld("FLEAMART.DAT", kShareLockByte + 1, 0), F_UNLCK);
    const int fd = open("FLEAMART.DAT", O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0) << "a flock would wait for us";
    close(fd);
  }
}

// The door's emulator holds a DOS share mode as a process lock on its share
// byte: a lock there that denies our read-write access makes any open of
// ours "in use", with nothing changed; a lock on another byte does not.
TEST(ShareTest, DoorsShareModeLockDeniesOurOpens) {
  struct Case {
    const char* name;
    short type;
    off_t byte;
    bool in_use;
  } cases[] = {
      {"deny-write", F_RDLCK, kDoorShareByte, true},
      {"deny-read", F_WRLCK, kDoorShareByte, true},
      {"next byte", F_WRLCK, kDoorShareByte + 1, false},
  };
  SetLockWaitSeconds(0.3);
  for (const Case& c : cases) {
    for (Share share : {Share::kShared, Share::kPlain}) {
      SCOPED_TRACE(std::string(c.name) + (share == Share::kShared ? " shared" : " plain"));
      TempDir dir;
      WriteFileBytes("FLEAMART.DAT", std::string(50, 'a'));
      Holder door([&c](int ready, int release) {
        const int fd = open("FLEAMART.DAT", O_RDWR);
        struct flock lock = LockQuery(c.byte, 1);
        lock.l_type = c.type;
        if (fd < 0 || fcntl(fd, F_SETLK, &lock) != 0) _exit(2);
        SignalReady(ready);
        WaitForRelease(release);
      });
      if (c.in_use) {
        EXPECT_THROW(RecordFile("FLEAMART.DAT", 10, share, RecordFile::Start::kEmpty), FileInUse);
        EXPECT_EQ(FileLength("FLEAMART.DAT"), 50);
      } else {
        EXPECT_NO_THROW(RecordFile("FLEAMART.DAT", 10, share));
      }
      EXPECT_EQ(door.Release(), 0);
    }
  }
  SetLockWaitSeconds(30);
}

// A program replaces the file (new file renamed over the name) while our
// open waits for its lock: the open ends on the new file, never on the
// replaced one, whose name no one will see again.
TEST(ShareTest, OpenThatWaitedEndsOnTheFileThatNowHasTheName) {
  for (Share share : {Share::kShared, Share::kPlain}) {
    SCOPED_TRACE(share == Share::kShared ? "shared" : "plain");
    TempDir dir;
    WriteFileBytes("FLEAMART.DAT", std::string(50, 'o'));
    SetLockWaitSeconds(10);
    Holder holder([](int ready, int) {
      RecordFile file("FLEAMART.DAT", 10, Share::kPlain);
      SignalReady(ready);
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      WriteFileBytes("FLEAMART.NEW", std::string(30, 'n'));
      if (rename("FLEAMART.NEW", "FLEAMART.DAT") != 0) _exit(2);
      // Ends, and its lock with it, only after the replace.
    });
    RecordFile file("FLEAMART.DAT", 10, share);
    EXPECT_EQ(file.Count(), 3);
    file.Write(4, std::vector<uint8_t>(10, 'w'));
    file.Close();
    EXPECT_EQ(ReadFileBytes("FLEAMART.DAT"), std::string(30, 'n') + std::string(10, 'w'));
    EXPECT_EQ(holder.Release(), 0);
    SetLockWaitSeconds(30);
  }
}

TEST(ShareTest, RecordLockCoversExactlyTheRecord) {
  TempDir dir;
  WriteFileBytes("FLEAMART.DAT", std::string(40, 'a'));
  Holder holder([](int ready, int release) {
    RecordFile file("FLEAMART.DAT", 10, Share::kShared);
    file.Lock(2);
    SignalReady(ready);
    WaitForRelease(release);
  });

  const int fd = open("FLEAMART.DAT", O_RDONLY);
  ASSERT_GE(fd, 0);
  struct Case {
    off_t start, length;
    bool locked;
  } cases[] = {{0, 10, false}, {10, 10, true}, {19, 1, true}, {20, 10, false}, {9, 2, true}};
  for (const Case& c : cases) {
    struct flock query = LockQuery(c.start, c.length);
    ASSERT_EQ(fcntl(fd, F_OFD_GETLK, &query), 0);
    EXPECT_EQ(query.l_type != F_UNLCK, c.locked) << c.start << "+" << c.length;
  }
  close(fd);

  // Our own lock of other records goes through at once.
  RecordFile file("FLEAMART.DAT", 10, Share::kShared);
  file.Lock(1);
  file.Lock(3);
  file.Unlock(1);
  file.Unlock(3);
}

TEST(ShareTest, LockWaitsForTheOtherProgramsLock) {
  TempDir dir;
  WriteFileBytes("FLEAMART.DAT", std::string(30, 'a'));
  int go[2];
  ASSERT_EQ(pipe(go), 0);
  // The child locks record 2; when told, it waits a little, writes the
  // record and unlocks it.
  Holder holder([&go](int ready, int release) {
    RecordFile file("FLEAMART.DAT", 10, Share::kShared);
    file.Lock(2);
    SignalReady(ready);
    char c;
    if (read(go[0], &c, 1) != 1) _exit(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    file.Write(2, std::vector<uint8_t>(10, 'c'));
    file.Unlock(2);
    WaitForRelease(release);
  });

  RecordFile file("FLEAMART.DAT", 10, Share::kShared);
  std::vector<uint8_t> record(10);
  file.Read(1, record);
  file.Read(2, record);  // read ahead: the old record 2
  ASSERT_EQ(write(go[1], "g", 1), 1);
  file.Lock(2);  // only granted after the child's write
  file.Read(2, record);
  file.Unlock(2);
  EXPECT_EQ(record, std::vector<uint8_t>(10, 'c'));
  close(go[0]);
  close(go[1]);
  EXPECT_EQ(holder.Release(), 0);
}

}  // namespace
}  // namespace fm
