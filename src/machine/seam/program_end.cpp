// Ending the program by unwinding to main() (see program_end.hpp).
#include "machine/seam/program_end.hpp"

#include <utility>

namespace platform {

void end_program(int status) {
  throw ProgramEnd{status, {}};
}

void run_time_error(std::string message) {
  throw ProgramEnd{1, std::move(message)};
}

}  // namespace platform
