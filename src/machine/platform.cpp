// The machine's interruption point: events, the traps, the picture and volume keys, the end of
// the program, frame presentation; and the waits built on it.
#include "machine/platform.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "machine/seam/program_end.hpp"

namespace platform {

namespace {

// The pixels the pointer covers at (x, y), inside the screen.
ScreenRect pointer_rect(int x, int y) {
  return {x, y, std::min(Screen::pointer_width, screen_width - x),
          std::min(Screen::pointer_height, screen_height - y)};
}

}  // namespace

Platform::Platform(Host& host_in)
    : host(host_in), mouse(*this, host_in, pointer_keys), sound(*this, host_in), clock(host_in) {}

void Platform::interruption_point() {
  while (auto event = host.next_event()) {
    switch (*event) {
      case HostEventKind::help_key:
        if (observer != nullptr) observer->key(*event, now());
        keyboard.help_pressed();
        break;
      case HostEventKind::trace_key:
        if (observer != nullptr) observer->key(*event, now());
        keyboard.trace_pressed();
        break;
      case HostEventKind::describe_key:
        if (observer != nullptr) observer->key(*event, now());
        keyboard.describe_pressed();
        break;
      case HostEventKind::other_key:
        if (observer != nullptr) observer->key(*event, now());
        keyboard.other_key_pressed();
        break;
      case HostEventKind::quit:
        // The quit sequence runs once: a further request while it runs (its own pauses are
        // interruption points too) is not acted on again.
        if (quitting_) break;
        quitting_ = true;
        if (on_quit_request) on_quit_request();
        end_program(0);
      case HostEventKind::end_of_session:
        end_program(0);
    }
  }
  while (auto key = host.next_key()) handle_key(*key);
  present_if_due(false);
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
      host.show_status(volume.describe(text), volume_status_seconds);
      if (on_volume_change) on_volume_change(volume);
      break;
    case Key::save_screen: {
      if (!event.down || event.repeat) break;
      // The screen as the pupil sees it, without the pointer; the program does not notice.
      std::vector<std::uint32_t> frame(static_cast<std::size_t>(screen_width) * screen_height);
      const bool blink_lit = host.virtual_clock() || std::fmod(now(), 1.0) < 0.5;
      screen.compose(frame, blink_lit, false, 0, 0);
      const ScreenSaveResult saved = host.save_screen(frame);
      host.show_status(saved.ok ? text.fill(texts::TextId::screen_saved, {saved.where})
                                : std::string(text(texts::TextId::screen_not_saved)),
                       screen_save_status_seconds);
      if (!saved.ok) report_output_failure(saved.where);
      break;
    }
    default:
      pointer_keys.key(event, now());
      break;
  }
}

void Platform::report_output_failure(const std::string& message) {
  ++output_failures_;
  host.output_failed(message);
}

void Platform::compose(std::vector<std::uint32_t>& out, bool with_pointer) {
  out.resize(static_cast<std::size_t>(screen_width) * screen_height);
  const bool blink_lit = std::fmod(now(), 1.0) < 0.5;
  screen.compose(out, blink_lit, with_pointer && mouse.shown(), mouse.x(), mouse.y());
}

bool Platform::text_blinks() const {
  // The text layer changes only with the screen marked changed: a screen unchanged since it was
  // last composed keeps the answer found then (the idle poll asks at every wait).
  return screen.dirty() ? screen.has_blinking_text() : text_blinks_;
}

double Platform::buttons_shown_at() const {
  // The first screen's buttons count as shown from the start: a host may show that screen
  // before the program runs (the page draws it while the program loads), and a press made on it
  // is meant for them.
  if (!screen_shown_) return -1e300;
  if (pointer_keys.buttons_version() != shown_buttons_version_) return 1e300;
  return buttons_shown_at_;
}

void Platform::note_screen_shown() {
  if (screen_shown_ && pointer_keys.buttons_version() == shown_buttons_version_) return;
  shown_buttons_version_ = pointer_keys.buttons_version();
  buttons_shown_at_ = screen_shown_ ? now() : -1e300;
  screen_shown_ = true;
}

