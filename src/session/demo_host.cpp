// The demonstration: the script's timeline paced by real time until it ends or a press in the
// live host stops it, then the live host's own.
#include "session/demo_host.hpp"

namespace platform {

DemoHost::DemoHost(std::unique_ptr<ScriptPlayer> script, Host& live)
    : script_(std::move(script)), live_(live) {
  real_start_ = live_.now_seconds();
}

void DemoHost::hand_over() {
  if (!playing_) return;
  playing_ = false;
  // The program's clock goes on from where the demonstration left it.
  offset_ = script_->now_seconds() - live_.now_seconds();
  const PointerState pointer = live_.read_pointer();
  swallow_press_ = pointer.left || pointer.right;
}

void DemoHost::watch_live() {
  const PointerState pointer = live_.read_pointer();
  if (pointer.left || pointer.right) {
    hand_over();
    return;
  }
  while (auto key = live_.next_key()) {
    if (key->down) {
      hand_over();
      return;
    }
  }
  while (auto event = live_.next_event()) {
    if (*event == HostEventKind::quit) {
      pending_quit_ = true;
      return;
    }
    // A key of its own (HELP, T, D, any other) is a press as well.
    hand_over();
    return;
  }
}

double DemoHost::now_seconds() {
  return playing_ ? script_->now_seconds() : live_.now_seconds() + offset_;
}

double DemoHost::time_of_day_seconds() {
  return playing_ ? script_->time_of_day_seconds() : live_.time_of_day_seconds();
}

void DemoHost::wait_until(double t) {
  if (!playing_) {
    live_.wait_until(t - offset_);
    return;
  }
  script_->wait_until(t);
  // Hold the virtual clock back to real time, so the demonstration plays at its own pace.
  const double real_due = real_start_ + script_->now_seconds();
  while (playing_ && live_.now_seconds() < real_due) {
    live_.wait_until(real_due);
    watch_live();
    if (pending_quit_) return;
  }
}

std::optional<HostEventKind> DemoHost::next_event() {
  if (pending_quit_) {
    pending_quit_ = false;
    return HostEventKind::quit;
  }
  if (!playing_) return live_.next_event();
  watch_live();
  if (pending_quit_) {
    pending_quit_ = false;
    return HostEventKind::quit;
  }
  if (!playing_) return std::nullopt;
  auto event = script_->next_event();
  // The end of the demonstration is not the end of the program: the teacher goes on.
  if (event == HostEventKind::end_of_session) {
    hand_over();
    return std::nullopt;
  }
  return event;
}

std::optional<KeyEvent> DemoHost::next_key() {
  return playing_ ? script_->next_key() : live_.next_key();
}

PointerState DemoHost::read_pointer() {
  if (playing_) return script_->read_pointer();
  PointerState pointer = live_.read_pointer();
  if (swallow_press_) {
    if (pointer.left || pointer.right) {
      pointer.left = false;
      pointer.right = false;
    } else {
      swallow_press_ = false;
    }
  }
  return pointer;
}

double DemoHost::last_press_seconds() {
  return playing_ ? script_->last_press_seconds() : live_.last_press_seconds() + offset_;
}

void DemoHost::warp_pointer(int x, int y) {
  if (playing_) {
    script_->warp_pointer(x, y);
  } else {
    live_.warp_pointer(x, y);
  }
}

void DemoHost::play(const Tone& tone) {
  if (playing_) script_->play(tone);  // the demonstration's timeline
  live_.play(tone);                   // what is heard
}

int DemoHost::tones_pending() {
  return playing_ ? script_->tones_pending() : live_.tones_pending();
}

}  // namespace platform
