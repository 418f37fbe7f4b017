// The end signals: a handler that only notes the signal; the hosts poll the note.
#include "session/end_signals.hpp"

#include <signal.h>

#include <initializer_list>

namespace platform {
namespace {

// The one piece of state outside the program's context: a signal handler can only set a flag.
volatile sig_atomic_t end_requested = 0;

extern "C" void note_end_signal(int) {
  end_requested = 1;
}

}  // namespace

void catch_end_signals() {
  for (const int signal_number : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
    struct sigaction before {};
    if (sigaction(signal_number, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
    struct sigaction note {};
    note.sa_handler = &note_end_signal;
    sigemptyset(&note.sa_mask);
    sigaction(signal_number, &note, nullptr);
  }
}

bool end_signal_received() {
  return end_requested != 0;
}

}  // namespace platform
