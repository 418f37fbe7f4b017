// The beeper: single tones and music strings, one voice and a queue of 38 tones.
//
// In foreground mode (MF, the start mode) the program waits before each tone until the earlier
// tones have sounded; in background mode (MB) tones are only queued and the program waits only
// while the queue is full. The mode, tempo, octave and default length persist from string to
// string and the mode governs single tones too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host.hpp"

namespace platform {

class Platform;

inline constexpr double ticks_per_second = 18.2;
inline constexpr int tone_queue_length = 38;

// Settings of the music player that persist between strings.
struct MusicSettings {
  int octave = 4;
  int length = 4;
  int tempo = 120;
  bool background = false;
  bool operator==(const MusicSettings&) const = default;
};

// One tone of a music string: the note sounds for 7/8 of its time and is silent for the rest;
// both parts together are one queued tone.
struct MusicTone {
  double frequency_hz = 0;  // 0 for a rest
  double sound_seconds = 0;
  double silent_seconds = 0;
};

struct MusicCommand {
  enum class Kind { tone, foreground, background } kind = Kind::tone;
  MusicTone tone{};
};

// Parses a music string against the settings in force (which it updates). Returns an error
// message for a malformed string, naming the position.
std::string parse_music(std::string_view music, MusicSettings& settings,
                        std::vector<MusicCommand>& out);

class Sound {
 public:
  explicit Sound(Platform& platform) : platform_(platform) {}

  // A tone of `frequency_hz` for `ticks` ticks of 1/18.2 s. A frequency that cannot be played
  // (below 37 Hz, above 32767 Hz) is a silent tone of the same length.
  void tone(double frequency_hz, float ticks);
  // A music string. A malformed string is a programming error and ends the program with a
  // run-time error naming the string.
  void play(std::string_view music);

  const MusicSettings& settings() const { return settings_; }

 private:
  void queue(const Tone& tone);

  Platform& platform_;
  MusicSettings settings_{};
};

}  // namespace platform
