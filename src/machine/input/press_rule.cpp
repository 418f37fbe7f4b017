// The press rule between the pointer device and the program.
#include "machine/input/press_rule.hpp"

#include <algorithm>

namespace platform {
namespace {

std::optional<Rect> button_under(std::span<const Rect> buttons, int x, int y) {
  const auto it =
      std::find_if(buttons.begin(), buttons.end(), [&](const Rect& r) { return r.contains(x, y); });
  if (it == buttons.end()) return std::nullopt;
  return *it;
}

PointerState without_buttons(PointerState p) {
  p.left = false;
  p.right = false;
  return p;
}

}  // namespace

bool PressRule::aimed_elsewhere(double now, const Buttons& buttons) const {
  // Made while the program was busy, longer ago than a pupil waits for an answer.
  if (now - start_ > press_repeat_delay_seconds) return true;
  // Made before the screen with these buttons was shown.
  if (start_ < buttons.shown_at) return true;
  // The second press of a double click whose first press changed the buttons.
  return buttons.version != last_began_version_ && start_ - last_began_at_ < double_click_seconds;
}

PressRule::Reading PressRule::read(const PointerState& device, double now, double pressed_at,
                                   const Buttons& buttons) {
  const bool new_left = device.left && !left_;
  const bool new_right = device.right && !right_;
  const bool kept_left = device.left && left_;
  const bool kept_right = device.right && right_;
  left_ = device.left;
  right_ = device.right;
  const PointerState up = without_buttons(device);
  if (!device.left && !device.right) {
    on_.reset();
    dropped_ = false;
    return {up, up};
  }
  const bool both = device.left && device.right;
  if ((new_left || new_right) && !kept_left && !kept_right) {
    // A new press: it acts once, unless it waited too long to be read.
    start_ = std::min(pressed_at, now);
    version_ = buttons.version;
    on_ = button_under(buttons.areas, device.x, device.y);
    dropped_ = !both && aimed_elsewhere(now, buttons);
    if (dropped_) {
      on_.reset();
      return {up, up, PressPhase::none};
    }
    if (on_) {
      last_began_at_ = start_;
      last_began_version_ = buttons.version;
    }
    return {device, device, on_ ? PressPhase::began : PressPhase::none};
  }
  if (new_left || new_right) {
    // The second button joins the held one: the pair acts once (both buttons quit).
    on_.reset();
    dropped_ = false;
    return {device, device};
  }
  if (dropped_) return {up, up, PressPhase::none};
  if (on_ && (buttons.version != version_ || !on_->contains(device.x, device.y))) on_.reset();
  if (!on_) return {up, device, PressPhase::none};
  if (now - start_ >= press_repeat_delay_seconds) return {device, device, PressPhase::repeating};
  return {up, device, PressPhase::waiting};
}

}  // namespace platform
