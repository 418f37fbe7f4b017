// The browser beeper's square wave: the same shape, level and fades as the window build's.
#include "hosts/page/square_voice.hpp"

#include <algorithm>
#include <cmath>

#include "machine/sound/square_wave.hpp"

namespace platform {

using square_wave::highest_relative_frequency;
using square_wave::level;
using square_wave::poly_blep;
using square_wave::ramp_seconds;

SquareVoice::SquareVoice(int sample_rate)
    : sample_rate_(sample_rate), gain_step_(1.0 / (ramp_seconds * sample_rate)) {}

float SquareVoice::next_sample(State& s) const {
  // The envelope follows the tone: up while a tone sounds, down in rests and when idle; the
  // oscillator keeps running at the last pitch, so the fade is of that pitch.
  if (s.sounding) {
    s.gain = std::min(1.0, s.gain + gain_step_);
  } else {
    s.gain = std::max(0.0, s.gain - gain_step_);
  }
  double value = 0;
  if (s.gain > 0) {
    const double dt = s.frequency_hz / sample_rate_;
    double shifted = s.phase + 0.5;
    if (shifted >= 1.0) shifted -= 1.0;
    const double square =
        (s.phase < 0.5 ? 1.0 : -1.0) + poly_blep(s.phase, dt) - poly_blep(shifted, dt);
    value = square * s.gain * level;
    s.phase += dt;
    if (s.phase >= 1.0) s.phase -= 1.0;
  }
  return static_cast<float>(value);
}

void SquareVoice::render_tone(double frequency_hz, std::int64_t frames, std::vector<float>& out) {
  out.clear();
  const double relative = frequency_hz / sample_rate_;
  // A tone too short for a single sample never sounds, and leaves the pitch as it was.
  state_.sounding = frames > 0 && relative > 0 && relative < highest_relative_frequency;
  if (state_.sounding) state_.frequency_hz = frequency_hz;
  for (std::int64_t n = 0; n < frames; ++n) {
    if (!state_.sounding && state_.gain <= 0) break;  // the rest of a rest is silence
    out.push_back(next_sample(state_));
  }
  // The fade that follows when nothing comes next, rendered on a copy: the voice itself stays
  // at the tone's end, for a tone that follows at once.
  State tail = state_;
  tail.sounding = false;
  while (tail.gain > 0) out.push_back(next_sample(tail));
}

void SquareVoice::go_quiet() {
  state_.sounding = false;
  while (state_.gain > 0) next_sample(state_);
}

}  // namespace platform
