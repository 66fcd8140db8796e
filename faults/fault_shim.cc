// A preloaded layer that makes one chosen file operation of a program fail,
// as a full disk or a failing drive would. Set in the environment of the
// program under test (never read by the programs themselves):
//   FM_FAULT_OP     write | sync | rename   the kind of operation
//   FM_FAULT_AT     n                       the n-th such operation fails
//   FM_FAULT_ERRNO  EIO | ENOSPC | KILL     the error it fails with; KILL
//                                           stops the process dead instead,
//                                           a write after half its bytes
//   FM_FAULT_COUNT  file name               at exit: the number of writes,
//                                           syncs and renames, and of renames
//                                           tried after the failure
// Only writes to files (descriptors above 2, ordinary files) count, so the
// screen on standard output never does.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

enum Kind { kWrite, kSync, kRename, kKinds };
const char* const kKindNames[kKinds] = {"write", "sync", "rename"};

int counts[kKinds];
bool failed = false;
int renames_after_failure = 0;

template <typename Function>
Function Next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool IsFile(int fd) {
  struct stat info;
  return fd > 2 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

enum Outcome { kGoesThrough, kFails, kKilled };

// What becomes of this operation; errno is set when it fails.
Outcome Fate(Kind kind) {
  const int number = ++counts[kind];
  if (failed && kind == kRename) ++renames_after_failure;
  const char* op = getenv("FM_FAULT_OP");
  const char* at = getenv("FM_FAULT_AT");
  if (!op || !at || strcmp(op, kKindNames[kind]) != 0 || atoi(at) != number) return kGoesThrough;
  const char* error = getenv("FM_FAULT_ERRNO");
  if (error && strcmp(error, "KILL") == 0) return kKilled;
  errno = error && strcmp(error, "ENOSPC") == 0 ? ENOSPC : EIO;
  failed = true;
  return kFails;
}

bool Fails(Kind kind) {
  switch (Fate(kind)) {
    case kGoesThrough: return false;
    case kFails: return true;
    case kKilled: raise(SIGKILL);
  }
  return false;
}

__attribute__((destructor)) void WriteCounts() {
  const char* name = getenv("FM_FAULT_COUNT");
  if (!name) return;
  FILE* out = fopen(name, "w");
  if (!out) return;
  fprintf(out, "%d %d %d %d\n", counts[kWrite], counts[kSync], counts[kRename],
          renames_after_failure);
  fclose(out);
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* data, size_t size) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
  if (IsFile(fd)) {
    const Outcome fate = Fate(kWrite);
    if (fate == kFails) return -1;
    if (fate == kKilled) {
      real(fd, data, size / 2);
      raise(SIGKILL);
    }
  }
  return real(fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  if (IsFile(fd)) {
    const Outcome fate = Fate(kWrite);
    if (fate == kFails) return -1;
    if (fate == kKilled) {
      real(fd, data, size / 2, offset);
      raise(SIGKILL);
    }
  }
  return real(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
  if (IsFile(fd)) {
    const Outcome fate = Fate(kWrite);
    if (fate == kFails) return -1;
    if (fate == kKilled) {
      real(fd, data, size / 2, offset);
      raise(SIGKILL);
    }
  }
  return real(fd, data, size, offset);
}

int fsync(int fd) {
  static auto real = Next<int (*)(int)>("fsync");
  if (Fails(kSync)) return -1;
  return real(fd);
}

int fdatasync(int fd) {
  static auto real = Next<int (*)(int)>("fdatasync");
  if (Fails(kSync)) return -1;
  return real(fd);
}

int rename(const char* from, const char* to) {
  static auto real = Next<int (*)(const char*, const char*)>("rename");
  if (Fails(kRename)) return -1;
  return real(from, to);
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) {
  static auto real = Next<int (*)(int, const char*, int, const char*)>("renameat");
  if (Fails(kRename)) return -1;
  return real(from_dir, from, to_dir, to);
}

int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
  static auto real = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  if (Fails(kRename)) return -1;
  return real(from_dir, from, to_dir, to, flags);
}

}  // extern "C"
