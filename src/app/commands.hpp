// The commands of the mouse buttons that the main loop carries out: each one a short fixed
// sequence of calls into the drawing, the panels, the dialogs, the challenge and the sounds.
#pragma once

#include "core/coefficients.hpp"
#include "panels/coefficient_editing.hpp"

struct App;

namespace app {

// ▽ △ of a coefficient: steps it by the step width; a coefficient's letter: its value on the
// dial. Both then redraw equation, curves, vertex mark, axes and registered functions; during a
// challenge they count the move and check for a catch.
void step_coefficient_command(App& app, core::Coefficient coefficient,
                              panels::StepDirection direction);
void dial_coefficient_command(App& app, core::Coefficient coefficient);
// 頂点: switches the vertex display on (marker and read-out) or off (the screen is rebuilt).
void toggle_vertex_display(App& app);
// 変化幅: the step width on the value dial, with the menu label highlighted meanwhile.
void enter_step_width(App& app);
// 方眼: switches the grid and redraws what its lines painted over.
void switch_grid(App& app);
// もどる: everything back to the start values.
void reset_to_start(App& app);
// 残像: switches the afterimage mode; switching it off outside a challenge removes the ghosts.
void toggle_afterimage(App& app);

// 型変更 with the left button: the toggle, then outside a challenge the full redraw with the
// registered functions; during a challenge a new problem in the new form.
void change_form_command(App& app);
// 型変更 with the right button: the exact-value panel, except during a challenge.
void explain_form_command(App& app);
// 挑戦: a new problem, then the menu panel with 挑戦 highlighted.
void challenge_command(App& app);
// 移動: the dialog, the chosen operation on `current_fn` (the old function kept in green), and
// the redraw of equation, curve and registered functions.
void move_command(App& app);

}  // namespace app
