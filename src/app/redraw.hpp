// The full redraw of the working screen and the reset to the start values.
#pragma once

#include "graph/coefficients.hpp"

struct App;

namespace app {

// Paints the control side for the current form, the introduction text and, unless a function
// has just been registered, the yellow curve. Does not clear the screen.
void full_redraw(App& app, const graph::Coefficients& fn);
// もどる: clears the screen, returns functions and modes to their start values and redraws.
void reset_state(App& app);
// Clears the text layer and the graphics inside the clip rectangle.
void clear_screen(App& app);
// Redraws the three registered functions in the order red, light blue, green.
void redraw_slots(App& app);
// Moves the pointer to row 80, column 570, where no button is.
void park_pointer(App& app);
// The challenge target on row 1 in red, read in the current form (shown by the HELP key).
void print_challenge_target(App& app);

}  // namespace app
