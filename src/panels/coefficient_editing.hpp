// Changing the coefficients of the current function: one step down or up with a tone whose
// pitch follows the value, the value dial on text row 18 (also used for the step width and the
// translation amounts), and the edit that the main loop runs for the nine coefficient codes.
#pragma once

#include <string_view>

struct App;

namespace panels {

enum class StepDirection { down, up };

// Where a coefficient's value is printed on the panel: text row (column 72) and picture.
struct ValueField {
  int row = 4;
  std::string_view picture;
};

// Moves the coefficient by the step width, rounds it to one decimal, sounds the value tone with
// `tone_multiplier` and reprints it in its value field.
void step_coefficient(App& app, float& coefficient, StepDirection direction, int tone_multiplier,
                      ValueField field);

// The modal value dial: ▽ △ step `variable`'s copy by `step` (held only at the bound it moves
// towards), 決定 stores it, 取消 leaves `variable` as it was. The pointer is hidden on return.
void dial_value(App& app, float& variable, float step, float minimum, float maximum,
                std::string_view label);

// A click on ▽ △ ("ad" "au" "bd" "bu" "cd" "cu") or on a coefficient letter ("an" "bn" "cn"):
// changes the coefficient and redraws equation, curves, vertex mark, axes and registered
// functions; during a challenge it counts the move and checks for a catch.
void edit_coefficient(App& app, std::string_view code);

}  // namespace panels
