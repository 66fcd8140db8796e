#include <unistd.h>

#include <iostream>

#include "common/console/curses_terminal.h"
#include "common/console/headless_terminal.h"
#include "common/console/terminal.h"
#include "common/errors.h"

namespace fm {

std::unique_ptr<Terminal> OpenTerminal() {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    try {
      return std::make_unique<CursesTerminal>();
    } catch (const FatalError& error) {
      // An unknown terminal type still gets the screens, as plain text.
      std::cerr << error.what() << "; showing the screens as plain text\n";
    }
  }
  return std::make_unique<HeadlessTerminal>(std::cin, std::cout);
}

}  // namespace fm
