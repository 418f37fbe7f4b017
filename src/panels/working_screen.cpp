// The full redraw of the working screen and the reset (もどる).
#include "panels/working_screen.hpp"

#include "core/app.hpp"
#include "core/colours.hpp"
#include "graph/curve.hpp"
#include "help/help_texts.hpp"
#include "panels/coefficient_panel.hpp"

namespace panels {

void clear_screen(App& app) {
  app.m.screen.clear();
}

void full_redraw(App& app, const core::Coefficients& fn) {
  // Logical coordinates are the pixel coordinates throughout; nothing to set up for them.
  draw_control_panel(app, fn);
  help::show_intro_text(app);
  // Right after a registration the new slot curve lies over the current one: leave it visible.
  if (app.s.slot_change_count == app.s.slot_change_mark) {
    graph::draw_curve(app, fn, core::colour::current_curve, app.s.current_form);
  }
}

void reset_state(App& app) {
  auto& s = app.s;
  clear_screen(app);
  core::reset_to_start_values(s);
  app.m.screen.set_palette(core::colour::background, s.current_form == core::Form::standard
                                                         ? core::colour::standard_form_background
                                                         : core::colour::vertex_form_background);
  full_redraw(app, s.current_fn);
}

}  // namespace panels