void Platform::present_if_due(bool about_to_block) {
  // Without frames the screen counts as shown as soon as the program stops drawing.
  if (!host.wants_frames()) {
    note_screen_shown();
    return;
  }
  const double t = now();
  if (!about_to_block && t < next_frame_) return;
  const bool blink_lit = std::fmod(t, 1.0) < 0.5;
  const bool pointer_changed =
      mouse.shown() != last_pointer_shown_ ||
      (mouse.shown() && (mouse.x() != last_pointer_x_ || mouse.y() != last_pointer_y_));
  const bool blink_changed = blink_lit != last_blink_lit_ && text_blinks();
  if (!screen.dirty() && !pointer_changed && !blink_changed) {
    note_screen_shown();
    return;
  }
  const auto pixels = static_cast<std::size_t>(screen_width) * screen_height;
  if (screen.dirty() || blink_changed || base_frame_.size() != pixels) {
    present_changed_rows(blink_lit, blink_changed);
  } else {
    // Only the pointer moved (the common case while the pupil moves the mouse): the picture
    // under its old place comes back from the frame without the pointer, and the host is told
    // that nothing else changed.
    std::array<ScreenRect, 2> changed;
    std::size_t count = 0;
    if (last_pointer_shown_) changed[count++] = restore_under_pointer();
    if (mouse.shown()) {
      Screen::draw_pointer(frame_, mouse.x(), mouse.y());
      changed[count++] = pointer_rect(mouse.x(), mouse.y());
    }
    host.present_pointer_move(frame_, std::span<const ScreenRect>(changed.data(), count));
  }
  screen.mark_clean();
  note_screen_shown();
  last_blink_lit_ = blink_lit;
  last_pointer_shown_ = mouse.shown();
  last_pointer_x_ = mouse.x();
  last_pointer_y_ = mouse.y();
  next_frame_ = t + frame_seconds;
}

void Platform::present_changed_rows(bool blink_lit, bool whole) {
  // Only the rows the screen changed in are composed and copied into the frame (the whole
  // screen at the first frame and when blinking text changes its phase); the pointer's old
  // place comes back from the picture without the pointer, and the pointer goes on top.
  const auto pixels = static_cast<std::size_t>(screen_width) * screen_height;
  if (base_frame_.size() != pixels || frame_.size() != pixels) {
    base_frame_.assign(pixels, 0);
    frame_.assign(pixels, 0);
    whole = true;
  }
  changed_runs_.clear();
  if (whole) {
    changed_runs_.push_back(all_rows);
  } else {
    screen.changed_row_runs(changed_runs_);
  }
  for (const RowRange& run : changed_runs_) {
    screen.compose_rows(base_frame_, blink_lit, run);
    copy_rows(run);
  }
  text_blinks_ = screen.has_blinking_text();
  if (last_pointer_shown_) {
    const ScreenRect old_place = restore_under_pointer();
    changed_runs_.push_back({old_place.y, old_place.y + old_place.h - 1});
  }
  if (mouse.shown()) {
    Screen::draw_pointer(frame_, mouse.x(), mouse.y());
    const ScreenRect place = pointer_rect(mouse.x(), mouse.y());
    changed_runs_.push_back({place.y, place.y + place.h - 1});
  }
  host.present_rows(frame_, changed_runs_);
}

ScreenRect Platform::restore_under_pointer() {
  const ScreenRect old_place = pointer_rect(last_pointer_x_, last_pointer_y_);
  for (int y = old_place.y; y < old_place.y + old_place.h; ++y) {
    const auto from = static_cast<std::ptrdiff_t>(y) * screen_width + old_place.x;
    std::copy_n(base_frame_.begin() + from, old_place.w, frame_.begin() + from);
  }
  return old_place;
}

void Platform::copy_rows(RowRange rows) {
  if (rows.empty()) return;
  const auto from = static_cast<std::ptrdiff_t>(rows.first) * screen_width;
  const auto to = static_cast<std::ptrdiff_t>(rows.last + 1) * screen_width;
  std::copy(base_frame_.begin() + from, base_frame_.begin() + to, frame_.begin() + from);
}

