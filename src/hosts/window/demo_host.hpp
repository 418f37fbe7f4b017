// A demonstration on the projector: a recording or script plays in the window on the program's
// own timeline at real speed (as a replay does), and then the window is the teacher's, with the
// real pointer, keys, clock and sound. A press in the window during the demonstration (a mouse
// button, a touch or a key) ends it at once and hands over; the press that ended it does not act.
#pragma once

#include <memory>

#include "machine/seam/host.hpp"
#include "session/headless_host.hpp"

namespace platform {

class DemoHost : public Host {
 public:
  DemoHost(std::unique_ptr<HeadlessHost> script, std::unique_ptr<Host> window);

  HeadlessHost& script() { return *script_; }
  // Whether the demonstration still plays.
  bool playing() const { return playing_; }

  double now_seconds() override;
  double time_of_day_seconds() override;
  void wait_until(double t) override;
  std::optional<HostEventKind> next_event() override;
  std::optional<KeyEvent> next_key() override;
  PointerState read_pointer() override;
  double last_press_seconds() override;
  void warp_pointer(int x, int y) override;
  bool wants_frames() const override { return true; }
  bool virtual_clock() const override { return playing_; }
  void present(std::span<const std::uint32_t> frame) override { window_->present(frame); }
  void present_pointer_move(std::span<const std::uint32_t> frame,
                            std::span<const ScreenRect> changed) override {
    window_->present_pointer_move(frame, changed);
  }
  void play(const Tone& tone) override;
  int tones_pending() override;
  void set_volume(double gain) override {
    script_->set_volume(gain);
    window_->set_volume(gain);
  }
  void show_status(const std::string& text, double seconds) override {
    window_->show_status(text, seconds);
  }
  ScreenSaveResult save_screen(std::span<const std::uint32_t> frame) override {
    return window_->save_screen(frame);
  }
  void output_failed(const std::string& message) override { window_->output_failed(message); }
  void announce(const std::string& text) override { window_->announce(text); }
  void describe(const std::string& text) override { window_->describe(text); }
  void finish(int status) override { window_->finish(status); }

 private:
  // Ends the demonstration: from now on the window's clock (continuing the timeline) and input.
  void hand_over();
  // Looks at the window's input during the demonstration: a press hands over, the close button
  // is kept for the program.
  void watch_window();

  std::unique_ptr<HeadlessHost> script_;
  std::unique_ptr<Host> window_;
  bool playing_ = true;
  double real_start_ = 0;
  // After the hand-over: the program's time is the window's plus this.
  double offset_ = 0;
  bool pending_quit_ = false;
  // The press that ended the demonstration is held back until its buttons are up.
  bool swallow_press_ = false;
};

}  // namespace platform
