// The clock: the time of day in seconds since midnight, with fractions.
#pragma once

#include "platform/host.hpp"

namespace platform {

class Clock {
 public:
  explicit Clock(Host& host) : host_(host) {}
  double time_of_day() { return host_.time_of_day_seconds(); }

 private:
  Host& host_;
};

}  // namespace platform
