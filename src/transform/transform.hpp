// Translations and reflections of the current function (menu 移動): the six-button dialog,
// the five operations, which work on the coefficients in the current form. Outside a challenge the
// function before the change is kept in green.
#pragma once

#include "core/coefficients.hpp"
#include "core/slots.hpp"

struct App;

namespace transform {

// The dialog: waits for one click on its buttons and leaves the choice in `transform_kind`
// (0 cancel, 1 X, 2 Y translation, 3 x-axis, 4 y-axis, 5 origin reflection).
void transform_dialog(App& app);

// Ask for the amount on the value dial (-10 to 10 in steps of 1) and move `fn` by it; an amount
// of 0 changes and registers nothing.
void translate_x(App& app, core::Coefficients& fn, float& amount, core::SlotRefs green);
void translate_y(App& app, core::Coefficients& fn, float& amount, core::SlotRefs green);
// Reflect `fn` in the x axis, the y axis or the origin.
void reflect_x_axis(App& app, core::Coefficients& fn, core::SlotRefs green);
void reflect_y_axis(App& app, core::Coefficients& fn, core::SlotRefs green);
void reflect_origin(App& app, core::Coefficients& fn, core::SlotRefs green);

}  // namespace transform
