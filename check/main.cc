/*
 * Runs fmcheck. Help and version requests are answered first, then the arguments after the program
 * name are parsed, and a parse problem is printed to standard error and ends with the not-checked
 * status before any board file is read.
 */
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "check/check.h"
#include "check/command_line.h"
#include "common/console/program.h"

int main(int argc, char** argv) {
  const fm::ProgramInfo program{"fmcheck", fm::kCheckUsage};
  if (const std::optional<int> status = fm::AnswerHelpOrVersion(program, argc, argv)) {
    return *status;
  }
  const fm::CheckCommand command =
      fm::ParseCheckCommand(std::vector<std::string>(argv + 1, argv + argc));
  if (!command.problem.empty()) {
    std::cerr << command.problem << '\n';
    return fm::kBoardNotChecked;
  }
  const int status = fm::CheckBoard(command.config_name, command.quiet, std::cout, std::cerr);
  std::cout.flush();
  // A failed write to standard output, seen after the flush, replaces the check's own status with
  // not checked.
  return std::cout ? status : fm::kBoardNotChecked;
}
