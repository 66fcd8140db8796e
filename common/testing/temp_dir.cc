/*
 * Test scaffolding. TempDir creates a unique directory and makes it current for as long as it
 * lives. ReadFileBytes and WriteFileBytes read and write whole files. FileSizeLimit lowers the
 * soft RLIMIT_FSIZE while SIGXFSZ is ignored, and puts the limit back when it goes out of scope.
 */
#include "common/testing/temp_dir.h"

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fm {

TempDir::TempDir() {
  // Saved before the directory changes, so the destructor can return to it.
  previous_ = std::filesystem::current_path().string();
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp replaces the XXXXXX in place, which is why the buffer
  // must be writable.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/fmtest.XXXXXX";
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  // The error_code overloads keep the destructor from throwing. The process leaves the directory
  // before the tree is removed.
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + name);
  std::ostringstream out;
  // Streaming rdbuf copies the whole file, embedded zero bytes included.
  out << in.rdbuf();
  return out.str();
}

void WriteFileBytes(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A single check after the write also catches a failure to open the file.
  if (!out) throw std::runtime_error("cannot write " + name);
}

FileSizeLimit::FileSizeLimit(uint64_t bytes) {
  ::signal(SIGXFSZ, SIG_IGN);
  // SIGXFSZ is ignored before the limit is lowered, so a write past it fails with EFBIG instead of
  // ending the process.
  rlimit limit;
  ::getrlimit(RLIMIT_FSIZE, &limit);
  // Only the soft limit is saved and changed; the hard limit stays as it was.
  saved_current_ = limit.rlim_cur;
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
  rlimit limit;
  ::getrlimit(RLIMIT_FSIZE, &limit);
  // The destructor restores the saved soft limit, then resets SIGXFSZ to its default handling.
  limit.rlim_cur = saved_current_;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  ::signal(SIGXFSZ, SIG_DFL);
}

}  // namespace fm
