/*
 * Reproduces on the host what each emulator does with one DOS file handle. Open makes a plain
 * read-write descriptor, and under DOSBox-X it then refuses the open if any lock covers the share
 * byte at 4 GiB. Under dosemu2, every read, write, lock and unlock runs inside an exclusive flock
 * of the whole file, and each read or write first probes for a conflicting OFD lock. Under
 * staging, locks never reach the host. Other system call failures throw std::runtime_error
 * carrying errno.
 */
#include "tools/door_runtime.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

namespace fm {
namespace {

// DOSBox-X keeps DOS share modes as process locks on this byte.
constexpr int64_t kShareByte = int64_t{1} << 32;

// Appends the errno left by the failing call to the message.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": errno " + std::to_string(errno));
}

// Covers size bytes from offset; by POSIX, an l_len of 0 would reach to the end of the file.
struct flock Range(short type, int64_t offset, int64_t size) {
  struct flock range = {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = offset;
  range.l_len = size;
  return range;
}

}  // namespace

std::optional<DoorRuntime> DoorRuntimeNamed(const std::string& name) {
  if (name == "dosemu2") return DoorRuntime::kDosemu2;
  if (name == "dosbox-x") return DoorRuntime::kDosboxX;
  if (name == "staging") return DoorRuntime::kStaging;
  return std::nullopt;
}

DoorHandle::~DoorHandle() { Close(); }

bool DoorHandle::Open(const std::string& name) {
  Close();
  fd_ = ::open(name.c_str(), O_RDWR);
  if (fd_ < 0) Fail("open " + name);
  if (runtime_ == DoorRuntime::kDosboxX) {
    // A read-write open is refused under any lock on the share byte.
    struct flock query = Range(F_WRLCK, kShareByte, 1);
    if (::fcntl(fd_, F_GETLK, &query) != 0) Fail("F_GETLK " + name);
    // Any lock counts, since a probe for a write lock conflicts with both read and write locks.
    if (query.l_type != F_UNLCK) {
      Close();
      return false;
    }
  }
  return true;
}

int64_t DoorHandle::Length() {
  struct stat info;
  if (::fstat(fd_, &info) != 0) Fail("fstat");
  return info.st_size;
}

void DoorHandle::Enter() {
  if (runtime_ != DoorRuntime::kDosemu2) return;
  // Retried on EINTR, so a signal is not taken as a failure.
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) Fail("flock");
  }
}

void DoorHandle::Leave() {
  if (runtime_ == DoorRuntime::kDosemu2) ::flock(fd_, LOCK_UN);
}

bool DoorHandle::OthersHold(short type, int64_t offset, int64_t size) {
  struct flock query = Range(type, offset, size);
  if (::fcntl(fd_, F_OFD_GETLK, &query) != 0) Fail("F_OFD_GETLK");
  return query.l_type != F_UNLCK;
}

bool DoorHandle::Read(int64_t offset, uint8_t* data, int64_t size) {
  Enter();
  if (runtime_ == DoorRuntime::kDosemu2 && OthersHold(F_RDLCK, offset, size)) {
    Leave();
    return false;
  }
  const ssize_t got = ::pread(fd_, data, static_cast<size_t>(size), offset);
  Leave();
  // A short read, such as one past the end of the file, throws rather than returning false.
  if (got != size) Fail("read");
  return true;
}

bool DoorHandle::Write(int64_t offset, const uint8_t* data, int64_t size) {
  Enter();
  if (runtime_ == DoorRuntime::kDosemu2 && OthersHold(F_WRLCK, offset, size)) {
    Leave();
    return false;
  }
  const ssize_t written = ::pwrite(fd_, data, static_cast<size_t>(size), offset);
  Leave();
  if (written != size) Fail("write");
  return true;
}

bool DoorHandle::SetLock(short type, int64_t offset, int64_t size) {
  struct flock range = Range(type, offset, size);
  // dosemu2 takes open-file-description locks, which conflict even between descriptors of one
  // process; the other runtimes take process locks.
  const int command = runtime_ == DoorRuntime::kDosemu2 ? F_OFD_SETLK : F_SETLK;
  if (::fcntl(fd_, command, &range) == 0) return true;
  // POSIX allows either errno for a lock held by someone else.
  if (errno == EAGAIN || errno == EACCES) return false;
  Fail("lock");
}

// Never waiting: a refused lock is the DOS program's lock violation.
bool DoorHandle::Lock(int64_t offset, int64_t size) {
  if (runtime_ == DoorRuntime::kStaging) return true;  // kept inside the emulator
  Enter();
  const bool granted = SetLock(F_WRLCK, offset, size);
  Leave();
  return granted;
}

void DoorHandle::Unlock(int64_t offset, int64_t size) {
  if (runtime_ == DoorRuntime::kStaging) return;
  Enter();
  SetLock(F_UNLCK, offset, size);
  Leave();
}

void DoorHandle::Close() {
  // fd_ becomes -1 before the close, so a second Close, including the destructor's, does nothing.
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace fm
