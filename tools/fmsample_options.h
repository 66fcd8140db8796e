// The command line of fmsample.
#ifndef FM_TOOLS_FMSAMPLE_OPTIONS_H_
#define FM_TOOLS_FMSAMPLE_OPTIONS_H_

#include <string>
#include <vector>

#include "tools/fmsample.h"

namespace fm {

extern const char kSampleUsage[];

struct SampleArguments {
  std::string directory;
  SampleOptions options;
  bool help = false;
};

// False with `error` set when the arguments (without the program name)
// are not a valid command line. The clock dates the board when --today is
// not given.
bool ParseSampleArguments(const std::vector<std::string>& args, const Clock& clock,
                          SampleArguments& result, std::string& error);

}  // namespace fm

#endif  // FM_TOOLS_FMSAMPLE_OPTIONS_H_
