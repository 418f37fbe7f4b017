// A demonstration on the projector: a recording or script plays in the window or the page on
// the program's own timeline at real speed (as a replay does), and then the program is the
// teacher's or the pupil's, with the real pointer, keys, clock and sound. A press during the
// demonstration (a mouse button, a touch or a key) ends it at once and hands over; the press
// that ended it does not act. `live` is the real host (the window's or the page's).
#pragma once

#include <memory>

#include "machine/seam/host.hpp"
#include "session/script_player.hpp"

namespace platform {

class DemoHost : public Host {
 public:
  DemoHost(std::unique_ptr<ScriptPlayer> script, Host& live);

  ScriptPlayer& script() { return *script_; }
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
  bool virtual_clock() const override { return playing_ || live_.virtual_clock(); }
  void present(std::span<const std::uint32_t> frame) override { live_.present(frame); }
  void present_rows(std::span<const std::uint32_t> frame, std::span<const RowRange> rows) override {
    live_.present_rows(frame, rows);
  }
  void present_pointer_move(std::span<const std::uint32_t> frame,
                            std::span<const ScreenRect> changed) override {
    live_.present_pointer_move(frame, changed);
  }
  void play(const Tone& tone) override;
  int tones_pending() override;
  void set_volume(double gain) override {
    script_->set_volume(gain);
    live_.set_volume(gain);
  }
  void show_status(const std::string& text, double seconds) override {
    live_.show_status(text, seconds);
  }
  ScreenSaveResult save_screen(std::span<const std::uint32_t> frame) override {
    return live_.save_screen(frame);
  }
  void output_failed(const std::string& message) override { live_.output_failed(message); }
  void announce(const std::string& text) override { live_.announce(text); }
  void result(const std::string& text) override { live_.result(text); }
  void describe(const std::string& text) override { live_.describe(text); }
  void finish(int status) override { live_.finish(status); }
  double next_input_seconds() override {
    return playing_ ? now_seconds() : live_.next_input_seconds() + offset_;
  }
  void help_rows(int first_row, int last_row) override { live_.help_rows(first_row, last_row); }
  AfterEnd after_end() const override { return live_.after_end(); }
  std::vector<std::string> faults() const override { return live_.faults(); }

 private:
  // Ends the demonstration: from now on the live host's clock (continuing the timeline) and input.
  void hand_over();
  // Looks at the live input during the demonstration: a press hands over, the close button
  // is kept for the program.
  void watch_live();

  std::unique_ptr<ScriptPlayer> script_;
  Host& live_;
  bool playing_ = true;
  double real_start_ = 0;
  // After the hand-over: the program's time is the live host's plus this.
  double offset_ = 0;
  bool pending_quit_ = false;
  // The press that ended the demonstration is held back until its buttons are up.
  bool swallow_press_ = false;
};

}  // namespace platform
