// The full redraw of the working screen and the reset (もどる).
#include "panels/working_screen.hpp"

#include "core/app.hpp"
#include "core/colours.hpp"
#include "graph/curve.hpp"
#include "input/help_texts.hpp"
#include "panels/coefficient_panel.hpp"

namespace panels {

void clear_screen(App& app) {
  app.m.screen.clear();
}

void full_redraw(App& app, const core::Coefficients& fn) {
  // Logical coordinates are the pixel coordinates throughout; nothing to set up for them.
  draw_control_panel(app, fn);
  input::show_intro_text(app);
  // Right after a registration the new slot curve lies over the current one: leave it visible.
  if (app.s.slot_change_count == app.s.slot_change_mark) {
    graph::draw_curve(app, fn, core::colour::current_curve, app.s.current_form);
  }
}

void reset_state(App& app) {
  auto& s = app.s;
  clear_screen(app);
  s.afterimage_on = 0;
  s.vertex_on = 0;
  s.current_fn = {1, 0, 0};
  core::empty_slots(s);
  s.grid_on = 0;
  for (core::SlotState& slot : s.slots) slot.count = 0;
  s.slot_change_count = 0;
  s.slot_change_mark = 0;
  if (s.challenge_prize == 0) s.step_width = 0.5f;  // a challenge keeps the pupil's step width
  s.challenge_prize = 0;
  s.challenge_tries = 0;
  s.transform_kind = core::TransformKind::none;
  app.m.screen.set_palette(core::colour::background, s.current_form == core::Form::standard
                                                         ? core::colour::standard_form_background
                                                         : core::colour::vertex_form_background);
  full_redraw(app, s.current_fn);
}

}  // namespace panels
