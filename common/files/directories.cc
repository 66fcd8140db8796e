// Directories of plain files by path, and new files streamed into them:
// what a program writes outside the board's directory.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "common/files/files.h"
#include "common/files/posix_io.h"

namespace fm {

namespace {

constexpr size_t kOutputBufferBytes = 256 * 1024;

// Entries of the open directory `fd`; closes it.
std::vector<DirectoryEntry> ReadEntries(int fd, const std::string& path) {
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    const int error = errno;
    ::close(fd);
    throw FileError("list", path, error);
  }
  std::vector<DirectoryEntry> entries;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat info;
    const bool plain = ::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                       S_ISREG(info.st_mode);
    entries.push_back({name, plain});
  }
  ::closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return entries;
}

int OpenDirectory(int at, const std::string& name, const std::string& path) {
  const int fd = ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) throw FileError("open", path, errno);
  return fd;
}

// Empties the directory `name` under `at` and removes it.
void RemoveTreeAt(int at, const std::string& name, const std::string& path) {
  const std::vector<DirectoryEntry> entries = ReadEntries(OpenDirectory(at, name, path), path);
  const int fd = OpenDirectory(at, name, path);
  try {
    for (const DirectoryEntry& entry : entries) {
      const std::string inner = path + "/" + entry.name;
      struct stat info;
      if (::fstatat(fd, entry.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
          S_ISDIR(info.st_mode)) {
        RemoveTreeAt(fd, entry.name, inner);
        continue;
      }
      FileStep("delete");
      if (::unlinkat(fd, entry.name.c_str(), 0) != 0 && errno != ENOENT)
        throw FileError("delete", inner, errno);
    }
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  FileStep("delete");
  if (::unlinkat(at, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
    throw FileError("delete", path, errno);
}

}  // namespace

PathType TypeOfPath(std::string_view path) {
  struct stat info;
  if (::lstat(std::string(path).c_str(), &info) != 0) return PathType::kMissing;
  return S_ISDIR(info.st_mode) ? PathType::kDirectory : PathType::kOther;
}

std::vector<DirectoryEntry> ListDirectory(std::string_view path) {
  const std::string name(path);
  return ReadEntries(OpenDirectory(AT_FDCWD, name, name), name);
}

void MakeDirectory(std::string_view path) {
  const std::string name(path);
  FileStep("write");
  if (::mkdir(name.c_str(), 0777) != 0) throw FileError("create", name, errno);
}

void RemoveTree(std::string_view path) {
  const std::string name(path);
  switch (TypeOfPath(name)) {
    case PathType::kMissing: return;
    case PathType::kDirectory: RemoveTreeAt(AT_FDCWD, name, name); return;
    case PathType::kOther:
      FileStep("delete");
      if (::unlink(name.c_str()) != 0 && errno != ENOENT) throw FileError("delete", name, errno);
      return;
  }
}

std::string RealPath(std::string_view path) {
  const std::string name(path);
  char resolved[PATH_MAX];
  if (!::realpath(name.c_str(), resolved)) throw FileError("resolve", name, errno);
  return resolved;
}

std::string SwapInDirectory(std::string_view fresh, std::string_view target,
                            std::string_view spare) {
  const std::string from(fresh), to(target), aside(spare);
  std::string previous;
  SyncDirectory(from);  // the new files' names are on disk before they go live
  FileStep("rename");
  if (TypeOfPath(to) == PathType::kMissing) {
    if (::rename(from.c_str(), to.c_str()) != 0) throw FileError("rename", from, errno);
  } else if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
    previous = from;
  } else if (errno == EINVAL || errno == ENOSYS) {
    // No exchange on this file system: two renames, with a moment between
    // them in which `target` is missing.
    if (::rename(to.c_str(), aside.c_str()) != 0) throw FileError("rename", to, errno);
    if (::rename(from.c_str(), to.c_str()) != 0) {
      const int error = errno;
      ::rename(aside.c_str(), to.c_str());
      throw FileError("rename", from, error);
    }
    previous = aside;
  } else {
    throw FileError("rename", from, errno);
  }
  SyncDirectory(DirectoryOf(to));
  return previous;
}

RunLock::RunLock(std::string path) : path_(std::move(path)) {
  // The open checks, once the lock is granted, that the name still holds
  // the file it locked: a run that removed it as it ended is then no lock.
  fd_ = Descriptor(OpenWithShare(path_, O_RDWR | O_CREAT, Links::kNever, Share::kPlain));
}

RunLock::~RunLock() {
  // Removed while still held, so the next run finds the name free or its
  // own file.
  ::unlink(path_.c_str());
}

OutputFile::OutputFile(std::string path, Existing existing) : path_(std::move(path)) {
  FileStep("write");
  if (existing == Existing::kOverwrite) {
    Descriptor old(OpenRetrying(path_, O_WRONLY | O_CREAT | O_NOFOLLOW));
    struct stat info;
    if (old.is_open() && ::fstat(old.get(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_nlink == 1) {
      fd_ = std::move(old);
      overwriting_ = true;
    } else if (::unlink(path_.c_str()) != 0 && errno != ENOENT) {
      throw FileError("delete", path_, errno);
    }
  }
  if (!fd_.is_open()) {
    const int fd = OpenRetrying(path_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    if (fd < 0) throw FileError("create", path_, errno);
    fd_ = Descriptor(fd);
  }
  buffer_.reserve(kOutputBufferBytes);
}

OutputFile::~OutputFile() = default;

void OutputFile::Write(std::string_view text) {
  if (buffer_.size() + text.size() > kOutputBufferBytes) Flush();
  if (text.size() >= kOutputBufferBytes) {
    WriteAll(fd_.get(), reinterpret_cast<const uint8_t*>(text.data()), text.size(), -1, path_);
  } else {
    buffer_.append(text);
  }
  bytes_written_ += static_cast<int64_t>(text.size());
}

void OutputFile::Flush() {
  if (buffer_.empty()) return;
  WriteAll(fd_.get(), reinterpret_cast<const uint8_t*>(buffer_.data()), buffer_.size(), -1, path_);
  buffer_.clear();
  // The disk starts on each full buffer now, so the sync at Close finds
  // little left to wait for. A hint: its failure changes nothing.
  if (bytes_written_ - bytes_flushed_ >= static_cast<int64_t>(kOutputBufferBytes / 2)) {
    ::sync_file_range(fd_.get(), bytes_flushed_, bytes_written_ - bytes_flushed_,
                      SYNC_FILE_RANGE_WRITE);
  }
  bytes_flushed_ = bytes_written_;
}

void OutputFile::Complete() {
  Flush();
  // Written over an older file: what it held beyond the new end goes.
  if (overwriting_) {
    if (::ftruncate(fd_.get(), bytes_written_) != 0) throw FileError("truncate", path_, errno);
    overwriting_ = false;
  }
}

void OutputFile::Finish() {
  Complete();
  ::sync_file_range(fd_.get(), 0, 0, SYNC_FILE_RANGE_WRITE);  // a hint, as above
  std::string().swap(buffer_);
}

void OutputFile::Close() {
  Complete();
  SyncDescriptor(fd_.get(), path_);
  fd_.Close(path_);
}

void OutputFile::CloseUnsynced() {
  Complete();
  fd_.Close(path_);
}

FileSystemSync::FileSystemSync(std::string directory) : path_(std::move(directory)) {
  const int fd = OpenRetrying(path_, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (fd < 0) throw FileError("open", path_, errno);
  fd_ = Descriptor(fd);
}

void FileSystemSync::Sync() {
  FileStep("sync");
  if (::syncfs(fd_.get()) != 0) throw FileError("sync", path_, errno);
}

}  // namespace fm
