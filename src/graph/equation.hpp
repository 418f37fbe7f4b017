// Equation texts and the registered-function list.
#pragma once

#include "core/coefficients.hpp"

struct App;

namespace graph {

// Prints the equation of `fn` at `row`, column 52, in `colour`. List mode 0 prints the
// registered-functions header line on row 7 first; any other value the equation only.
void print_equation(App& app, const core::Coefficients& fn, int row, int colour, int list_mode,
                    core::Form form);
// Brings one registered function's curve and list line up to date: erases the curve last drawn
// from `shown` (in `previous_form`) when the slot changed, then draws and lists the slot.
void refresh_slot(App& app, const core::Coefficients& slot, core::Coefficients& shown, int colour,
                  core::Form form, core::Form previous_form);
// Redraws the three registered functions in the order red, light blue, green.
void redraw_slots(App& app);

}  // namespace graph
