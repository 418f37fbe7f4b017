// The beeper: single tones and music strings, one voice and a queue of 38 tones.
//
// In foreground mode (MF, the start mode) the program waits before each tone until the earlier
// tones have sounded; in background mode (MB) tones are only queued and the program waits only
// while the queue is full. The mode, tempo, octave and default length persist from string to
// string and the mode governs single tones too.
//
// The player predicts when each queued tone ends (a tone starts when the one before it ends, or
// now when the voice is idle) and waits for exactly that moment, so a host with a virtual clock
// is never overshot; a real device that lags behind the prediction is waited for in small steps.
#pragma once

#include <deque>
#include <span>
#include <string_view>

#include "machine/seam/host.hpp"
#include "machine/sound/music.hpp"

namespace platform {

class MachinePort;

inline constexpr double ticks_per_second = 18.2;
inline constexpr int tone_queue_length = 38;
// The range of frequencies the beeper can sound; anything else is a silent tone.
inline constexpr double lowest_frequency_hz = 37;
inline constexpr double highest_frequency_hz = 32767;

// The frequency the sink is given: the frequency itself when it can be played, else 0 (silent).
double playable_frequency(double frequency_hz);

class Sound {
 public:
  Sound(MachinePort& machine, Host& host) : machine_(machine), host_(host) {}

  // A tone of `frequency_hz` for `ticks` ticks of 1/18.2 s. A frequency that cannot be played
  // (below 37 Hz, above 32767 Hz, not a number) is a silent tone of the same length. A length
  // that is negative or not a number is a programming error (run-time error).
  // Each tone and string queued is an interruption point (see platform.hpp): the HELP trap, the
  // picture and volume keys or the end of the program may run while it waits for the queue.
  void tone(double frequency_hz, float ticks);
  // A music string. A malformed string is a programming error and ends the program with a
  // run-time error naming the string.
  void play(std::string_view music);

  const MusicSettings& settings() const { return settings_; }
  // Sets the mode as "MF" or "MB" in a string would, leaving tempo, octave and length.
  void set_mode(MusicMode mode) { settings_.mode = mode; }
  // Holds the program until every queued tone has sounded.
  void wait_until_sounded() { wait_until_pending_at_most(0); }
  // Queued tones that have not finished sounding (each note of a string counts once).
  int tones_pending();

 private:
  struct Queued {
    double end_seconds = 0;  // predicted end, in host seconds
    int host_tones = 0;      // a note is handed over as its sounding and its silent part
  };

  // Waits as the mode requires, then hands the parts of one queued tone to the host.
  void queue(std::span<const Tone> parts);
  void wait_until_pending_at_most(int allowed);

  MachinePort& machine_;
  Host& host_;
  MusicSettings settings_{};
  std::deque<Queued> queued_;
  double predicted_end_ = 0;
};

}  // namespace platform
