#include <iostream>
#include <string>
#include <vector>

#include "check/check.h"
#include "check/command_line.h"

int main(int argc, char** argv) {
  const fm::CheckCommand command =
      fm::ParseCheckCommand(std::vector<std::string>(argv + 1, argv + argc));
  switch (command.action) {
    case fm::CheckCommand::kHelp:
      std::cout << fm::kCheckUsage;
      return 0;
    case fm::CheckCommand::kVersion:
      std::cout << "fmcheck 3.0\n";
      return 0;
    case fm::CheckCommand::kWrong:
      std::cerr << command.problem << '\n';
      return fm::kBoardNotChecked;
    case fm::CheckCommand::kCheck:
      break;
  }
  const int status = fm::CheckBoard(command.config_name, command.quiet, std::cout, std::cerr);
  std::cout.flush();
  return std::cout ? status : fm::kBoardNotChecked;
}
