// Replaying a scripted session in the window: the script's virtual clock and input (exactly as
// without a display, so the screens are the same), shown in the window at the pace of real
// time, with the sound through the sound card.
#pragma once

#include <memory>

#include "machine/seam/host.hpp"
#include "session/headless_host.hpp"

namespace platform {

class WindowReplayHost : public Host {
 public:
  WindowReplayHost(std::unique_ptr<HeadlessHost> script, std::unique_ptr<Host> window);

  HeadlessHost& script() { return *script_; }

  double now_seconds() override { return script_->now_seconds(); }
  double time_of_day_seconds() override { return script_->time_of_day_seconds(); }
  void wait_until(double t) override;
  std::optional<HostEventKind> next_event() override;
  std::optional<KeyEvent> next_key() override { return script_->next_key(); }
  PointerState read_pointer() override { return script_->read_pointer(); }
  double last_press_seconds() override { return script_->last_press_seconds(); }
  void warp_pointer(int x, int y) override { script_->warp_pointer(x, y); }
  bool wants_frames() const override { return true; }
  bool virtual_clock() const override { return true; }
  void present(std::span<const std::uint32_t> frame) override { window_->present(frame); }
  void present_rows(std::span<const std::uint32_t> frame, std::span<const RowRange> rows) override {
    window_->present_rows(frame, rows);
  }
  void play(const Tone& tone) override;
  int tones_pending() override { return script_->tones_pending(); }
  void set_volume(double gain) override {
    script_->set_volume(gain);
    window_->set_volume(gain);
  }
  ScreenSaveResult save_screen(std::span<const std::uint32_t> frame) override {
    return script_->save_screen(frame);
  }
  void show_status(const std::string& text, double seconds) override {
    window_->show_status(text, seconds);
  }
  // Reported with the script's dump errors at the end.
  void output_failed(const std::string& message) override { script_->output_failed(message); }
  std::vector<std::string> faults() const override { return window_->faults(); }
  void finish(int status) override { window_->finish(status); }

 private:
  std::unique_ptr<HeadlessHost> script_;
  std::unique_ptr<Host> window_;
  double real_start_ = 0;
  bool pending_quit_ = false;
};

}  // namespace platform
