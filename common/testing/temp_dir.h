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

}  // namespace fm

#endif  // FM_COMMON_TESTING_TEMP_DIR_H_
