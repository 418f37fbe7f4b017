// Writing the input of a session as script lines on the program's timeline.
#include "platform/recorder.hpp"

#include <cmath>
#include <cstdio>

namespace platform {

std::string format_clock(double time_of_day) {
  long long ms = std::llround(std::fmod(time_of_day, 86400.0) * 1000.0);
  if (ms >= 86400000LL) ms -= 86400000LL;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld.%03lld", ms / 3600000,
                (ms / 60000) % 60, (ms / 1000) % 60, ms % 1000);
  return buffer;
}

Recorder::Recorder(const std::string& path, double time_of_day)
    : out_(path, std::ios::binary | std::ios::trunc), start_time_of_day_(time_of_day) {
  // The replay starts at the same time of day; the challenge's problems follow from it.
  line("# recorded by wakuwaku-parabola --record");
  line("clock " + format_clock(time_of_day));
}

void Recorder::line(const std::string& text) {
  out_ << text << '\n';
  out_.flush();
}

double Recorder::session_seconds(double host_now) const {
  return wait_depth_ > 0 ? session_ + (host_now - wait_start_) : session_;
}

void Recorder::begin_wait(double host_now) {
  if (wait_depth_++ == 0) wait_start_ = host_now;
}

void Recorder::end_wait(double host_now) {
  if (wait_depth_ == 0) return;
  if (--wait_depth_ == 0) session_ += host_now - wait_start_;
}

void Recorder::write_wait(double session) {
  // Lines are written at the nanosecond at or before the moment the program saw them, so a
  // replay has them in place at the same step of the program.
  const auto due_ns = static_cast<long long>(std::floor(session * 1e9 + 1e-3));
  if (due_ns <= written_ns_) return;
  const long long step = due_ns - written_ns_;
  char buffer[48];
  if (step % 1000000 == 0) {
    std::snprintf(buffer, sizeof buffer, "wait %lld", step / 1000000);
  } else {
    std::snprintf(buffer, sizeof buffer, "wait %lld.%06lld", step / 1000000, step % 1000000);
  }
  line(buffer);
  written_ns_ = due_ns;
}

void Recorder::pointer_read(const PointerState& device, double host_now) {
  const bool moved = first_read_ || device.x != last_.x || device.y != last_.y;
  const bool buttons = device.left != last_.left || device.right != last_.right;
  if (moved || buttons) {
    write_wait(session_seconds(host_now));
    if (moved) line("move " + std::to_string(device.x) + " " + std::to_string(device.y));
    if (buttons) {
      // A button that went up needs a release; the buttons still down are pressed again.
      if ((last_.left && !device.left) || (last_.right && !device.right)) line("release");
      if (device.left && device.right) {
        line("press both");
      } else if (device.left) {
        line("press left");
      } else if (device.right) {
        line("press right");
      }
    }
    last_ = device;
    first_read_ = false;
  }
}

void Recorder::key(HostEventKind kind, double host_now) {
  const char* text = kind == HostEventKind::help_key    ? "key help"
                     : kind == HostEventKind::trace_key ? "key trace"
                     : kind == HostEventKind::other_key ? "key any"
                                                        : nullptr;
  if (text == nullptr) return;
  write_wait(session_seconds(host_now));
  line(text);
}

void Recorder::finish(double host_now) {
  write_wait(session_seconds(host_now));
}

}  // namespace platform
