// The mouse driver on top of the host's pointer device.
#include "machine/input/mouse.hpp"

#include <algorithm>

#include "machine/input/pointer_keys.hpp"
#include "machine/seam/machine_port.hpp"
#include "machine/seam/program_end.hpp"

namespace platform {

// Only a positive answer is kept: without one installed_ is looked at again on each call, but once
// -1 is cached a later set_driver_installed(false) changes nothing.
int Mouse::driver_check() {
  if (driver_state_ == -1) return -1;
  if (installed_) driver_state_ = -1;
  return installed_ ? -1 : 0;
}

void Mouse::require_driver() {
  if (driver_check() == 0) {
    run_time_error("run-time error 68: device unavailable (no mouse driver is installed)");
  }
}

// Sets the driver's own state only: the host pointer is not warped, and a pointer that was shown
// becomes hidden without counting in hide_calls_.
void Mouse::reset() {
  require_driver();
  shown_ = 0;
  limits_ = {0, 0, screen_width - 1, screen_height - 1};
  x_ = screen_width / 2;
  y_ = screen_height / 2;
}

void Mouse::show_pointer() {
  require_driver();
  if (shown_ != 0) return;
  ++show_calls_;
  shown_ = -1;
}

void Mouse::hide_pointer() {
  require_driver();
  if (shown_ == 0) return;
  ++hide_calls_;
  shown_ = 0;
}

void Mouse::read_pointer(int& row, int& column, int& left, int& right) {
  require_driver();
  // May run the HELP trap, the picture and volume keys, or end the program.
  machine_.interruption_point();
  PointerState device = host_.read_pointer();
  const double now = machine_.now();
  double pressed_at = now;
  if (device.left || device.right) pressed_at = host_.last_press_seconds();
  // The keyboard pointer acts on the device: its moves put the device pointer somewhere new, its
  // button keys press the device's buttons.
  PointerKeys& keys = keys_;
  if (const auto to = keys.take_moves(x_, y_, limits_)) {
    host_.warp_pointer(to->x, to->y);
    device.x = to->x;
    device.y = to->y;
  }
  // With both sources pressed the later press counts; with only the keys, their time replaces the
  // default of now.
  if (keys.left() || keys.right()) {
    pressed_at =
        device.left || device.right ? std::max(pressed_at, keys.pressed_at()) : keys.pressed_at();
  }
  device.left = device.left || keys.left();
  device.right = device.right || keys.right();
  // Ends the one-read life of short key presses, so it has to follow the merging above.
  keys.after_read();
  const bool changed = device != last_device_;
  last_device_ = device;
  // The program sees the position inside the limits, and the buttons by the press rule.
  PointerState confined = device;
  confined.x = std::clamp(device.x, limits_.x0, limits_.x1);
  confined.y = std::clamp(device.y, limits_.y0, limits_.y1);
  const PressRule::Reading reading =
      press_rule_.read(confined, now, pressed_at,
                       {keys.buttons(), keys.buttons_version(), machine_.buttons_shown_at()});
  if (machine_.current_observer() != nullptr) {
    // The observer gets the position before clamping and the buttons as seen, so a held press that
    // does not act again yet is still recorded as down.
    PointerState recorded = device;
    recorded.left = reading.seen.left;
    recorded.right = reading.seen.right;
    machine_.current_observer()->pointer_read(recorded, now, reading.phase);
  }
  x_ = confined.x;
  y_ = confined.y;
  row = y_;
  column = x_;
  left = reading.acted.left ? -1 : 0;
  right = reading.acted.right ? -1 : 0;
  machine_.after_pointer_read(device, changed, reading.acted.left || reading.acted.right);
}

void Mouse::move_pointer(int row, int column) {
  require_driver();
  x_ = std::clamp(column, limits_.x0, limits_.x1);
  y_ = std::clamp(row, limits_.y0, limits_.y1);
  host_.warp_pointer(x_, y_);
  // Kept as the last device state so that the next read does not take this warp for a change.
  last_device_.x = x_;
  last_device_.y = y_;
}

void Mouse::limit_pointer(int top, int left, int bottom, int right) {
  require_driver();
  // The corners may come in either order: left 30 and right 20 give x0 20 and x1 30. The order
  // matters because std::clamp is undefined with its bounds reversed.
  limits_ = {std::clamp(std::min(left, right), 0, screen_width - 1),
             std::clamp(std::min(top, bottom), 0, screen_height - 1),
             std::clamp(std::max(left, right), 0, screen_width - 1),
             std::clamp(std::max(top, bottom), 0, screen_height - 1)};
  const int old_x = x_;
  const int old_y = y_;
  x_ = std::clamp(x_, limits_.x0, limits_.x1);
  y_ = std::clamp(y_, limits_.y0, limits_.y1);
  // Warps only when the new limits pushed the position in; a pointer already inside stays.
  if (x_ != old_x || y_ != old_y) host_.warp_pointer(x_, y_);
}

}  // namespace platform
