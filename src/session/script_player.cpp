// The script player: the virtual clock, the script's input and the sound's timing.
#include "session/script_player.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "machine/platform.hpp"
#include "session/end_signals.hpp"
#include "texts/text_encoding.hpp"

namespace platform {

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> script) : script_(std::move(script)) {
  if (!script_.empty() && script_.front().kind == ScriptCommand::Kind::no_mouse) {
    mouse_installed_ = false;
  }
}

std::int64_t ScriptPlayer::to_ns(double seconds) {
  if (!(seconds > 0)) return 0;
  if (seconds > 1e9) return static_cast<std::int64_t>(1e18);  // far beyond any session
  return std::llround(seconds * 1e9);
}

double ScriptPlayer::time_of_day_seconds() {
  return std::fmod(clock_base_ + static_cast<double>(now_ - clock_set_at_) * 1e-9, 86400.0);
}

void ScriptPlayer::run_due_lines() {
  for (;;) {
    if (next_line_ >= script_.size() && more_lines_ && !click_pending_ && script_time_ <= now_) {
      // The script has run out: ask its source for more (a generated session).
      if (!more_lines_(script_)) more_lines_ = nullptr;
    }
    if (!(next_line_ < script_.size() && !click_pending_ && script_time_ <= now_)) break;
    const ScriptCommand& c = script_[next_line_++];
    switch (c.kind) {
      case ScriptCommand::Kind::clock:
        clock_base_ = c.seconds;
        clock_set_at_ = now_;
        break;
      case ScriptCommand::Kind::no_mouse:
        break;
      case ScriptCommand::Kind::move:
        pointer_.x = c.x;
        pointer_.y = c.y;
        break;
      case ScriptCommand::Kind::press:
        pressed_at_ = now_;
        pointer_.left = c.buttons != ScriptButtons::right;
        pointer_.right = c.buttons != ScriptButtons::left;
        // Kept until a read has seen it, as the window's latch keeps a quick click.
        unread_press_ = pointer_;
        break;
      case ScriptCommand::Kind::release:
        pointer_.left = false;
        pointer_.right = false;
        break;
      case ScriptCommand::Kind::click:
        pointer_.x = c.x;
        pointer_.y = c.y;
        click_ = pointer_;
        click_.left = c.buttons != ScriptButtons::right;
        click_.right = c.buttons != ScriptButtons::left;
        click_pending_ = true;
        pressed_at_ = now_;
        break;
      case ScriptCommand::Kind::key_help:
        events_.push_back(HostEventKind::help_key);
        break;
      case ScriptCommand::Kind::key_trace:
        events_.push_back(HostEventKind::trace_key);
        break;
      case ScriptCommand::Kind::key_describe:
        events_.push_back(HostEventKind::describe_key);
        break;
      case ScriptCommand::Kind::key_any:
        events_.push_back(HostEventKind::other_key);
        break;
      case ScriptCommand::Kind::key:
        // As on a keyboard, a press is also "any key" for the timed waits.
        if (c.phase != KeyPhase::up) events_.push_back(HostEventKind::other_key);
        if (c.phase != KeyPhase::up) keys_.push_back({c.key, true, c.shift, false});
        if (c.phase != KeyPhase::down) keys_.push_back({c.key, false, c.shift, false});
        break;
      case ScriptCommand::Kind::wait:
        script_time_ = now_ + to_ns(c.seconds);
        break;
      case ScriptCommand::Kind::dump:
        on_dump(c.dump, c.name);
        break;
    }
  }
}

void ScriptPlayer::wait_until(double t) {
  if (t <= now_seconds()) return;
  // A wait always moves the clock, by at least a nanosecond, so that every wait ends.
  std::int64_t target = std::max(to_ns(t), now_ + 1);
  // Stop early when a script line falls due, so that it acts at its own virtual time.
  if (next_line_ < script_.size() && !click_pending_ && script_time_ > now_ &&
      script_time_ < target) {
    target = script_time_;
  }
  now_ = target;
}

