// How each program's main runs: the terminal opened and always restored,
// error stops reported, exit status chosen.
#ifndef FM_COMMON_CONSOLE_PROGRAM_H_
#define FM_COMMON_CONSOLE_PROGRAM_H_

#include <functional>
#include <string>

#include "common/console/console.h"
#include "common/errors.h"

namespace fm {

// The command tail as DOS passed it: the arguments joined by one blank.
std::string CommandTail(int argc, char** argv);

// Opens the terminal, runs `body` with a console on it and returns the exit
// status: 0 when body returns; 1 after an error stop (report on the screen
// and on standard error) or when input ended while an answer was awaited.
// The terminal is restored on every ending, signals included.
int RunProgram(const std::function<void(Console&)>& body);

}  // namespace fm

#endif  // FM_COMMON_CONSOLE_PROGRAM_H_
