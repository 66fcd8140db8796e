// A board directory for targets that work on files: made once per process
// on a memory file system and emptied before every input.
#ifndef FM_FUZZ_SCRATCH_DIR_H_
#define FM_FUZZ_SCRATCH_DIR_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace fm {

// While it lives, the current directory is the process's scratch
// directory (created on first use), emptied on entry; afterwards the
// directory the run started in is current again, so that libFuzzer's
// relative paths keep working.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

 private:
  int previous_;  // descriptor of the directory to return to
};

void WriteScratchFile(const std::string& name, std::string_view bytes);
std::string ReadScratchFile(const std::string& name);
bool ScratchFileExists(const std::string& name);  // any entry of that name
void MakeScratchFifo(const std::string& name);
void MakeScratchDirectory(const std::string& name);
void SetScratchFileLength(const std::string& name, int64_t length);  // sparse when longer
void MakeScratchFileReadOnly(const std::string& name);

}  // namespace fm

#endif  // FM_FUZZ_SCRATCH_DIR_H_
