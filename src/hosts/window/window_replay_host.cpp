// The window replay: virtual time from the script, paced by the window's real clock.
#include "hosts/window/window_replay_host.hpp"

namespace platform {

WindowReplayHost::WindowReplayHost(std::unique_ptr<HeadlessHost> script,
                                   std::unique_ptr<Host> window)
    : script_(std::move(script)), window_(std::move(window)) {
  real_start_ = window_->now_seconds();
}

void WindowReplayHost::wait_until(double t) {
  script_->wait_until(t);
  // Hold the virtual clock back to real time, so the replay plays at the pace it was made.
  const double real_due = real_start_ + script_->now_seconds();
  while (window_->now_seconds() < real_due) {
    window_->wait_until(real_due);
    if (auto event = window_->next_event(); event == HostEventKind::quit) {
      pending_quit_ = true;
      return;
    }
  }
}

std::optional<HostEventKind> WindowReplayHost::next_event() {
  // Only the window's close button counts; the script brings the keys. The quit is handed on
  // once: the program's quit sequence then runs to its end, its own waits included.
  if (pending_quit_) {
    pending_quit_ = false;
    return HostEventKind::quit;
  }
  while (auto event = window_->next_event()) {
    if (*event == HostEventKind::quit) return HostEventKind::quit;
  }
  return script_->next_event();
}

void WindowReplayHost::play(const Tone& tone) {
  script_->play(tone);  // the program's timeline
  window_->play(tone);  // what is heard
}

}  // namespace platform
