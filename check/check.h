// FMCHECK: a read-only check of the whole board in the current directory.
#ifndef FM_CHECK_CHECK_H_
#define FM_CHECK_CHECK_H_

#include <ostream>
#include <string>

namespace fm {

constexpr int kBoardSound = 0;
constexpr int kBoardHasFindings = 1;
constexpr int kBoardNotChecked = 2;

// Checks every file of the board, changing and creating nothing. Writes the
// findings to `out`, then (unless `quiet`) one summary line; a reason why
// the board cannot be checked goes to `err`. Returns the exit status.
int CheckBoard(const std::string& config_name, bool quiet, std::ostream& out, std::ostream& err);

}  // namespace fm

#endif  // FM_CHECK_CHECK_H_
