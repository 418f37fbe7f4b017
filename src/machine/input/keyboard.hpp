// The keyboard as the program uses it: one trap key (the HELP key) whose handler runs between
// program steps while the trap is on, the trace key (T) trapped the same way, and "any key" for
// timed waits.
#pragma once

#include <functional>

namespace platform {

class Keyboard {
 public:
  // Defines the trap: the handler runs for each HELP press while the trap is on.
  void define_help_trap(std::function<void()> handler) { handler_ = std::move(handler); }
  void trap_on() { enabled_ = true; }
  void trap_off() { enabled_ = false; }
  bool trap_enabled() const { return enabled_; }

  // A HELP press from the host: runs the handler when the trap is on (never re-entered);
  // while it is off the press is discarded, not queued.
  void help_pressed();

  // Defines the trace key's trap: from then on each T press runs the handler between program
  // steps; a press while it runs is discarded, not queued.
  void define_trace_trap(std::function<void()> handler) { trace_handler_ = std::move(handler); }
  void trace_pressed();
  // The describe key (D), trapped as the trace key.
  void define_describe_trap(std::function<void()> handler) {
    describe_handler_ = std::move(handler);
  }
  void describe_pressed();
  // Any other key: remembered for the timed waits.
  void other_key_pressed() { key_hit_ = true; }
  bool take_key_hit() {
    const bool hit = key_hit_;
    key_hit_ = false;
    return hit;
  }

 private:
  std::function<void()> handler_;
  bool enabled_ = false;
  bool running_ = false;
  bool key_hit_ = false;
  std::function<void()> trace_handler_;
  bool trace_running_ = false;
  std::function<void()> describe_handler_;
  bool describe_running_ = false;
};

}  // namespace platform
