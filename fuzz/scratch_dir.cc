/*
 * Gives each fuzz input an emptied working directory. On first use a single directory per process
 * is created with mkdtemp, and it is removed at exit. While a ScratchDir lives, it makes that
 * directory current after emptying it, and its destructor returns through a saved descriptor. The
 * helper functions take names relative to the current directory, so they belong inside a
 * ScratchDir's lifetime. Every failing system call prints its errno text and aborts instead of
 * returning an error.
 */
#include "fuzz/scratch_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace fm {

namespace {

// perror adds the errno message after "what path"; abort then ends the process, so a fuzz run
// never goes on in a half-prepared directory.
[[noreturn]] void Fail(const char* what, const std::string& path) {
  std::perror((std::string(what) + " " + path).c_str());
  std::abort();
}

// Clears one level only: remove() fails on a non-empty subdirectory, and those failures and
// rmdir's are ignored because this runs at exit.
void RemoveScratchDir(const std::string& path) {
  if (DIR* dir = ::opendir(path.c_str())) {
    while (dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") ::remove((path + "/" + name).c_str());
    }
    ::closedir(dir);
  }
  ::rmdir(path.c_str());
}

// Under $FM_FUZZ_SCRATCH when the run script sets it, else /dev/shm: a
// memory file system keeps the many small writes and syncs off the disk.
const std::string& ScratchPath() {
  // A function-local static is initialised once, on the first call, so every ScratchDir in the
  // process shares this one directory.
  static const std::string path = [] {
    const char* base = std::getenv("FM_FUZZ_SCRATCH");
    // /tmp is used only when /dev/shm is not writable.
    if (base == nullptr) base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/fmfuzz.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) Fail("mkdtemp", pattern);
    // atexit takes a plain function pointer, so the lambda cannot capture pattern; the path
    // reaches it through this static instead.
    static std::string removed_at_exit;
    removed_at_exit = pattern;
    std::atexit([] { RemoveScratchDir(removed_at_exit); });
    return pattern;
  }();
  return path;
}

}  // namespace

// The old directory is opened before chdir so the destructor can fchdir back to it; O_CLOEXEC
// keeps the descriptor out of exec'd children.
ScratchDir::ScratchDir() : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (previous_ < 0) Fail("open", ".");
  const std::string& path = ScratchPath();
  if (::chdir(path.c_str()) != 0) Fail("chdir", path);
  DIR* dir = ::opendir(".");
  if (dir == nullptr) Fail("opendir", path);
  // Names are gathered first and removed after closedir, because POSIX leaves open which entries
  // readdir returns when entries are removed during the walk.
  std::vector<std::string> names;
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  // Entries are files, pipes and empty directories.
  for (const std::string& name : names)
    if (::remove(name.c_str()) != 0) Fail("remove", name);
}

ScratchDir::~ScratchDir() {
  if (::fchdir(previous_) != 0) Fail("fchdir", "back");
  ::close(previous_);
}

// trunc drops whatever a longer earlier write left behind; !out catches both a failed open and a
// failed write.
void WriteScratchFile(const std::string& name, std::string_view bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) Fail("write", name);
}

// A missing file aborts rather than reading as empty.
std::string ReadScratchFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) Fail("open", name);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool ScratchFileExists(const std::string& name) {
  struct stat info {};
  return ::stat(name.c_str(), &info) == 0;
}

void MakeScratchFifo(const std::string& name) {
  if (::mkfifo(name.c_str(), 0666) != 0) Fail("mkfifo", name);
}

void MakeScratchDirectory(const std::string& name) {
  if (::mkdir(name.c_str(), 0777) != 0) Fail("mkdir", name);
}

void SetScratchFileLength(const std::string& name, int64_t length) {
  if (::truncate(name.c_str(), length) != 0) Fail("truncate", name);
}

void MakeScratchFileReadOnly(const std::string& name) {
  if (::chmod(name.c_str(), 0444) != 0) Fail("chmod", name);
}

}  // namespace fm
