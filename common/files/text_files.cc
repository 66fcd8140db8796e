// Text files: read at once or line by line, written anew through a
// temporary file, or appended to (logs and reply files).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "common/files/files.h"
#include "common/files/posix_io.h"

namespace fm {

// Grows the string 64 KiB at a time and lets ReadUpTo fill the new room; a step left short ends
// the loop. A 100000-byte file fills the first step, takes 34464 bytes of the second, and is then
// cut back to 100000.
std::string ReadWholeFile(std::string_view name) {
  const std::string path = DosName(name);
  Descriptor file(OpenRegularFile(path, O_RDONLY, Links::kFollow));
  std::string contents;
  size_t total = 0;
  while (true) {
    contents.resize(total + 64 * 1024);
    const size_t got = ReadUpTo(file.get(), reinterpret_cast<uint8_t*>(contents.data()) + total,
                                contents.size() - total, -1, path);
    total += got;
    if (total < contents.size()) break;
  }
  contents.resize(total);
  return contents;
}

// CR LF, LF alone and CR alone each end one line. A last line without an end is kept, and nothing
// follows a trailing end, so "a\r\n" gives one line and "" gives none.
std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    size_t next;
    if (end == std::string_view::npos) {
      end = next = text.size();
    } else if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') {
      // Only a CR directly followed by LF is one end. LF then CR are two ends.
      next = end + 2;
    } else {
      next = end + 1;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = next;
  }
  return lines;
}

std::vector<std::string> ReadTextLines(std::string_view name) {
  return SplitLines(ReadWholeFile(name));
}

// A block size of zero becomes one, so Fill always has room to read into.
TextLineReader::TextLineReader(std::string_view name, size_t longest, size_t block)
    : name_(DosName(name)),
      fd_(OpenRegularFile(name_, O_RDONLY, Links::kFollow)),
      longest_(longest),
      buffer_(block == 0 ? 1 : block) {}

bool TextLineReader::Fill() {
  start_ = 0;
  end_ = ReadUpTo(fd_.get(), reinterpret_cast<uint8_t*>(buffer_.data()), buffer_.size(), -1, name_);
  return end_ > 0;
}

// Refills only once the buffer is used up. A refill that reads nothing means the file has ended.
bool TextLineReader::AtEnd() { return start_ == end_ && !Fill(); }

// Keeps at most longest_ bytes of a line, while the caller still consumes the rest. With longest_
// 5 and "abx" held, two more bytes are added and the remainder is dropped.
void TextLineReader::Append(std::string& line, size_t from, size_t to) const {
  const size_t room = longest_ - std::min(longest_, line.size());
  line.append(buffer_.data() + from, std::min(room, to - from));
}

bool TextLineReader::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  for (;;) {
    if (start_ == end_ && !Fill()) return true;  // the last line has no end
    const char* const begin = buffer_.data() + start_;
    const char* const stop = buffer_.data() + end_;
    const char* found = begin;
    while (found != stop && *found != '\r' && *found != '\n') ++found;
    const size_t at = start_ + static_cast<size_t>(found - begin);
    Append(line, start_, at);
    start_ = at;
    // The block ended inside the line, so refill and keep scanning.
    if (found == stop) continue;
    ++start_;
    // CR LF counts once, even when the LF starts the next block.
    if (*found == '\r' && (start_ < end_ || Fill()) && buffer_[start_] == '\n') ++start_;
    return true;
  }
}

// Writes the contents to a hidden temporary next to the target and gives it the target's mode, or
// the new-file mode if there is no target. It is closed and then moved into place by ReplaceFile;
// on any failure the temporary is unlinked.
void WriteFileAtomically(std::string_view name, std::string_view contents) {
  const std::string target = DosName(name);
  const std::string directory = DirectoryOf(target);
  // A bare name has no slash, so the temporary goes in the current directory with no prefix.
  std::string temp =
      (target.find('/') == std::string::npos ? std::string() : directory + "/") + ".fmtmp.XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) throw FileError("create", temp, errno);
  Descriptor file(fd);
  try {
    struct stat info;
    // Keeps the target's permission bits, so 0640 stays 0640.
    const mode_t mode = ::stat(target.c_str(), &info) == 0 ? (info.st_mode & 07777) : NewFileMode();
    if (::fchmod(fd, mode) != 0) throw FileError("chmod", temp, errno);
    WriteAll(fd, reinterpret_cast<const uint8_t*>(contents.data()), contents.size(), -1, target);
    file.Close(temp);
    ReplaceFile(temp, target);
  } catch (...) {
    ::unlink(temp.c_str());
    throw;
  }
}

void AppendToFile(std::string_view name, std::string_view contents) {
  const std::string path = DosName(name);
  struct stat info;
  // Checked before the open creates the file, so only a new entry costs a directory sync.
  const bool existed = ::stat(path.c_str(), &info) == 0;
  Descriptor file(OpenRegularFile(path, O_WRONLY | O_APPEND | O_CREAT, Links::kOwnOnly));
  struct stat before;
  // The size before this append is where a failed write is cut back to.
  if (::fstat(file.get(), &before) != 0) throw FileError("stat", path, errno);
  try {
    WriteAll(file.get(), reinterpret_cast<const uint8_t*>(contents.data()), contents.size(), -1,
             path);
    SyncDescriptor(file.get(), path);
  } catch (const FileError&) {
    // A reader (the door with a reply file) must never meet half an entry:
    // cut what this append managed to write.
    if (::ftruncate(file.get(), before.st_size) == 0) ::fsync(file.get());
    throw;
  }
  file.Close(path);
  if (!existed) SyncDirectory(DirectoryOf(path));
}

}  // namespace fm
