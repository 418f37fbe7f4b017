// Recording of a pupil's input as a scripted session, for demonstrations and bug reports.
//
// The recorder follows the program's own timeline, the one a scripted session replays on: one
// millisecond per pointer read plus the length of every wait. Input changes seen by a pointer
// read and key presses are written at that time, with `wait` lines in between, so that replaying
// the script without a display gives the same screens.
#pragma once

#include <fstream>
#include <string>

#include "platform/host.hpp"

namespace platform {

class Recorder {
 public:
  // Opens the file; `ok()` tells whether it could be written.
  Recorder(const std::string& path, double time_of_day);
  bool ok() const { return static_cast<bool>(out_); }

  // The program's timeline since the start of the recording, at host time `host_now`.
  double session_seconds(double host_now) const;
  // Time of day on that timeline (the clock a replay sees).
  double time_of_day(double host_now) const {
    return start_time_of_day_ + session_seconds(host_now);
  }

  void pointer_read(const PointerState& device, double host_now);
  void key(HostEventKind kind, double host_now);
  // A wait of the program (a pause, a timed wait, a sound) runs on the timeline as it passes;
  // waits inside waits (the HELP key during a sound) count once.
  void begin_wait(double host_now);
  // Time the program spends outside waits on the timeline (a pointer read's millisecond).
  void advance(double seconds) { session_ += seconds; }
  void end_wait(double host_now);
  // Writes the time from the last input to the end, so a replay runs as long.
  void finish(double host_now);

 private:
  void write_wait(double session);
  void line(const std::string& text);

  std::ofstream out_;
  double start_time_of_day_ = 0;
  double session_ = 0;     // timeline outside waits
  double wait_start_ = 0;  // host time at which the outermost running wait began
  int wait_depth_ = 0;
  long long written_ns_ = 0;  // timeline up to which `wait` lines have been written
  PointerState last_{};
  bool first_read_ = true;
};

// "HH:MM:SS.mmm" of a time of day in seconds.
std::string format_clock(double time_of_day);

}  // namespace platform
