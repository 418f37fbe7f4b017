// The end signals: a handler that only notes the signal; the hosts poll the note.
#include "session/end_signals.hpp"

#include <signal.h>

#include <initializer_list>
#include <string_view>

namespace platform {
namespace {

// The one piece of state outside the program's context: a signal handler can only set a flag.
volatile sig_atomic_t end_requested = 0;

extern "C" void note_end_signal(int signal_number) {
  if (end_requested == 0) end_requested = signal_number;
}

}  // namespace

void catch_end_signals() {
  // Beyond a file-size limit (ulimit -f) a write fails with EFBIG, which the outputs report as
  // they report a full disk, instead of the signal ending the program with a file cut short.
  signal(SIGXFSZ, SIG_IGN);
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

int end_signal_number() {
  return end_requested;
}

std::string_view end_signal_name(int signal_number) {
  switch (signal_number) {
    case SIGTERM:
      return "SIGTERM";
    case SIGINT:
      return "SIGINT";
    case SIGHUP:
      return "SIGHUP";
    case SIGQUIT:
      return "SIGQUIT";
    default:
      return "a signal";
  }
}

}  // namespace platform