std::optional<HostEventKind> ScriptPlayer::next_event() {
  // A signal to end (SIGTERM, Ctrl+C) ends the session through the quit sequence, once.
  if (interrupted_by_ == 0 && end_signal_received()) {
    interrupted_by_ = end_signal_number();
    return HostEventKind::quit;
  }
  // The common poll inside a long wait: no line is due and no key is waiting.
  if (events_.empty() && script_time_ > now_) return std::nullopt;
  run_due_lines();
  if (!events_.empty()) {
    const HostEventKind e = events_.front();
    events_.pop_front();
    return e;
  }
  // A key of the last line (F12, say) is handled before the session ends.
  if (next_line_ >= script_.size() && !click_pending_ && keys_.empty() && now_ >= script_time_) {
    return HostEventKind::end_of_session;
  }
  return std::nullopt;
}

std::optional<KeyEvent> ScriptPlayer::next_key() {
  run_due_lines();
  if (keys_.empty()) return std::nullopt;
  const KeyEvent k = keys_.front();
  keys_.pop_front();
  return k;
}

PointerState ScriptPlayer::read_pointer() {
  ++pointer_reads_;
  const PointerState p = next_reading();
  last_read_down_ = p.left || p.right;
  return p;
}

PointerState ScriptPlayer::next_reading() {
  PointerState up = pointer_;
  up.left = false;
  up.right = false;
  if (click_up_) {
    // A click's buttons come up at the read after it, also when another click follows at once:
    // two clicks are two presses, not one held button.
    click_up_ = false;
    return up;
  }
  if (script_time_ <= now_) run_due_lines();
  if (unread_press_) {
    // A press not read yet (its release may have come already, both inside a pause): reported
    // where it was made, buttons down; right after a read that saw a button down the buttons
    // are read up once first, so that two presses never read as one held.
    if (last_read_down_) return up;
    const PointerState press = *unread_press_;
    unread_press_.reset();
    return press;
  }
  if (click_pending_) {
    // A click right after a held button (a `release` and a `click` at the same time) is a new
    // press: the release is read first.
    if (last_read_down_) return up;
    click_pending_ = false;
    click_up_ = true;
    return click_;
  }
  return pointer_;
}

double ScriptPlayer::next_input_seconds() {
  // Input already there but not read yet: at once.
  if (click_pending_ || click_up_ || unread_press_ || !events_.empty() || !keys_.empty()) {
    return now_seconds();
  }
  return static_cast<double>(std::max(script_time_, now_)) * 1e-9;
}

void ScriptPlayer::warp_pointer(int x, int y) {
  pointer_.x = x;
  pointer_.y = y;
}

void ScriptPlayer::play(const Tone& tone) {
  const std::int64_t start = std::max(now_, sound_end_);
  sound_end_ = start + to_ns(tone.seconds);
  played_.push_back({static_cast<double>(start) * 1e-9, tone.frequency_hz, tone.seconds, gain_});
  pending_ends_.push_back(sound_end_);
}

int ScriptPlayer::tones_pending() {
  // A tone counts as sounded within a microsecond of its end: the player predicts ends in
  // seconds, which come back here rounded to the nanosecond.
  constexpr std::int64_t tolerance_ns = 1000;
  while (!pending_ends_.empty() && pending_ends_.front() <= now_ + tolerance_ns) {
    pending_ends_.pop_front();
  }
  return static_cast<int>(pending_ends_.size());
}

void ScriptPlayer::finish(int /*status*/) {
  if (mouse_installed_ || platform_ == nullptr) return;
  const Screen& screen = platform_->screen;
  for (int row = 1; row <= text_rows; ++row) {
    std::string line;
    for (int column = 1; column <= text_columns; ++column) {
      const TextCell& c = screen.cell(row, column);
      if (!c.continuation) append_utf8(line, c.character);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) std::fprintf(stderr, "%s\n", line.c_str());
  }
}

}  // namespace platform
