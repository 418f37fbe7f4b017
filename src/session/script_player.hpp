// The script player: a virtual clock and input from a script, the host of a scripted session
// without its dumps (the headless host adds them; a demonstration in the window or the page
// plays one on its own).
//
// No real time passes. The virtual clock advances only while the program waits: 1 ms per
// pointer read, the length of every pause and timed wait, and the time the sound player holds
// the program. Script lines are taken in order, in virtual time, whenever the program reads the
// pointer, checks the keyboard or waits. A press is kept until a read has seen it, also when its
// release came first (both inside a pause), as the window keeps a quick click.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "machine/seam/host.hpp"
#include "session/script.hpp"

namespace platform {

class Platform;

struct PlayedTone {
  double start_seconds = 0;
  double frequency_hz = 0;
  double seconds = 0;
  double gain = 1;  // the volume when it was handed over (0 muted)
};

// A message the program showed beside the screen (the window's title).
struct StatusMessage {
  double at_seconds = 0;
  std::string text;
  double seconds = 0;
};

class ScriptPlayer : public Host {
 public:
  explicit ScriptPlayer(std::vector<ScriptCommand> script);

  // The platform whose screen and state the dumps show.
  void attach(Platform& platform) { platform_ = &platform; }
  // Whether the script starts without a mouse driver.
  bool mouse_installed() const { return mouse_installed_; }
  // The signal (SIGTERM, SIGINT, ...) that stopped the session before its script's end, or 0.
  int interrupted_by() const { return interrupted_by_; }
  const std::vector<PlayedTone>& played() const { return played_; }
  // How often the program has read the pointer.
  long long pointer_reads() const { return pointer_reads_; }
  // The texts given for a screen reader, in order.
  const std::vector<std::string>& announced() const { return announced_; }
  // Every command's result sentence so far, in order.
  const std::vector<std::string>& results() const { return results_; }

  double now_seconds() override { return static_cast<double>(now_) * 1e-9; }
  double time_of_day_seconds() override;
  void wait_until(double t) override;
  std::optional<HostEventKind> next_event() override;
  std::optional<KeyEvent> next_key() override;
  PointerState read_pointer() override;
  double last_press_seconds() override { return static_cast<double>(pressed_at_) * 1e-9; }
  double next_input_seconds() override;
  void warp_pointer(int x, int y) override;
  bool wants_frames() const override { return false; }
  bool virtual_clock() const override { return true; }
  void present(std::span<const std::uint32_t>) override {}
  void play(const Tone& tone) override;
  void set_volume(double gain) override { gain_ = gain; }
  void show_status(const std::string& text, double seconds) override {
    statuses_.push_back({now_seconds(), text, seconds});
  }
  const std::vector<StatusMessage>& statuses() const { return statuses_; }
  int tones_pending() override;
  // A session without a mouse driver ends at start-up with the driver's messages on the
  // screen; nobody sees that screen, so the messages go to the terminal as well.
  void finish(int status) override;
  void announce(const std::string& text) override { announced_.push_back(text); }
  void result(const std::string& text) override { results_.push_back(text); }

  // A source of further lines, asked whenever the lines given so far have all been carried out;
  // it appends lines and returns true, or returns false when the session is to end. Used by
  // generated sessions that decide their next input from what the program shows.
  void set_script_source(std::function<bool(std::vector<ScriptCommand>&)> more) {
    more_lines_ = std::move(more);
  }

 protected:
  // A dump line of the script: the player itself shows nothing.
  virtual void on_dump(DumpKind /*kind*/, const std::string& /*name*/) {}
  Platform* platform() const { return platform_; }

 private:
  PointerState next_reading();
  // Carries out the script lines that are due; stops at a click that has not been read yet.
  void run_due_lines();

  std::vector<ScriptCommand> script_;
  std::function<bool(std::vector<ScriptCommand>&)> more_lines_;
  // Virtual time is counted in whole nanoseconds, so that no rounding ever decides whether a
  // line falls before or after a pointer read (a replay then meets every line where the
  // recorded session did).
  static std::int64_t to_ns(double seconds);

  std::size_t next_line_ = 0;
  std::int64_t script_time_ = 0;  // virtual time at which the next line is due
  Platform* platform_ = nullptr;
  bool mouse_installed_ = true;

  std::int64_t now_ = 0;
  std::int64_t pressed_at_ = 0;      // when the last press or click line ran
  double clock_base_ = 12 * 3600.0;  // time of day at virtual time clock_set_at_
  std::int64_t clock_set_at_ = 0;

  PointerState pointer_{};
  std::optional<PointerState> unread_press_;  // a press line no read has seen yet
  bool click_pending_ = false;                // a click's buttons are down for exactly one read
  PointerState click_{};
  bool click_up_ = false;        // the read after a click sees its buttons up
  bool last_read_down_ = false;  // the last read reported a button down
  std::deque<HostEventKind> events_;
  std::deque<KeyEvent> keys_;

  std::vector<PlayedTone> played_;
  double gain_ = 1;
  std::vector<StatusMessage> statuses_;
  std::int64_t sound_end_ = 0;
  std::deque<std::int64_t> pending_ends_;
  std::vector<std::string> announced_;
  std::vector<std::string> results_;
  int interrupted_by_ = 0;  // the end signal that stopped the session, once it was acted on
  long long pointer_reads_ = 0;
};

}  // namespace platform
