// fmweb's command line.
#ifndef FM_WEB_COMMAND_LINE_H_
#define FM_WEB_COMMAND_LINE_H_

#include <string>
#include <vector>

#include "web/site.h"

namespace fm {

extern const char kWebUsage[];

// `arguments` without the program's name (--help and --version are
// answered before). Throws WrongCommandLine naming the problem.
SiteOptions ParseWebCommand(const std::vector<std::string>& arguments);

}  // namespace fm

#endif  // FM_WEB_COMMAND_LINE_H_
