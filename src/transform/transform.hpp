// Translations and reflections of the current function (menu 移動): the six-button dialog,
// the five operations, which work on the coefficients in the current form. Outside a challenge the
// function before the change is kept in green.
#pragma once

#include <vector>

#include "core/coefficients.hpp"
#include "core/slots.hpp"
#include "machine/seam/types.hpp"

struct App;

namespace transform {

// The dialog: waits for one click on its buttons and leaves the choice in `transform_kind`
// (none for 取り消し).
void transform_dialog(App& app);
// The boxes of the dialog's six buttons, by column then row: X and Y translation, X-axis and
// Y-axis reflection, origin reflection and 取り消し (the keyboard pointer's Tab order).
std::vector<platform::Rect> button_rectangles();

// Ask for the amount on the value dial (-10 to 10 in steps of 1) and move `fn` by it; an amount
// of 0 changes and registers nothing. Outside a challenge the function before the change is
// kept in the slot `keep_in` (the move command keeps it in green).
void translate_x(App& app, core::Coefficients& fn, float& amount, core::Slot keep_in);
void translate_y(App& app, core::Coefficients& fn, float& amount, core::Slot keep_in);
// Reflect `fn` in the x axis, the y axis or the origin.
void reflect_x_axis(App& app, core::Coefficients& fn, core::Slot keep_in);
void reflect_y_axis(App& app, core::Coefficients& fn, core::Slot keep_in);
void reflect_origin(App& app, core::Coefficients& fn, core::Slot keep_in);

}  // namespace transform
