// What the program makes of a button that is held: one press is one click.
//
// The program reads the pointer in a loop and acts whenever a button is down, and one pass of
// its loop takes a few milliseconds, so a button read as it is would act two or three times in
// an ordinary click. Between the device and the program sits this rule:
//
//  - a button that goes down is reported down for exactly one read;
//  - after that it is reported up while it is held, until it has been held for
//    `press_repeat_delay_seconds`; from then on it is reported down at every read, so the
//    program repeats the button's command at its own pace (the main loop's pass, or a dialog's
//    pause between two steps);
//  - it repeats only while the pointer stays on the button where it went down: leaving the
//    button ends the repeat for the rest of the press (coming back does not restart it), a press
//    that began where there is no button never repeats, and a press made on a screen that has
//    since changed its buttons (a dialog opened or closed) does not repeat on the new one;
//  - a press that the program reads only when it is older than the repeat delay (it was made
//    while the program was busy with a tune or a pause) is dropped: nothing acts on a screen the
//    pupil has not seen;
//  - so is a press that went down before the screen's buttons changed (a dialog opened or
//    closed) and the new screen was shown, and the second press of a double click, made within
//    `double_click_seconds` of a press that changed the buttons: both were aimed at the screen
//    before, and the new one (which may have moved the pointer onto one of its buttons) never
//    takes them. A press made on the new screen once it is shown acts as any other. Both
//    buttons down together still count, wherever and whenever, because they quit the program
//    from any screen;
//  - a second button that goes down while the first is held makes the pair (both buttons) for
//    one read, so pressing both buttons one after the other still quits.
#pragma once

#include <optional>
#include <span>

#include "machine/seam/host.hpp"
#include "machine/seam/observer.hpp"
#include "machine/seam/types.hpp"

namespace platform {

// How long a button must be held before its command repeats.
inline constexpr double press_repeat_delay_seconds = 0.5;
// A press that begins this soon after the start of the one before is the second press of a
// double click (the hand's rhythm, not a look at what the first press opened).
inline constexpr double double_click_seconds = 0.29;

class PressRule {
 public:
  struct Reading {
    PointerState acted;  // what the program is told (position as read, buttons by the rule)
    PointerState seen;   // the device with a dropped press taken out (for the recording)
    PressPhase phase = PressPhase::none;
  };

  // The screen's buttons at a read: the rectangles, a version that changes whenever they
  // change, and the host time since which they have been on display (later than the read's
  // time while the screen with them has not been shown yet).
  struct Buttons {
    std::span<const Rect> areas;
    unsigned version = 0;
    double shown_at = 0;
  };

  // One read of the device at host time `now`. `pressed_at` is the host time at which the
  // buttons now down went down (the device may report a press made before this read).
  Reading read(const PointerState& device, double now, double pressed_at, const Buttons& buttons);

 private:
  // Whether the new press that began at `start_` was aimed at another screen than the one now
  // (see the top of this file), so that it acts on nothing here.
  bool aimed_elsewhere(double now, const Buttons& buttons) const;

  bool left_ = false;  // the device's buttons at the last read
  bool right_ = false;
  double start_ = 0;        // when the press began
  std::optional<Rect> on_;  // the button it began on, while the pointer has not left it
  unsigned version_ = 0;    // the buttons it began among
  bool dropped_ = false;    // read too late: ignored until every button is up
  // The last press that began on a button and acted, and the buttons it began among.
  double last_began_at_ = -1e300;
  unsigned last_began_version_ = 0;
};

}  // namespace platform
