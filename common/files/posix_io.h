// Small POSIX helpers shared by the file layer: whole reads and writes that
// survive signals and short transfers, syncs, and the share-mode open.
#ifndef FM_COMMON_FILES_POSIX_IO_H_
#define FM_COMMON_FILES_POSIX_IO_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/files/files.h"

namespace fm {

// Opens `path` (already resolved) with `flags` and takes the share lock,
// retrying while another program holds a conflicting one. Throws FileInUse
// when the wait runs out, FileError on other failures.
int OpenWithShare(const std::string& path, int flags, Share share);

// Writes all `size` bytes at `offset` (or at the current position when
// `offset` is negative). Throws FileError("write", ...).
void WriteAll(int fd, const uint8_t* data, size_t size, int64_t offset,
              const std::string& name);
// Reads up to `size` bytes at `offset`; fewer only at the end of the file.
size_t ReadUpTo(int fd, uint8_t* data, size_t size, int64_t offset,
                const std::string& name);
void SyncDescriptor(int fd, const std::string& name);
// Announces a step that changes the file system to the test hook, if any.
void FileStep(const char* step);
// Makes a rename or a new entry in the directory durable.
void SyncDirectory(const std::string& directory);
// "dir/sub" for "dir/sub/FILE", "." for "FILE", "/" for "/FILE".
std::string DirectoryOf(const std::string& path);

}  // namespace fm

#endif  // FM_COMMON_FILES_POSIX_IO_H_
