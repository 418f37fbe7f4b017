// The control side: coefficient panel with its value fields, registration buttons, cups, the
// screen frame, the menu panel, axes, labels and the current equation.
#pragma once

#include <string>
#include <string_view>

#include "core/coefficients.hpp"
#include "core/command.hpp"

struct App;

namespace panels {

// Where a coefficient's value is printed on the panel: text row (column 72) and picture.
struct ValueField {
  int row = 4;
  std::string_view picture;
};

void draw_control_panel(App& app, const core::Coefficients& fn);
// Where a coefficient's value stands on the panel: its row and number picture.
ValueField value_field(core::Coefficient coefficient);
// A coefficient's row as the screen shows it: label, letter, step buttons and value
// ("２次係数 ａ  ▽   △  1.5"), for the result of a step or of the value dial.
std::string coefficient_text(App& app, core::Coefficient coefficient);
void print_coefficient_values(App& app, const core::Coefficients& fn);
// Prints one value at column 72 of `row` through `picture`, with line end, blanking what a
// longer earlier value left beyond it.
void print_value(App& app, int row, float value, std::string_view picture);
// Reprints rows 4-6 from column 60 with the panel's button `element` (a letter, ▽ or △)
// highlighted; any other command (Command::none) highlights nothing.
void show_panel_highlight(App& app, core::Command element);

}  // namespace panels
