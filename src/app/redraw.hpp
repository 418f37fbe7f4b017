// The full redraw of the working screen and the reset to the start values.
#pragma once

#include "graph/coefficients.hpp"

struct App;

namespace app {

void full_redraw(App& app, const graph::Coefficients& fn);
// The challenge target on row 1 in red, read in the current form (shown by the HELP key).
void print_challenge_target(App& app);

}  // namespace app
