// The keyboard pointer's moves, jumps and button keys.
#include "machine/input/pointer_keys.hpp"

#include <algorithm>
#include <tuple>

namespace platform {
namespace {

PointerPosition centre(const Rect& r) {
  return {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
}

// Reading order: by row, then by column.
bool before(PointerPosition a, PointerPosition b) {
  return std::tie(a.y, a.x) < std::tie(b.y, b.x);
}

PointerPosition clamp_to(PointerPosition p, const Rect& limits) {
  return {std::clamp(p.x, limits.x0, limits.x1), std::clamp(p.y, limits.y0, limits.y1)};
}

}  // namespace

// The sort is stable, so buttons with the same top left corner keep the order given. The version
// goes up even for an unchanged list, and the press rule then stops repeating a press begun under
// the old one.
void PointerKeys::set_buttons(std::vector<Rect> buttons) {
  std::stable_sort(buttons.begin(), buttons.end(), [](const Rect& a, const Rect& b) {
    return std::tie(a.y0, a.x0) < std::tie(b.y0, b.x0);
  });
  buttons_ = std::move(buttons);
  ++buttons_version_;
}

void PointerKeys::key(const KeyEvent& e, double now) {
  const bool was_left = left();
  const bool was_right = right();
  const int step = e.shift ? key_pointer_fine_step : key_pointer_step;
  switch (e.key) {
    case Key::left:
    case Key::right:
    case Key::up:
    case Key::down:
      // Repeats are not filtered here, so a held arrow queues a step for each one.
      if (!e.down) return;
      moves_.push_back({Move::step,
                        e.key == Key::left    ? -step
                        : e.key == Key::right ? step
                                              : 0,
                        e.key == Key::up     ? -step
                        : e.key == Key::down ? step
                                             : 0});
      return;
    case Key::tab:
      if (e.down) moves_.push_back({e.shift ? Move::previous_button : Move::next_button, 0, 0});
      return;
    case Key::space:
      if (e.repeat) return;
      space_ = e.down;
      break;
    case Key::enter:
      if (e.repeat) return;
      if (e.down) {
        (e.shift ? enter_right_ : enter_left_) = true;
      } else {
        // Shift may be let go before Enter, so a release clears both buttons whichever was
        // pressed.
        enter_left_ = false;
        enter_right_ = false;
      }
      break;
    case Key::menu:
      if (e.repeat) return;
      menu_ = e.down;
      break;
    case Key::escape:
      if (e.repeat) return;
      escape_ = e.down;
      break;
    default:
      return;
  }
  // Only a button going from up to down sets the time; Escape during a held Space counts, as it
  // adds the right button.
  if ((left() && !was_left) || (right() && !was_right)) pressed_at_ = now;
  // Space pressed and released between two reads leaves space_ false, but the latch keeps left()
  // true until after_read().
  if (left()) left_latch_ = true;
  if (right()) right_latch_ = true;
}

bool PointerKeys::left() const {
  return left_latch_ || space_ || enter_left_;
}

bool PointerKeys::right() const {
  return right_latch_ || enter_right_ || menu_ || (space_ && escape_);
}

void PointerKeys::after_read() {
  left_latch_ = false;
  right_latch_ = false;
}

PointerPosition PointerKeys::jump(PointerPosition from, bool forward, const Rect& limits) const {
  std::vector<PointerPosition> targets;
  int current = -1;
  for (const Rect& r : buttons_) {
    const PointerPosition c = centre(r);
    if (!limits.contains(c.x, c.y) || (skip_ && skip_(r))) continue;
    // An index into targets, not buttons_, as buttons passed over have no entry.
    if (r.contains(from.x, from.y)) current = static_cast<int>(targets.size());
    targets.push_back(c);
  }
  if (targets.empty()) return from;
  const int n = static_cast<int>(targets.size());
  if (current >= 0) {
    // Adding n - 1 steps back without a negative remainder: from 0 of 3, (0 + 2) % 3 is 2, the
    // last.
    return targets[static_cast<std::size_t>((current + (forward ? 1 : n - 1)) % n)];
  }
  // Between buttons: the first one after (or the last one before) the pointer, wrapping round.
  if (forward) {
    for (const PointerPosition& t : targets) {
      if (before(from, t)) return t;
    }
    return targets.front();
  }
  // Walks from the end, so the first hit is the nearest one before the pointer: with centres at
  // rows 20, 50 and 80 and the pointer at row 60, it is 50.
  for (auto it = targets.rbegin(); it != targets.rend(); ++it) {
    if (before(*it, from)) return *it;
  }
  return targets.back();
}

std::optional<PointerPosition> PointerKeys::take_moves(int x, int y, const Rect& limits) {
  if (moves_.empty()) return std::nullopt;
  PointerPosition p{x, y};
  for (const QueuedMove& m : moves_) {
    if (m.kind == Move::step) {
      // Clamping after each step makes the order of the keys count: from x 4 with x0 0, left then
      // right by 8 goes to 0 and then 8, not back to 4.
      p = clamp_to({p.x + m.dx, p.y + m.dy}, limits);
    } else {
      p = jump(p, m.kind == Move::next_button, limits);
    }
  }
  moves_.clear();
  return p;
}

}  // namespace platform
