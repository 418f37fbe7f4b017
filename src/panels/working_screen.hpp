// The working screen as a whole: the full redraw of the control side with the introduction and
// the yellow curve, and the reset to the start values (もどる, also the end of a challenge).
#pragma once

#include "core/coefficients.hpp"

struct App;

namespace panels {

// Paints the control side for the current form, the introduction text and, unless a function
// has just been registered, the yellow curve. Does not clear the screen.
void full_redraw(App& app, const core::Coefficients& fn);
// Clears the screen, returns functions and modes to their start values and redraws.
void reset_state(App& app);
// Clears the text layer and the graphics inside the clip rectangle.
void clear_screen(App& app);

}  // namespace panels
