// The beeper's sample stream: placing tones on the sample timeline and rendering the square wave.
#include "machine/sound/tone_scheduler.hpp"

#include <algorithm>
#include <cmath>

#include "machine/sound/square_wave.hpp"

namespace platform {

using square_wave::highest_relative_frequency;
using square_wave::level;
using square_wave::poly_blep;
using square_wave::ramp_seconds;

ToneScheduler::ToneScheduler(int sample_rate, int look_ahead_samples)
    : sample_rate_(std::max(1, sample_rate)),
      look_ahead_(std::max(0, look_ahead_samples)),
      gain_step_(1.0 / (ramp_seconds * std::max(1, sample_rate))) {}

void ToneScheduler::push(const Tone& tone) {
  const double seconds = tone.seconds > 0 && std::isfinite(tone.seconds) ? tone.seconds : 0.0;
  // An idle voice starts afresh with the next sample it renders; a busy one places the tone
  // where the last queued tone ends.
  if (queue_.empty()) {
    queue_end_ = position_;
    sample_carry_ = 0;
  }
  const double samples = seconds * sample_rate_ + sample_carry_;
  const double whole = std::floor(samples);
  sample_carry_ = samples - whole;
  const double relative = tone.frequency_hz / sample_rate_;
  const bool audible = relative > 0 && relative < highest_relative_frequency;
  Scheduled s;
  s.number = pushed_++;
  s.start = queue_end_;
  s.end = queue_end_ + static_cast<std::int64_t>(whole);
  s.frequency_hz = audible ? tone.frequency_hz : 0.0;
  queue_end_ = s.end;
  queue_.push_back(s);
}

int ToneScheduler::pending() const {
  // Ends grow along the queue: count from the back the tones that end beyond the look-ahead.
  const std::int64_t reported_until = position_ + look_ahead_;
  int count = 0;
  for (auto it = queue_.rbegin(); it != queue_.rend() && it->end > reported_until; ++it) ++count;
  return count;
}

float ToneScheduler::next_sample(std::int64_t& tone_number) {
  while (!queue_.empty() && queue_.front().end <= position_) queue_.pop_front();
  const Scheduled* now =
      queue_.empty() || queue_.front().start > position_ ? nullptr : &queue_.front();
  tone_number = now != nullptr ? now->number : -1;
  const bool sounding = now != nullptr && now->frequency_hz > 0;
  if (sounding) frequency_hz_ = now->frequency_hz;
  ++position_;
  // The envelope follows the tone: up while a tone sounds, down in rests and when idle; the
  // oscillator keeps running at the last pitch, so the fade is of that pitch.
  if (sounding) {
    gain_ = std::min(1.0, gain_ + gain_step_);
  } else {
    gain_ = std::max(0.0, gain_ - gain_step_);
  }
  if (gain_ <= 0) return 0.0f;
  const double dt = frequency_hz_ / sample_rate_;
  double shifted = phase_ + 0.5;
  if (shifted >= 1.0) shifted -= 1.0;
  const double square =
      (phase_ < 0.5 ? 1.0 : -1.0) + poly_blep(phase_, dt) - poly_blep(shifted, dt);
  phase_ += dt;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(square * gain_ * level);
}

void ToneScheduler::render(std::span<float> out, std::span<std::int64_t> tone_of_sample) {
  // A device that asks for more at a time than the look-ahead covers gets a longer one.
  look_ahead_ = std::max(look_ahead_, static_cast<int>(out.size()));
  const bool log = tone_of_sample.size() >= out.size();
  for (std::size_t n = 0; n < out.size(); ++n) {
    std::int64_t number = -1;
    out[n] = next_sample(number);
    if (log) tone_of_sample[n] = number;
  }
  // Tones that ended with the last sample leave the queue now, so that silent() is up to date.
  while (!queue_.empty() && queue_.front().end <= position_) queue_.pop_front();
}

}  // namespace platform
