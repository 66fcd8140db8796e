#include "common/files/posix_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

namespace fm {
namespace {

// What the program's start-up and the tests may change, all in one place.
struct Knobs {
  double lock_wait_seconds = 30;
  void (*lock_wait_hook)(const std::string& name, double seconds) = nullptr;
  void (*file_step_hook)(const char* step) = nullptr;
} knobs;

constexpr auto kLockRetryInterval = std::chrono::milliseconds(150);

}  // namespace

void SetLockWaitSeconds(double seconds) { knobs.lock_wait_seconds = seconds; }

void SetLockWaitHook(void (*hook)(const std::string& name, double seconds)) {
  knobs.lock_wait_hook = hook;
}

void SetFileStepHook(void (*hook)(const char* step)) { knobs.file_step_hook = hook; }

void FileStep(const char* step) {
  if (knobs.file_step_hook) knobs.file_step_hook(step);
}

namespace {

// Tells the hook that a wait for `name` began, and again (0 seconds) that
// it is over, however it ends.
class LockWaitNotice {
 public:
  explicit LockWaitNotice(const std::string& name) : name_(name) {
    if (knobs.lock_wait_hook) knobs.lock_wait_hook(name_, knobs.lock_wait_seconds);
  }
  ~LockWaitNotice() {
    if (knobs.lock_wait_hook) knobs.lock_wait_hook(name_, 0);
  }
  LockWaitNotice(const LockWaitNotice&) = delete;
  LockWaitNotice& operator=(const LockWaitNotice&) = delete;

 private:
  const std::string& name_;
};

// The waiting rule of every lock: tried at once, then again every 150 ms
// until the lock wait runs out.
bool RetryForLockWait(const std::string& name, const std::function<bool()>& attempt) {
  if (attempt()) return true;
  const LockWaitNotice notice(name);  // a wait that looks like a hang otherwise
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(knobs.lock_wait_seconds));
  while (!attempt()) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) return false;
    std::this_thread::sleep_for(
        std::min<std::chrono::steady_clock::duration>(kLockRetryInterval, deadline - now));
  }
  return true;
}

bool IsLinkOfRunningUser(const struct stat& link) {
  return S_ISLNK(link.st_mode) && link.st_uid == ::geteuid();
}

[[noreturn]] void ThrowOpenFailure(const std::string& path, int error) {
  // A FIFO without a reader, a directory and the like fail to open for
  // writing; say what they are rather than the bare error.
  struct stat info;
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    throw FileError("open", path, "not a regular file");
  }
  throw FileError("open", path, error);
}

// Opens through the running user's own link. The name is checked again
// once open, so a link swapped in meanwhile is still refused.
int OpenThroughOwnLink(const std::string& path, int flags, const struct stat& link) {
  const int fd = OpenRetrying(path, flags);
  if (fd < 0) ThrowOpenFailure(path, errno);
  struct stat now, opened, target;
  const bool same = ::lstat(path.c_str(), &now) == 0 && IsLinkOfRunningUser(now) &&
                    now.st_ino == link.st_ino && ::fstat(fd, &opened) == 0 &&
                    ::stat(path.c_str(), &target) == 0 && target.st_dev == opened.st_dev &&
                    target.st_ino == opened.st_ino;
  if (!same) {
    ::close(fd);
    throw FileError("open", path, "the name changed while it was opened; refused");
  }
  return fd;
}

}  // namespace

bool NameStillRefersTo(int fd, const std::string& path) {
  struct stat opened, named;
  if (::fstat(fd, &opened) != 0) throw FileError("stat", path, errno);
  if (::stat(path.c_str(), &named) != 0) {
    if (errno == ENOENT) return false;
    throw FileError("stat", path, errno);
  }
  return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

namespace {

// Whether the door holds its share byte in a mode that denies our access:
// its write lock denies reading, its read lock denies writing.
bool DoorDeniesAccess(int fd, int flags, const std::string& path) {
  struct flock query = {};
  query.l_type = F_WRLCK;
  query.l_whence = SEEK_SET;
  query.l_start = kDoorShareByte;
  query.l_len = 1;
  if (::fcntl(fd, F_OFD_GETLK, &query) != 0) throw FileError("lock", path, errno);
  if (query.l_type == F_UNLCK) return false;
  const int access = flags & O_ACCMODE;
  return query.l_type == F_WRLCK ? access != O_WRONLY : access != O_RDONLY;
}

// A plain open also takes the door's share byte, so that the door's new
// opens of the file are refused as under DOS; a shared open leaves it
// alone (a read lock there would stop the door opening it for writing).
bool TakeShareLocks(int fd, int flags, Share share, const std::string& path) {
  if (DoorDeniesAccess(fd, flags, path)) return false;
  if (share == Share::kShared) return SetRangeLock(fd, F_RDLCK, kShareLockByte, 1, path);
  if (!SetRangeLock(fd, F_WRLCK, kShareLockByte, 1, path)) return false;
  if (SetRangeLock(fd, F_WRLCK, kDoorShareByte, 1, path)) return true;
  SetRangeLock(fd, F_UNLCK, kShareLockByte, 1, path);
  return false;
}

}  // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  if (this != &other) {
    CloseQuietly();
    fd_ = other.release();
  }
  return *this;
}

