// Ending the program in the browser, which has no C++ exceptions: the message goes to the
// browser's console, the page offers to start again, and this run's stack is put aside for good
// (an Asyncify sleep that nothing wakes). Starting again takes a fresh copy of the program, so
// nothing of this run is left behind in the next.
#include "machine/seam/program_end.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <utility>

// clang-format off
EM_JS(void, web_end_program, (int status, const char* message), {
  var text = message ? UTF8ToString(message) : "";
  if (text) err('wakuwaku-parabola: ' + text);
  Asyncify.handleSleep(function() { Module.wakuHost.ended(status); });
});
// clang-format on

namespace platform {

void end_program(int status) {
  web_end_program(status, nullptr);
  std::abort();  // never reached: nothing wakes the sleep above
}

void run_time_error(std::string message) {
  web_end_program(1, message.c_str());
  std::abort();
}

}  // namespace platform
