// Changing the coefficients of the current function: one step down or up with a tone whose
// pitch follows the value, the value dial on text row 18 (also used for the step width and the
// translation amounts).
#pragma once

#include <string_view>
#include <vector>

#include "machine/seam/types.hpp"
#include "panels/coefficient_panel.hpp"

struct App;

namespace panels {

enum class StepDirection { down, up };

// Moves the coefficient by the step width, rounds it to one decimal, sounds the value tone with
// `tone_multiplier` and reprints it in its value field.
void step_coefficient(App& app, float& coefficient, StepDirection direction, int tone_multiplier,
                      ValueField field);

// The modal value dial: ▽ △ step `variable`'s copy by `step` (held only at the bound it moves
// towards), 決定 stores it, 取消 leaves `variable` as it was. The pointer is hidden on return.
// The rectangles of the value dial's buttons ▽ △ 決定 取消, in the keyboard pointer's Tab order.
std::vector<platform::Rect> dial_button_rectangles();
void dial_value(App& app, float& variable, float step, float minimum, float maximum,
                std::string_view label);

// Says a dial's label and value as a command's result ("ａの値 1.5"), the value as the dial
// shows it.
void say_dial_value(App& app, std::string_view label, float v);

// Prints a coefficient's value in its field of the panel.
void print_value_field(App& app, float value, ValueField field);

// The dial's bounds for a coefficient.
inline constexpr float dial_coefficient_minimum = -100.0f;
inline constexpr float dial_coefficient_maximum = 100.0f;

}  // namespace panels
