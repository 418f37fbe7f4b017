// The control side: coefficient panel with its value fields, registration buttons, cups, the
// screen frame, the menu panel, axes, labels and the current equation.
#pragma once

#include <string_view>

#include "core/coefficients.hpp"

struct App;

namespace panels {

// The element of the coefficient panel under the pointer.
enum class PanelHighlight {
  none,
  a_letter,
  a_down,
  a_up,
  b_letter,
  b_down,
  b_up,
  c_letter,
  c_down,
  c_up
};

void draw_control_panel(App& app, const core::Coefficients& fn);
void print_coefficient_values(App& app, const core::Coefficients& fn);
// Prints one value at column 72 of `row` through `picture`, with line end, blanking what a
// longer earlier value left beyond it.
void print_value(App& app, int row, float value, std::string_view picture);
// Reprints rows 4-6 from column 60 with at most one element highlighted.
void show_panel_highlight(App& app, PanelHighlight element);

}  // namespace panels
