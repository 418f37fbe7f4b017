// The beeper's voice as a stream of samples: tones placed back to back to the sample, rendered
// as a band-limited square wave with short ramps where the sound starts or stops.
//
// An audio device asks for its samples a buffer at a time, on its own thread. A tone handed over
// while an earlier one still sounds starts at the very sample where that one ends, whichever
// buffer that falls in; a tone handed to an idle voice starts with the next buffer. The program
// in foreground mode hands over the next tone only once the earlier ones have sounded, so the
// scheduler reports a tone as sounded as soon as what remains of it fits in the look-ahead
// (one buffer): the next tone then arrives before the buffer in which the last one ends is
// rendered, and follows it without a gap. Nothing here knows the device; the SDL sink and a
// browser sink use it alike (under their own lock).
#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "machine/seam/host.hpp"

namespace platform {

class ToneScheduler {
 public:
  // `look_ahead_samples`: how long before its end a tone counts as sounded (usually the device's
  // buffer size; a larger buffer asked for later lengthens it).
  ToneScheduler(int sample_rate, int look_ahead_samples);

  // Queues one tone behind the others. A frequency of 0, or one too high to render at this
  // rate, is a rest of the same length; a length that is not a positive number is no time.
  void push(const Tone& tone);

  // Renders the next samples. When `tone_of_sample` is given (as long as `out`), it receives for
  // every sample the number of the tone sounding (tones are numbered from 0 in the order pushed),
  // or -1 where the voice is idle.
  void render(std::span<float> out, std::span<std::int64_t> tone_of_sample = {});

  // Tones pushed that are not reported as sounded yet.
  int pending() const;
  // Nothing queued and the sound faded out: the device may pause.
  bool silent() const { return queue_.empty() && gain_ == 0; }
  // Samples rendered so far.
  std::int64_t rendered() const { return position_; }
  int sample_rate() const { return sample_rate_; }

 private:
  struct Scheduled {
    std::int64_t number = 0;
    std::int64_t start = 0;   // first sample
    std::int64_t end = 0;     // one past the last sample
    double frequency_hz = 0;  // 0 for a rest
  };

  float next_sample(std::int64_t& tone_number);

  int sample_rate_;
  int look_ahead_;
  double gain_step_;  // envelope change per sample

  std::deque<Scheduled> queue_;  // the front is sounding (or next to sound)
  std::int64_t pushed_ = 0;      // tones pushed so far
  std::int64_t position_ = 0;    // the next sample to render
  std::int64_t queue_end_ = 0;   // where the last queued tone ends
  double sample_carry_ = 0;      // fractions of a sample carried from tone to tone

  double frequency_hz_ = 0;  // of the oscillator; kept through rests for the ramp down
  double phase_ = 0;         // 0 to 1, one period of the square wave
  double gain_ = 0;          // envelope, 0 to 1
};

}  // namespace platform
