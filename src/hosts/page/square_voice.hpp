// The beeper's voice for the browser: a square wave rendered into sample buffers ahead of time.
//
// It sounds like the window build's beeper: the same level, the same band-limited square wave,
// the same fade of a millisecond and a half where the sound starts or stops, and an oscillator
// whose phase runs on from tone to tone. Because the browser plays scheduled buffers, each tone
// is rendered when it is handed over; the fade after a tone is rendered into its buffer too and
// cut off when the next tone follows without a gap.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

class SquareVoice {
 public:
  explicit SquareVoice(int sample_rate);

  int sample_rate() const { return sample_rate_; }

  // Renders one tone of `frames` samples (a frequency of 0, or one too high to render, is a
  // rest) into `out`, followed by the fade that would follow if nothing came next. A rest is
  // rendered only as far as its fade: after that it is silence, and a rest that starts in
  // silence renders nothing.
  void render_tone(double frequency_hz, std::int64_t frames, std::vector<float>& out);
  // The voice fell silent after the last tone (nothing followed it at once): the fade that was
  // rendered after that tone has played.
  void go_quiet();

 private:
  struct State {
    bool sounding = false;
    double frequency_hz = 0;
    double phase = 0;  // 0 to 1, one period
    double gain = 0;   // envelope, 0 to 1
  };

  float next_sample(State& s) const;

  int sample_rate_;
  double gain_step_;
  State state_{};
};

}  // namespace platform
