// The machine's service loop: events, the HELP trap, frame presentation and the waits.
#include "platform/platform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/program_end.hpp"

namespace platform {

Platform::Platform(Host& host_in)
    : host(host_in), mouse(*this), sound(*this), clock(host_in) {}

void Platform::service() {
  while (auto event = host.next_event()) {
    switch (*event) {
      case HostEventKind::help_key:
        keyboard.help_pressed();
        break;
      case HostEventKind::other_key:
        keyboard.other_key_pressed();
        break;
      case HostEventKind::quit:
        if (on_quit_request) on_quit_request();
        end_program(0);
      case HostEventKind::end_of_session:
        end_program(0);
    }
  }
  present_if_due();
}

void Platform::compose(std::vector<std::uint32_t>& out, bool with_pointer) {
  out.resize(static_cast<std::size_t>(screen_width) * screen_height);
  const bool blink_lit = std::fmod(now(), 1.0) < 0.5;
  screen.compose(out, blink_lit, with_pointer && mouse.shown(), mouse.x(), mouse.y());
}

void Platform::present_if_due() {
  if (!host.wants_frames()) return;
  const double t = now();
  if (t < next_frame_) return;
  const bool blink_lit = std::fmod(t, 1.0) < 0.5;
  const bool pointer_changed = mouse.shown() != last_pointer_shown_ ||
                               (mouse.shown() && (mouse.x() != last_pointer_x_ ||
                                                  mouse.y() != last_pointer_y_));
  const bool blink_changed = blink_lit != last_blink_lit_ && screen.has_blinking_text();
  if (!screen.dirty() && !pointer_changed && !blink_changed) return;
  frame_.resize(static_cast<std::size_t>(screen_width) * screen_height);
  screen.compose(frame_, blink_lit, mouse.shown(), mouse.x(), mouse.y());
  host.present(frame_);
  screen.mark_clean();
  last_blink_lit_ = blink_lit;
  last_pointer_shown_ = mouse.shown();
  last_pointer_x_ = mouse.x();
  last_pointer_y_ = mouse.y();
  next_frame_ = t + frame_seconds;
}

void Platform::wait_until(double t) {
  for (;;) {
    service();
    const double current = now();
    if (current >= t) return;
    double until = t;
    if (host.wants_frames()) until = std::min(t, std::max(next_frame_, current + 0.001));
    host.wait_until(until);
  }
}

void Platform::pause(double seconds) { wait_until(now() + seconds); }

bool Platform::timed_wait(double seconds) {
  keyboard.take_key_hit();
  const double end = now() + seconds;
  for (;;) {
    service();
    if (keyboard.take_key_hit()) return true;
    const double current = now();
    if (current >= end) return false;
    double until = end;
    if (host.wants_frames()) until = std::min(end, std::max(next_frame_, current + 0.001));
    host.wait_until(until);
  }
}

void Platform::after_pointer_read(bool input_changed) {
  if (!host.wants_frames()) {
    // A scripted session: every pointer read takes one millisecond of virtual time.
    wait_until(now() + 0.001);
    return;
  }
  // An idle poll sleeps until the next frame (or the next input) instead of burning a core.
  if (!input_changed && !screen.dirty()) host.wait_until(std::max(next_frame_, now()));
}

}  // namespace platform