void Platform::block_until(double t) {
  double until = t;
  if (host.wants_frames()) {
    present_if_due(true);
    // Blinking text changes every half second; the host wakes for that and nothing else.
    if (text_blinks()) {
      until = std::min(until, (std::floor(now() * 2.0) + 1.0) / 2.0);
    }
  }
  host.wait_until(until);
}

void Platform::wait_until(double t) {
  for (;;) {
    interruption_point();
    if (now() >= t) break;
    block_until(t);
  }
}

void Platform::wait_step(double t) {
  interruption_point();
  if (now() < t) block_until(t);
}

void Platform::pause(double seconds) {
  if (observer != nullptr) observer->begin_pause(now(), seconds);
  // The pause ends on the timeline however it ends (the time, or the program's end).
  struct EndOfPause {
    Platform& platform;
    ~EndOfPause() {
      if (platform.observer != nullptr) platform.observer->end_wait(platform.now(), true);
    }
  } end_of_pause{*this};
  wait_until(now() + seconds);
}

bool Platform::timed_wait(double seconds) {
  keyboard.take_key_hit();
  const double end = now() + seconds;
  if (observer != nullptr) observer->begin_pause(now(), seconds);
  // The wait ends on the timeline where it ends: its full length, or where a key ended it.
  bool by_key = false;
  struct EndOfWait {
    Platform& platform;
    const bool& by_key;
    ~EndOfWait() {
      if (platform.observer != nullptr) platform.observer->end_wait(platform.now(), !by_key);
    }
  } end_of_wait{*this, by_key};
  for (;;) {
    interruption_point();
    if (keyboard.take_key_hit()) {
      by_key = true;
      return true;
    }
    if (now() >= end) return false;
    block_until(end);
  }
}

void Platform::after_pointer_read(const PointerState& device, bool input_changed, bool acting) {
  if (host.virtual_clock()) {
    // A scripted session: every pointer read takes one millisecond of virtual time, during
    // which a key may arrive (and the HELP trap run). While the pupil does nothing (the input
    // as at the last read, no button down) every read is the same as the one before, so the
    // clock skips to the millisecond of the first read after the next input is due: the reads
    // in between change nothing, and a long wait costs no more than a short one.
    const double before = now();
    std::int64_t reads = 1;
    if (!input_changed && !device.left && !device.right) {
      const auto until_input = std::llround((host.next_input_seconds() - before) * 1e9);
      reads = std::max<std::int64_t>(1, (until_input + 999999) / 1000000);
    }
    const double seconds = static_cast<double>(reads) * 0.001;
    if (observer != nullptr) observer->begin_pause(before, seconds);
    // A skip ends a tenth of a nanosecond short of its millisecond, so that no rounding of the
    // sum carries it past the millisecond (the clock counts whole nanoseconds).
    wait_until(reads == 1 ? before + 0.001 : before + seconds - 1e-10);
    if (observer != nullptr) observer->end_wait(now(), true);
    return;
  }
  // On the recorded timeline every read takes a millisecond, as in a scripted session.
  if (input_changed) {
    if (observer != nullptr) observer->pointer_reads(1);
    return;
  }
  // An idle poll blocks until something happens (input, a blink change, at most a second)
  // instead of burning a core; what changed is shown first. With a button held the command may
  // start repeating at any read, so such a read only waits for the next display frame: a poll
  // takes a frame's time, and a held button repeats at the pace the program is drawn for.
  const bool buttons_up = !device.left && !device.right;
  const double before = now();
  block_until(before + (buttons_up ? idle_wait_limit_seconds : frame_seconds));
  if (observer != nullptr) {
    // While no button acts the program only hovers, and a replay may poll through the stretch a
    // millisecond at a time, keeping the pace it was made at (so a held button starts
    // repeating at the same point); a read at which a button acts may repeat a command, so it
    // counts as the one read it was.
    const double slept = now() - before;
    observer->pointer_reads(acting ? 1 : std::max(1LL, std::llround(slept * 1000.0)));
  }
}

}  // namespace platform
