// The wait for a click between two commands, with hover feedback.
//
// While it waits, the pointer is shown and polled without pause; every poll highlights the
// coefficient-panel element under the pointer and, unless a challenge problem is on screen,
// prints the help text of the button under it.
#pragma once

struct App;

namespace app {

// Returns as soon as a mouse button is down, with the pointer hidden again. Leaves the position
// in `pointer_y`, `pointer_x` and the buttons in `click_kind`.
void wait_for_click(App& app);

}  // namespace app
