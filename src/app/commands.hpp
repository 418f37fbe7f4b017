// The commands of the left mouse button that the main loop carries out itself: each one a short
// fixed sequence of calls into the drawing, the panels and the sounds.
#pragma once

struct App;

namespace app {

// ▽ △ or a coefficient letter: steps the coefficient or opens the value dial for it.
void edit_current_coefficient(App& app);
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

}  // namespace app
