// The music macro notation of the beeper: a parser from music strings to queued tones.
//
// Notes A-G ("+" or "#" sharp, "-" flat) with an optional length and dots, rests R and P, N n,
// O n, ">" and "<", L n, T n, MF and MB; upper and lower case alike, blanks ignored. Octave 2
// holds middle C and the A of 440 Hz (equal temperament). A note of length L lasts
// 240 / (T x L) seconds and sounds for 7/8 of it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whether the program waits for the tones (foreground) or only queues them (background).
enum class MusicMode { foreground, background };

// Settings of the music player that persist between strings.
struct MusicSettings {
  int octave = 4;
  int length = 4;
  int tempo = 120;
  MusicMode mode = MusicMode::foreground;
  bool operator==(const MusicSettings&) const = default;
};

// One tone of a music string: the note sounds for 7/8 of its time and is silent for the rest;
// both parts together are one queued tone. A rest sounds nothing for its whole time.
struct MusicTone {
  double frequency_hz = 0;  // 0 for a rest
  double sound_seconds = 0;
  double silent_seconds = 0;
  bool operator==(const MusicTone&) const = default;
};

struct MusicCommand {
  enum class Kind { tone, foreground, background } kind = Kind::tone;
  MusicTone tone{};
};

inline constexpr int lowest_octave = 0;
// Each dot after a note or rest lengthens it by half of what it had; more than this many is
// refused (a whole note at the slowest tempo with four dots lasts about 38 seconds).
inline constexpr int max_dots = 4;
inline constexpr int highest_octave = 6;

// The equal-tempered frequency of a semitone of an octave (semitone 0 is C, 9 is A; values
// outside 0-11 reach into the neighbouring octaves).
double note_frequency(int octave, int semitone);

// Parses a music string against the settings in force, appending its commands to `out` and
// updating the settings. Returns an empty string, or for a malformed string an error message
// naming the position (then neither `settings` nor `out` is changed).
std::string parse_music(std::string_view music, MusicSettings& settings,
                        std::vector<MusicCommand>& out);

}  // namespace platform
