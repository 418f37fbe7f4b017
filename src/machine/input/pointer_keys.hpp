// The keyboard pointer: the arrow keys, Tab and the button keys work the mouse driver's pointer
// for pupils who cannot use a mouse and for interactive whiteboards.
//
// The keys act on the device, not on the program: a move is applied where the driver reads the
// pointer, from the driver's own position, and the driver's limits then apply as to a mouse; the
// button keys are read as the device's buttons. So every screen and dialog works unchanged.
//
//   arrows            move 8 pixels (with Shift 1 pixel)
//   Tab / Shift+Tab   jump to the centre of the next / previous button in reading order
//   Space, Enter      left button, held while the key is held
//   Shift+Enter, Menu right button
//   Escape + Space    both buttons
//
// The buttons Tab visits are given by the program (set_buttons); only those whose centre lies
// inside the driver's limits are visited, and none that the program's skip rule names for now
// (a button that is not drawn at the moment).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "machine/seam/host.hpp"
#include "machine/seam/types.hpp"

namespace platform {

inline constexpr int key_pointer_step = 8;
inline constexpr int key_pointer_fine_step = 1;

struct PointerPosition {
  int x = 0;
  int y = 0;
  bool operator==(const PointerPosition&) const = default;
};

class PointerKeys {
 public:
  // The buttons of the screen in any order; Tab visits them in reading order (top to bottom,
  // then left to right).
  void set_buttons(std::vector<Rect> buttons);
  const std::vector<Rect>& buttons() const { return buttons_; }
  // Changes whenever the buttons are set (a dialog opens or closes).
  unsigned buttons_version() const { return buttons_version_; }
  // Which of the buttons Tab passes over at the moment of the jump (none when not set).
  using SkipRule = std::function<bool(const Rect&)>;
  void set_skip_rule(SkipRule skip) { skip_ = std::move(skip); }
  const SkipRule& skip_rule() const { return skip_; }

  // A key event from the host at host time `now` (keys other than the pointer's are ignored).
  // The system's repeat of a held key is ignored: a held key is a held button.
  void key(const KeyEvent& event, double now = 0);
  // Host time at which the button keys' last press began.
  double pressed_at() const { return pressed_at_; }

  // At a driver read: the position the queued moves lead to from (x, y) inside `limits`, or
  // nullopt when no move is queued. Each move is clamped to the limits before the next.
  std::optional<PointerPosition> take_moves(int x, int y, const Rect& limits);
  // The button keys as device buttons for this read; a press that was let go before any read
  // still counts for one read.
  bool left() const;
  bool right() const;
  // Called after each driver read: a press has now been read once.
  void after_read();

 private:
  enum class Move { step, next_button, previous_button };
  struct QueuedMove {
    Move kind = Move::step;
    int dx = 0;
    int dy = 0;
  };
  PointerPosition jump(PointerPosition from, bool forward, const Rect& limits) const;

  std::vector<Rect> buttons_;  // in reading order
  SkipRule skip_;
  unsigned buttons_version_ = 0;
  double pressed_at_ = 0;
  std::vector<QueuedMove> moves_;
  bool space_ = false;
  bool enter_left_ = false;
  bool enter_right_ = false;
  bool menu_ = false;
  bool escape_ = false;
  bool left_latch_ = false;  // pressed since the last read
  bool right_latch_ = false;
};

// Gives Tab the buttons of a dialog while it runs and the screen's buttons back when it closes
// (however it closes).
class DialogButtons {
 public:
  DialogButtons(PointerKeys& keys, std::vector<Rect> buttons)
      : keys_(keys), saved_(keys.buttons()), saved_skip_(keys.skip_rule()) {
    keys_.set_buttons(std::move(buttons));
    keys_.set_skip_rule({});
  }
  ~DialogButtons() {
    keys_.set_buttons(std::move(saved_));
    keys_.set_skip_rule(std::move(saved_skip_));
  }
  DialogButtons(const DialogButtons&) = delete;
  DialogButtons& operator=(const DialogButtons&) = delete;

 private:
  PointerKeys& keys_;
  std::vector<Rect> saved_;
  PointerKeys::SkipRule saved_skip_;
};

}  // namespace platform
