// The main loop's own commands. The menu switches and the reset end by parking the pointer
// where no button is; the coefficient edit and the step width entry leave it where the pupil
// clicked or where the dial was closed.
#include "app/commands.hpp"

#include <string>

#include "app/app.hpp"
#include "app/redraw.hpp"
#include "graph/curve.hpp"
#include "graph/graph_area.hpp"
#include "panels/coefficient_editing.hpp"
#include "panels/menu_panel.hpp"
#include "sound/effects.hpp"

namespace app {
namespace {

// The work area rebuilt from the state on a cleared screen: this removes the vertex trace and
// every blue afterimage.
void rebuild_screen(App& app) {
  clear_screen(app);
  full_redraw(app, app.s.current_fn);
  redraw_slots(app);
  if (app.s.grid_on != 0) graph::draw_grid(app);
}

}  // namespace

void edit_current_coefficient(App& app) {
  panels::edit_coefficient(app, app.s.command_code);
}

void toggle_vertex_display(App& app) {
  auto& s = app.s;
  if (s.vertex_on == 1) {
    sound::play_quick_falling_sweep(app.m);
    s.vertex_on = 0;
    if (s.challenge_on == 0) {
      rebuild_screen(app);
    } else {
      // During a challenge only the read-out goes; the pictures and the target stay.
      app.m.screen.locate(2, 2);
      app.m.screen.print(std::string(24, ' '), platform::LineEnd::yes);
      app.m.screen.locate(3, 2);
      app.m.screen.print(std::string(24, ' '), platform::LineEnd::yes);
      panels::draw_menu_panel(app);
    }
  } else {
    s.vertex_on = 1;
    graph::show_vertex(app, s.current_fn);
    panels::draw_menu_panel(app);
  }
  park_pointer(app);
}

void enter_step_width(App& app) {
  auto& s = app.s;
  s.step_entry_active = 1;
  panels::draw_menu_panel(app);
  panels::dial_value(app, s.step_width, 0.1f, 0.1f, 10.0f, "変化幅");
  s.step_entry_active = 0;
  panels::draw_menu_panel(app);
}

void switch_grid(App& app) {
  auto& s = app.s;
  graph::toggle_grid(app);
  graph::draw_axes(app);
  redraw_slots(app);
  graph::draw_curve(app, s.current_fn, 6, s.current_form);
  panels::draw_menu_panel(app);
  park_pointer(app);
}

void reset_to_start(App& app) {
  sound::play_falling_sweep(app.m);
  reset_state(app);
  park_pointer(app);
}

void toggle_afterimage(App& app) {
  auto& s = app.s;
  app.m.pause(platform::pause_count_8000);
  if (s.afterimage_on == 0) {
    sound::play_afterimage_on_sweep(app.m);
    s.afterimage_on = 1;
  } else {
    sound::play_afterimage_off_sweep(app.m);
    // During a challenge the afterimages stay on screen.
    if (s.challenge_on == 0) rebuild_screen(app);
    s.afterimage_on = 0;
  }
  panels::draw_menu_panel(app);
  park_pointer(app);
}

}  // namespace app
