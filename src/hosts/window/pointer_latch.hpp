// The pointer as a real-time host tracks it between two reads of the program.
//
// The program only samples the pointer, so a quick click whose press and release both arrive
// between two reads would be lost. The latch keeps a press until it has been read once: the
// next read reports the pointer as it was at the press, button down, and the read after that the
// pointer as it is now. A press that comes while the last read saw a button down is kept one
// read longer, behind a read with the buttons up, so two presses never read as one held. Positions
// are kept inside the 640 x 400 screen.
#pragma once

#include <algorithm>
#include <optional>

#include "machine/seam/host.hpp"
#include "machine/seam/types.hpp"

namespace platform {

enum class PointerButton { left, right };

class PointerLatch {
 public:
  void move(int x, int y) {
    now_.x = std::clamp(x, 0, screen_width - 1);
    now_.y = std::clamp(y, 0, screen_height - 1);
  }

  // A button goes down at host time `at`.
  void press(PointerButton button, double at = 0) {
    pressed_at_ = at;
    set(now_, button, true);
    if (pressed_) {
      set(*pressed_, button, true);
    } else {
      pressed_ = now_;
    }
  }

  void release(PointerButton button) { set(now_, button, false); }

  // Both buttons up (the window lost the focus, so their release may never arrive); a press
  // not read yet is still reported.
  void release_all() {
    now_.left = false;
    now_.right = false;
  }

  PointerState read() {
    PointerState out = now_;
    if (pressed_ && last_read_down_) {
      // A new press right after a read that saw a button down (a quick second click): the
      // buttons are read up once first, so that the program sees two presses, not one held.
      out.left = false;
      out.right = false;
    } else if (pressed_) {
      out = *pressed_;
      pressed_.reset();
    }
    last_read_down_ = out.left || out.right;
    return out;
  }

  const PointerState& current() const { return now_; }
  // When the last press began.
  double pressed_at() const { return pressed_at_; }

 private:
  static void set(PointerState& state, PointerButton button, bool down) {
    (button == PointerButton::left ? state.left : state.right) = down;
  }

  PointerState now_{screen_width / 2, screen_height / 2, false, false};
  std::optional<PointerState> pressed_;
  double pressed_at_ = 0;
  bool last_read_down_ = false;
};

}  // namespace platform
