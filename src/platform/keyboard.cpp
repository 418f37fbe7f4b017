// The HELP trap: a press runs the handler between two steps of whatever is running.
#include "platform/keyboard.hpp"

namespace platform {

void Keyboard::help_pressed() {
  if (!enabled_ || running_ || !handler_) return;
  running_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{running_};
  handler_();
}

}  // namespace platform
