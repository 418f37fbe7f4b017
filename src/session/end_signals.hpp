// The signals that ask the program to end (SIGTERM, SIGINT, SIGHUP and SIGQUIT): caught from the
// first moment of the run and turned into the window's quit request, so that a signal ends the
// program through its quit sequence however early it comes.
#pragma once

namespace platform {

// Installs the handlers; called first thing in main(). A signal that was ignored when the
// program started stays ignored (nohup, a background job's SIGINT).
void catch_end_signals();

// Whether one of the signals has arrived since the start.
bool end_signal_received();

}  // namespace platform
