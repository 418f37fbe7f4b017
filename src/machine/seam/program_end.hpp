// Ending the program: the normal return to the operating system and the run-time error report.
//
// Where the build has C++ exceptions (the window and the scripted sessions) both unwind to main()
// as an exception, so every object is destroyed in order and the host can write its outputs
// before the process exits. The browser build has none (they would put every call that might
// throw through the page's script): there the host ends the run where it stands, and the page
// starts the next run in a fresh copy of the program.
#pragma once

#include <string>

namespace platform {

struct ProgramEnd {
  int status = 0;
  std::string message;  // empty for a normal end
};

// Returns to the operating system with the given status.
[[noreturn]] void end_program(int status = 0);

// The platform's run-time error report: a clear message and a non-zero exit status.
[[noreturn]] void run_time_error(std::string message);

}  // namespace platform
