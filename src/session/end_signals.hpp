// The signals that ask the program to end (SIGTERM, SIGINT, SIGHUP and SIGQUIT): caught from the
// first moment of the run and turned into the window's quit request, so that a signal ends the
// program through its quit sequence however early it comes.
#pragma once

#include <string_view>

namespace platform {

// Installs the handlers; called first thing in main(). A signal that was ignored when the
// program started stays ignored (nohup, a background job's SIGINT). SIGXFSZ (a file grown past
// the file-size limit) is ignored: the write fails instead, and is reported.
void catch_end_signals();

// Whether one of the signals has arrived since the start.
bool end_signal_received();

// The first of the signals that arrived (SIGTERM, ...), or 0.
int end_signal_number();

// The signal's name for a message ("SIGTERM").
std::string_view end_signal_name(int signal_number);

}  // namespace platform
