// The clock: the time of day in seconds since midnight, with fractions.
#pragma once

#include <functional>

#include "machine/seam/host.hpp"

namespace platform {

class Clock {
 public:
  explicit Clock(Host& host) : host_(host) {}
  double time_of_day() { return override_ ? override_() : host_.time_of_day_seconds(); }
  // A recording reads the time of day on its own timeline, so that a replay sees the same.
  void set_source(std::function<double()> source) { override_ = std::move(source); }

 private:
  Host& host_;
  std::function<double()> override_;
};

}  // namespace platform
