// A fresh board directory for a test: created, made current, removed.
#ifndef FM_COMMON_TESTING_TEMP_DIR_H_
#define FM_COMMON_TESTING_TEMP_DIR_H_

#include <cstdint>
#include <string>
#include <vector>

namespace fm {

class TempDir {
 public:
  TempDir();   // mkdtemp under $TMPDIR and chdir into it
  ~TempDir();  // chdir back and remove the tree
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Whole-file helpers for tests (current directory).
std::string ReadFileBytes(const std::string& name);
void WriteFileBytes(const std::string& name, const std::string& bytes);

// While it lives, no file of this process may grow past `bytes`: a write
// beyond stops part way with EFBIG, as on a full disk, instead of SIGXFSZ
// ending the test. The limit and the signal are put back however the
// test leaves the scope.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  uint64_t saved_current_ = 0;
};

}  // namespace fm

#endif  // FM_COMMON_TESTING_TEMP_DIR_H_
