// Ending the program: the normal return to the operating system and the run-time error report.
//
// Both unwind to main() as an exception, so every object is destroyed in order and the host
// can write its outputs before the process exits.
#pragma once

#include <string>

namespace platform {

struct ProgramEnd {
  int status = 0;
  std::string message;  // empty for a normal end
};

// Returns to the operating system with the given status.
[[noreturn]] inline void end_program(int status = 0) {
  throw ProgramEnd{status, {}};
}

// The platform's run-time error report: a clear message and a non-zero exit status.
[[noreturn]] inline void run_time_error(std::string message) {
  throw ProgramEnd{1, std::move(message)};
}

}  // namespace platform
