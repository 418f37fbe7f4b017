// The mouse driver as the program knows it: reset and check, show and hide the pointer, read
// its position and buttons, move it, and confine it to a rectangle.
//
// Show and hide remember whether the pointer is shown and skip the driver call when it already
// is in the requested state, so callers may issue them freely. Every operation but the driver
// check refuses to run without a driver (run-time error 68).
#pragma once

#include "machine/input/press_rule.hpp"
#include "machine/seam/host.hpp"
#include "machine/seam/types.hpp"

namespace platform {

class MachinePort;
class PointerKeys;

class Mouse {
 public:
  Mouse(MachinePort& machine, Host& host, PointerKeys& keys)
      : machine_(machine), host_(host), keys_(keys) {}

  // Whether a driver is installed on this machine (a scripted session can start without one).
  void set_driver_installed(bool installed) { installed_ = installed; }

  // Driver check: -1 when a driver answers, else 0. A positive answer is cached.
  int driver_check();
  void reset();
  void show_pointer();
  void hide_pointer();
  // Position (row, column) and buttons (-1 pressed, 0 released). An interruption point: the
  // HELP trap, the picture and volume keys or the end of the program may run first.
  void read_pointer(int& row, int& column, int& left, int& right);
  void move_pointer(int row, int column);
  void limit_pointer(int top, int left, int bottom, int right);
  void limit_pointer(const Rect& area) { limit_pointer(area.y0, area.x0, area.y1, area.x1); }

  // For composition and dumps.
  bool shown() const { return shown_ != 0; }
  int x() const { return x_; }
  int y() const { return y_; }
  Rect limits() const { return limits_; }
  // Driver calls made for show and hide (the idempotence is observable through these).
  int show_calls() const { return show_calls_; }
  int hide_calls() const { return hide_calls_; }

 private:
  void require_driver();

  MachinePort& machine_;
  Host& host_;
  PointerKeys& keys_;
  bool installed_ = true;
  int driver_state_ = 0;  // -1 present, 0 not yet known or absent
  int shown_ = 0;         // -1 shown, 0 hidden
  int x_ = 0;
  int y_ = 0;
  Rect limits_{0, 0, screen_width - 1, screen_height - 1};
  PointerState last_device_{};
  PressRule press_rule_;
  int show_calls_ = 0;
  int hide_calls_ = 0;
};

}  // namespace platform
