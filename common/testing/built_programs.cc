/*
 * Finds the folder of the built programs: $FM_BIN_DIR when set, otherwise the bin folder beside
 * the parent of the folder holding the running executable, found through /proc/self/exe.
 */
#include "common/testing/built_programs.h"

#include <cstdlib>
#include <filesystem>

namespace fm {

std::string BuiltProgramDir() {
  // Any value that is set is returned as it stands, even an empty one.
  if (const char* dir = std::getenv("FM_BIN_DIR")) return dir;
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin")
      .string();
}

std::string BuiltProgram(const std::string& name) { return BuiltProgramDir() + "/" + name; }

}  // namespace fm