int Descriptor::release() { return std::exchange(fd_, -1); }

void Descriptor::Close(const std::string& name) {
  const int fd = release();
  // After EINTR the descriptor is closed all the same on Linux.
  if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) throw FileError("close", name, errno);
}

void Descriptor::CloseQuietly() {
  if (fd_ >= 0) ::close(release());
}

int OpenRetrying(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

int OpenRegularFile(const std::string& path, int flags, Links links) {
  int fd = OpenRetrying(path, flags | (links == Links::kFollow ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    const int error = errno;
    struct stat link;
    if (error != ELOOP || ::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
      ThrowOpenFailure(path, error);
    }
    if (links == Links::kNever) {
      throw FileError("open", path, "the name is a symbolic link; refused, nothing written");
    }
    if (!IsLinkOfRunningUser(link)) {
      throw FileError("open", path,
                      "the name is a symbolic link of another user; refused, nothing written");
    }
    fd = OpenThroughOwnLink(path, flags, link);
  }
  struct stat info;
  if (::fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    throw FileError("stat", path, error);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    throw FileError("open", path, "not a regular file");
  }
  return fd;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool SetRangeLock(int fd, short type, int64_t start, int64_t length, const std::string& name) {
  struct flock range = {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = start;
  range.l_len = length;
  while (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    if (error == EAGAIN || error == EACCES) return false;
    throw FileError(type == F_UNLCK ? "unlock" : "lock", name, error);
  }
  return true;
}

bool WaitForRangeLock(int fd, int64_t start, int64_t length, const std::string& name) {
  return RetryForLockWait(name, [&] { return SetRangeLock(fd, F_WRLCK, start, length, name); });
}

int OpenWithShare(const std::string& path, int flags, Links links, Share share) {
  int fd = OpenRegularFile(path, flags, links);
  try {
    const bool granted = RetryForLockWait(path, [&] {
      while (TakeShareLocks(fd, flags, share, path)) {
        if (NameStillRefersTo(fd, path)) return true;
        // Granted on a file that is no longer the board's: writing there
        // would be lost. Open the name again and lock what it holds now.
        ::close(std::exchange(fd, -1));
        fd = OpenRegularFile(path, flags, links);
      }
      return false;
    });
    if (!granted) throw FileInUse(path);
  } catch (...) {
    if (fd >= 0) ::close(fd);
    throw;
  }
  return fd;
}

void WriteAll(int fd, const uint8_t* data, size_t size, int64_t offset, const std::string& name) {
  FileStep("write");
  while (size > 0) {
    const ssize_t written = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw FileError("write", name, errno);
    }
    if (written == 0) throw FileError("write", name, ENOSPC);
    data += written;
    size -= static_cast<size_t>(written);
    if (offset >= 0) offset += written;
  }
}

size_t ReadUpTo(int fd, uint8_t* data, size_t size, int64_t offset, const std::string& name) {
  size_t total = 0;
  while (total < size) {
    const ssize_t got =
        offset < 0 ? ::read(fd, data + total, size - total)
                   : ::pread(fd, data + total, size - total, offset + static_cast<int64_t>(total));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw FileError("read", name, errno);
    }
    if (got == 0) break;
    total += static_cast<size_t>(got);
  }
  return total;
}

void SyncDescriptor(int fd, const std::string& name) {
  FileStep("sync");
  if (::fsync(fd) != 0 && errno != EINVAL) throw FileError("sync", name, errno);
}

void SyncDirectory(const std::string& directory) {
  FileStep("sync");
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw FileError("open", directory, errno);
  // Some file systems cannot sync a directory (EINVAL); their renames are
  // as durable as they get.
  const int result = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  if (result != 0 && error != EINVAL) throw FileError("sync", directory, error);
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace fm
