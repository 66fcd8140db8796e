// The built programs of build/bin, run headless by the fault tests.
#ifndef FM_FAULTS_RUN_PROGRAM_H_
#define FM_FAULTS_RUN_PROGRAM_H_

#include <string>

namespace fm {

struct Outcome {
  int status = -1;  // exit status; -1 after a signal (a crash)
  std::string screen, report;
};

// Runs `program` in the current directory with `input` as its keyboard.
// The screens and reports go to files outside it, so no pattern sees them.
// `as_nobody` runs it as user 65534 (the caller runs as root).
Outcome RunProgram(const std::string& program, const std::string& tail, const std::string& input,
                   bool as_nobody = false);

bool Has(const std::string& text, const std::string& part);

}  // namespace fm

#endif  // FM_FAULTS_RUN_PROGRAM_H_
