// Writing the input of a session as script lines on the program's timeline.
#include "session/recorder.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

// Seconds to whole nanoseconds, rounded as the scripted host rounds its virtual clock.
std::int64_t to_ns(double seconds) {
  if (!(seconds > 0)) return 0;
  if (seconds > 1e9) return static_cast<std::int64_t>(1e18);
  return std::llround(seconds * 1e9);
}

double to_seconds(std::int64_t ns) {
  return static_cast<double>(ns) * 1e-9;
}

// Where a wait of the scripted host that is asked to last until `t` ends, starting at `now`:
// it does not move for a time already reached, and moves at least a nanosecond otherwise.
std::int64_t wait_end(std::int64_t now, double t) {
  if (t <= to_seconds(now)) return now;
  return std::max(to_ns(t), now + 1);
}

// A tone counts as sounded within a microsecond of its end, as in the scripted host.
constexpr std::int64_t sounded_tolerance_ns = 1000;

}  // namespace

std::string format_clock(double time_of_day) {
  long long ms = std::llround(std::fmod(time_of_day, 86400.0) * 1000.0);
  if (ms >= 86400000LL) ms -= 86400000LL;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld.%03lld", ms / 3600000,
                (ms / 60000) % 60, (ms / 1000) % 60, ms % 1000);
  return buffer;
}

Recorder::Recorder(const std::string& path, double time_of_day) : out_(path, "the recording") {
  // The replay starts at the same time of day, read back from the line in the same arithmetic;
  // the challenge's problems follow from it.
  long long ms = std::llround(std::fmod(time_of_day, 86400.0) * 1000.0);
  if (ms >= 86400000LL) ms -= 86400000LL;
  start_time_of_day_ =
      static_cast<double>(ms / 3600000) * 3600.0 + static_cast<double>((ms / 60000) % 60) * 60.0 +
      static_cast<double>((ms / 1000) % 60) + static_cast<double>(ms % 1000) / 1000.0;
  line("# recorded by wakuwaku-parabola --record");
  line("clock " + format_clock(time_of_day));
}

void Recorder::line(const std::string& text) {
  if (failed_ || finished_ || !out_.ok()) return;
  const std::uint64_t whole = out_.size();
  if (!out_.write(text + '\n')) {
    // A script cut in the middle of a line would not replay: only whole lines stay.
    out_.truncate(whole);
    failed_ = true;
    if (on_failure_) on_failure_(out_.error());
  }
}

std::int64_t Recorder::now_ns(double host_now) const {
  if (waits_.empty()) return timeline_ns_;
  // Inside a wait the timeline runs with the host's clock, but never past the wait's end.
  const Wait& w = waits_.back();
  const std::int64_t progress = std::min(w.end_ns, w.start_ns + to_ns(host_now - w.start_host));
  return std::max(w.reached_ns, progress);
}

double Recorder::session_seconds(double host_now) const {
  return to_seconds(now_ns(host_now));
}

double Recorder::time_of_day(double host_now) const {
  return std::fmod(start_time_of_day_ + to_seconds(now_ns(host_now)), 86400.0);
}

void Recorder::pointer_reads(long long count) {
  std::int64_t& t = waits_.empty() ? timeline_ns_ : waits_.back().reached_ns;
  // A held press still waiting for its repeat: the next read stays short of the delay.
  const std::int64_t limit = press_ns_ + to_ns(press_repeat_delay_seconds);
  for (long long n = 0; n < count; ++n) {
    const std::int64_t next = wait_end(t, to_seconds(t) + 0.001);
    if (phase_ == PressPhase::waiting && next >= limit) break;
    t = next;
  }
}

void Recorder::begin(double host_now, std::int64_t end_ns) {
  const std::int64_t start = now_ns(host_now);
  waits_.push_back({start, host_now, std::max(start, end_ns), start});
}

void Recorder::begin_pause(double host_now, double seconds) {
  const std::int64_t start = now_ns(host_now);
  begin(host_now, wait_end(start, to_seconds(start) + seconds));
}

void Recorder::begin_sound_wait(double host_now, int allowed) {
  const std::int64_t start = now_ns(host_now);
  while (!note_ends_.empty() && to_ns(note_ends_.front()) <= start + sounded_tolerance_ns) {
    note_ends_.pop_front();
  }
  std::int64_t end = start;
  const auto left = static_cast<int>(note_ends_.size());
  if (left > allowed) {
    end = wait_end(start, note_ends_[static_cast<std::size_t>(left - allowed - 1)]);
  }
  begin(host_now, end);
}

void Recorder::end_wait(double host_now, bool complete) {
  if (waits_.empty()) return;
  const Wait w = waits_.back();
  const std::int64_t end = complete ? std::max(w.end_ns, w.reached_ns) : now_ns(host_now);
  waits_.pop_back();
  if (waits_.empty()) {
    timeline_ns_ = std::max(timeline_ns_, end);
  } else {
    waits_.back().reached_ns = std::max(waits_.back().reached_ns, end);
  }
}

void Recorder::note_queued(double host_now, std::span<const Tone> parts) {
  // The player's own prediction: each part starts when the one before it ends, or now.
  const double now = to_seconds(now_ns(host_now));
  for (const Tone& part : parts) sound_end_ = std::max(now, sound_end_) + part.seconds;
  note_ends_.push_back(sound_end_);
}

void Recorder::write_wait(std::int64_t at_ns) {
  // Lines are written at the nanosecond at which the program saw them, so a replay has them in
  // place at the same step of the program.
  if (at_ns <= written_ns_) return;
  const std::int64_t step = at_ns - written_ns_;
  char buffer[48];
  if (step % 1000000 == 0) {
    std::snprintf(buffer, sizeof buffer, "wait %lld", static_cast<long long>(step / 1000000));
  } else {
    std::snprintf(buffer, sizeof buffer, "wait %lld.%06lld", static_cast<long long>(step / 1000000),
                  static_cast<long long>(step % 1000000));
  }
  line(buffer);
  written_ns_ = at_ns;
}

void Recorder::pointer_read(const PointerState& device, double host_now, PressPhase phase) {
  if (phase == PressPhase::repeating && phase_ == PressPhase::waiting && waits_.empty()) {
    // The program began repeating: on the timeline this read lies the delay after the press.
    const std::int64_t limit = press_ns_ + to_ns(press_repeat_delay_seconds);
    while (timeline_ns_ < limit)
      timeline_ns_ = wait_end(timeline_ns_, to_seconds(timeline_ns_) + 0.001);
  }
  if (phase == PressPhase::began) press_ns_ = now_ns(host_now);
  phase_ = phase;
  const bool moved = first_read_ || device.x != last_.x || device.y != last_.y;
  const bool buttons = device.left != last_.left || device.right != last_.right;
  if (moved || buttons) {
    write_wait(now_ns(host_now));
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
  const char* text = kind == HostEventKind::help_key       ? "key help"
                     : kind == HostEventKind::trace_key    ? "key trace"
                     : kind == HostEventKind::describe_key ? "key describe"
                     : kind == HostEventKind::other_key    ? "key any"
                                                           : nullptr;
  if (text == nullptr) return;
  write_wait(now_ns(host_now));
  line(text);
}

void Recorder::finish(double host_now) {
  if (finished_) return;
  write_wait(now_ns(host_now));
  finished_ = true;
  if (out_.commit() || failed_) return;
  failed_ = true;
  if (on_failure_) on_failure_(out_.error());
}

}  // namespace platform
