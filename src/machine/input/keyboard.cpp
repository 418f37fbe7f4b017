// The HELP and trace traps: a press runs the handler between two steps of whatever is running.
#include "machine/input/keyboard.hpp"

namespace platform {
namespace {

// Runs a trap's handler, never re-entered: `running` is set until it returns or unwinds.
void run_trap(const std::function<void()>& handler, bool& running) {
  if (running || !handler) return;
  running = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{running};
  handler();
}

}  // namespace

void Keyboard::help_pressed() {
  if (!enabled_) return;
  run_trap(handler_, running_);
}

void Keyboard::trace_pressed() {
  run_trap(trace_handler_, trace_running_);
}

void Keyboard::describe_pressed() {
  run_trap(describe_handler_, describe_running_);
}

}  // namespace platform
