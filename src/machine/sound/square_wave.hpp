// The beeper's voice, shared by every audio sink: its level, its fades and the band-limited
// square wave, so that the window and the browser sound alike.
#pragma once

namespace platform::square_wave {

// A moderate level: the beeper should not drown the room.
inline constexpr double level = 0.18;
// Length of the fade where a sound starts or stops.
inline constexpr double ramp_seconds = 0.0015;
// Above this fraction of the sample rate a square wave cannot be rendered; such tones (far
// above hearing anyway) are rests.
inline constexpr double highest_relative_frequency = 0.45;

// The polynomial band-limited step: rounds off the square wave's jumps so that high tones do not
// alias into lower ones. t is the phase, dt the phase step per sample.
inline double poly_blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace platform::square_wave
