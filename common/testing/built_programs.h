// Where the tests find the built programs: $FM_BIN_DIR when ctest sets it,
// else the bin/ folder beside the test's own folder in the build tree.
#ifndef FM_COMMON_TESTING_BUILT_PROGRAMS_H_
#define FM_COMMON_TESTING_BUILT_PROGRAMS_H_

#include <string>

namespace fm {

std::string BuiltProgramDir();
// BuiltProgramDir() + "/" + name.
std::string BuiltProgram(const std::string& name);

}  // namespace fm

#endif  // FM_COMMON_TESTING_BUILT_PROGRAMS_H_
