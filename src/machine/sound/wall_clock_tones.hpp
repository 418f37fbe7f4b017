// Tones that are timed but not heard: a model of a sink that sounds tones back to back.
//
// A host without an audio device (or with a virtual clock) uses it to answer tones_pending():
// each tone starts when the one before it ends, or at once when the sink is idle, and counts as
// pending until its end has been reached on the given clock.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>

#include "machine/seam/host.hpp"

namespace platform {

class WallClockTones {
 public:
  explicit WallClockTones(std::function<double()> clock) : clock_(std::move(clock)) {}

  // Takes a tone; returns the time at which it starts.
  double play(const Tone& tone) {
    const double start = std::max(clock_(), end_);
    end_ = start + tone.seconds;
    ends_.push_back(end_);
    return start;
  }

  // Tones taken whose end has not been reached yet.
  int tones_pending() {
    const double now = clock_();
    // The ends are sums of the same lengths the player adds up; allow for their rounding.
    while (!ends_.empty() && ends_.front() <= now + end_tolerance_seconds) ends_.pop_front();
    return static_cast<int>(ends_.size());
  }

  // When the last tone taken ends (or ended).
  double end_seconds() const { return end_; }

 private:
  static constexpr double end_tolerance_seconds = 1e-9;

  std::function<double()> clock_;
  std::deque<double> ends_;
  double end_ = 0;
};

}  // namespace platform
