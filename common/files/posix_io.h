// Small POSIX helpers shared by the file layer: whole reads and writes that
// survive signals and short transfers, syncs, and the share-mode open.
#ifndef FM_COMMON_FILES_POSIX_IO_H_
#define FM_COMMON_FILES_POSIX_IO_H_

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/files/files.h"

namespace fm {

// Share modes are byte-range locks on one byte far beyond any data: a
// read lock for a shared open, a write lock for a plain one, so a plain
// open runs beside no other open and shared opens run beside each other.
// The byte lies beyond every offset a DOS program can lock (DOS offsets and
// lengths are 32-bit, so its locks end below 0x200000000) and away from the
// bytes the door's emulators keep for themselves (0x100000000 and the few
// after it). Never flock: one emulator wraps each of the door's reads and
// writes in a blocking flock of the file, so a flock we held would stall
// the door for as long as we held it.
constexpr int64_t kShareLockByte = int64_t{1} << 40;
// One of the door's emulators keeps DOS share modes as locks on this byte
// (deny-write a read lock, deny-read a write lock) and refuses a DOS open
// that such a lock denies. A plain open of ours holds a write lock on it,
// which refuses the door's new opens; before any open we test it and
// count a lock there that denies our access as "in use". A plain open
// needs write access to the file for its locks.
constexpr int64_t kDoorShareByte = int64_t{1} << 32;

// open(2) with O_NONBLOCK and O_CLOEXEC added, tried again when a signal
// interrupts it; -1 with errno on failure. Every open of a file goes
// through here.
int OpenRetrying(const std::string& path, int flags);

// What an open does when the name is a symbolic link. The maintenance
// often runs as a stronger user than the door, and anyone who may write the
// board directory may plant a link there.
enum class Links {
  kFollow,   // reading only
  kOwnOnly,  // writing in place or appending: the link must be the running
             // user's own (the rule the kernel applies in shared directories)
  kNever,    // creating or truncating: never through a link
};

// Opens `path` (already resolved) without blocking and checks that it is a
// regular file; a FIFO, device or directory is a FileError naming it, and
// so is a link the rule refuses.
int OpenRegularFile(const std::string& path, int flags, Links links);

// Opens as OpenRegularFile does, with `flags`, and takes the share lock,
// retrying while another program holds a conflicting one. A lock is
// granted on the open file, not on the name: when a program replaced the
// file meanwhile, the name is opened and locked again, so we never write
// into a replaced file. Throws FileInUse when the wait runs out, FileError
// on other failures.
int OpenWithShare(const std::string& path, int flags, Links links, Share share);

// False when the name now refers to another file (or to none): a program
// replaced or removed it since `fd` was opened.
bool NameStillRefersTo(int fd, const std::string& path);

// An open-file-description lock of `type` (F_RDLCK, F_WRLCK, F_UNLCK) over
// `length` bytes from `start`, never waiting: false when another open file
// holds a conflicting lock.
bool SetRangeLock(int fd, short type, int64_t start, int64_t length, const std::string& name);
// A write lock over the range, retried for the lock wait; false when it
// was still refused then.
bool WaitForRangeLock(int fd, int64_t start, int64_t length, const std::string& name);

// Writes all `size` bytes at `offset` (or at the current position when
// `offset` is negative). Throws FileError("write", ...).
void WriteAll(int fd, const uint8_t* data, size_t size, int64_t offset, const std::string& name);
// Reads up to `size` bytes at `offset`; fewer only at the end of the file.
size_t ReadUpTo(int fd, uint8_t* data, size_t size, int64_t offset, const std::string& name);
void SyncDescriptor(int fd, const std::string& name);
// What a newly created file would get: 0666 less the umask.
mode_t NewFileMode();
// Announces a step that changes the file system to the test hook, if any.
void FileStep(const char* step);
// Makes a rename or a new entry in the directory durable.
void SyncDirectory(const std::string& directory);
// "dir/sub" for "dir/sub/FILE", "." for "FILE", "/" for "/FILE".
std::string DirectoryOf(const std::string& path);

}  // namespace fm

#endif  // FM_COMMON_FILES_POSIX_IO_H_
