// The machine's service loop: events, the HELP trap, frame presentation and the waits.
#include "platform/platform.hpp"

#include <algorithm>
#include <cmath>

#include "platform/program_end.hpp"

namespace platform {

Platform::Platform(Host& host_in) : host(host_in), mouse(*this), sound(*this), clock(host_in) {}

void Platform::service() {
  while (auto event = host.next_event()) {
    switch (*event) {
      case HostEventKind::help_key:
        if (recorder != nullptr) recorder->key(*event, now());
        keyboard.help_pressed();
        break;
      case HostEventKind::trace_key:
        if (recorder != nullptr) recorder->key(*event, now());
        keyboard.trace_pressed();
        break;
      case HostEventKind::other_key:
        if (recorder != nullptr) recorder->key(*event, now());
        keyboard.other_key_pressed();
        break;
      case HostEventKind::quit:
        if (on_quit_request) on_quit_request();
        end_program(0);
      case HostEventKind::end_of_session:
        end_program(0);
    }
  }
  while (auto key = host.next_key()) handle_key(*key);
  present_if_due();
}

void Platform::handle_key(const KeyEvent& event) {
  switch (event.key) {
    case Key::mute:
    case Key::volume_up:
    case Key::volume_down:
      if (!event.down) break;
      if (event.key == Key::mute) {
        if (event.repeat) break;
        volume.toggle_mute();
      } else {
        volume.step(event.key == Key::volume_up ? 1 : -1);
      }
      apply_volume();
      host.show_status(volume.describe(), volume_status_seconds);
      break;
    case Key::save_screen: {
      if (!event.down || event.repeat) break;
      // The screen as the pupil sees it, without the pointer; the program does not notice.
      std::vector<std::uint32_t> frame(static_cast<std::size_t>(screen_width) * screen_height);
      const bool blink_lit = host.virtual_clock() || std::fmod(now(), 1.0) < 0.5;
      screen.compose(frame, blink_lit, false, 0, 0);
      const ScreenSaveResult saved = host.save_screen(frame);
      host.show_status(saved.ok ? "保存しました: " + saved.where : "保存できません: " + saved.where,
                       screen_save_status_seconds);
      break;
    }
    default:
      pointer_keys.key(event);
      break;
  }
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
  const bool pointer_changed =
      mouse.shown() != last_pointer_shown_ ||
      (mouse.shown() && (mouse.x() != last_pointer_x_ || mouse.y() != last_pointer_y_));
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
  if (recorder != nullptr) recorder->begin_wait(now());
  for (;;) {
    service();
    const double current = now();
    if (current >= t) break;
    double until = t;
    if (host.wants_frames()) until = std::min(t, std::max(next_frame_, current + 0.001));
    host.wait_until(until);
  }
  if (recorder != nullptr) recorder->end_wait(now());
}

void Platform::pause(double seconds) {
  wait_until(now() + seconds);
}

bool Platform::timed_wait(double seconds) {
  keyboard.take_key_hit();
  const double end = now() + seconds;
  if (recorder != nullptr) recorder->begin_wait(now());
  // The wait ends on the timeline however it ends (a key, the time, or the program's end).
  struct EndOfWait {
    Platform& platform;
    ~EndOfWait() {
      if (platform.recorder != nullptr) platform.recorder->end_wait(platform.now());
    }
  } end_of_wait{*this};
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
  if (host.virtual_clock()) {
    // A scripted session: every pointer read takes one millisecond of virtual time.
    wait_until(now() + 0.001);
    return;
  }
  // An idle poll sleeps until the next frame (or the next input) instead of burning a core;
  // a frame that is due is shown first. On the recorded timeline a read takes a millisecond,
  // as in a scripted session, and an idle poll the time it slept: a replay then polls through
  // the same stretch of time.
  if (input_changed) {
    if (recorder != nullptr) recorder->advance(0.001);
    return;
  }
  present_if_due();
  const double current = now();
  host.wait_until(next_frame_ > current ? next_frame_ : current + frame_seconds);
  if (recorder != nullptr) recorder->advance(std::max(0.001, now() - current));
}

}  // namespace platform
