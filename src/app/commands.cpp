// The main loop's own commands. The menu switches and the reset end by parking the pointer
// where no button is; the coefficient edit and the step width entry leave it where the pupil
// clicked or where the dial was closed.
#include "app/commands.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/registration.hpp"
#include "challenge/challenge.hpp"
#include "core/app.hpp"
#include "core/colours.hpp"
#include "core/result.hpp"
#include "graph/curve.hpp"
#include "graph/equation.hpp"
#include "graph/form_change.hpp"
#include "graph/graph_area.hpp"
#include "panels/coefficient_editing.hpp"
#include "panels/coefficient_panel.hpp"
#include "panels/menu_panel.hpp"
#include "panels/working_screen.hpp"
#include "pointing/pointer.hpp"
#include "texts/text_id.hpp"
#include "transform/transform.hpp"
#include "tunes/effects.hpp"

namespace app {
namespace {

using core::Coefficients;
using core::Form;
using panels::clear_screen;
using panels::full_redraw;
using panels::reset_state;
using pointing::park_pointer;

// What the edit of one coefficient needs: its field of the record, the pitch of its value tone,
// and its label on the value dial (standard, vertex form). Its value field is the panel's.
struct CoefficientRow {
  float Coefficients::*field;
  int tone_multiplier;
  texts::TextId standard_label;
  texts::TextId vertex_label;
};

// Indexed by core::Coefficient.
constexpr std::array<CoefficientRow, 3> coefficient_rows = {{
    {&Coefficients::a, tunes::value_tone_multiplier_first, texts::TextId::dial_a,
     texts::TextId::dial_a},
    {&Coefficients::b_or_p, tunes::value_tone_multiplier_second, texts::TextId::dial_b,
     texts::TextId::dial_p},
    {&Coefficients::c_or_q, tunes::value_tone_multiplier_third, texts::TextId::dial_c,
     texts::TextId::dial_q},
}};

const CoefficientRow& row_of(core::Coefficient coefficient) {
  return coefficient_rows[static_cast<std::size_t>(coefficient)];
}

// What every coefficient edit does first; gives the slot total that redraw_after_edit needs.
std::int16_t begin_edit(App& app) {
  auto& s = app.s;
  if (s.grid_on != 0) graph::draw_grid(app);
  s.slot_change_mark = s.slot_change_count;
  const std::int16_t slot_total = s.slot_count_total();
  if (slot_total == 0) s.slot_total_mark = 0;
  return slot_total;
}

// Whether the function now catches the challenge's target (which then says its own result).
bool catches_target(const App& app) {
  const auto& s = app.s;
  return s.challenge_prize != 0 &&
         challenge::is_caught(s.current_fn, s.challenge_target, s.current_form);
}

// The result of a changed function: `what` changed, then the new equation.
std::string changed_function_result(App& app, std::string_view what) {
  const std::string equation =
      graph::equation_text(app.m.text, app.s.current_fn, app.s.current_form);
  return what.empty() ? equation : core::joined_result(app, what, equation);
}

// Everything that follows a changed coefficient: equation, new curve, the old one erased or
// left as an afterimage, vertex mark, axes, the new curve again on top, the registered
// functions and, during a challenge, the hint marks and the catch check. `result` is said
// once the screen shows it, unless the function catches the target.
void redraw_after_edit(App& app, const Coefficients& previous, std::int16_t slot_total,
                       std::string_view result) {
  auto& s = app.s;
  graph::print_equation(app, s.current_fn, 2, core::colour::yellow, graph::ListMode::equation_only,
                        s.current_form);
  graph::draw_curve(app, s.current_fn, core::colour::yellow, s.current_form);
  // After a registration or recall the old curve lies under the registered copy: keep it.
  if (slot_total == s.slot_total_mark || s.transform_kind != core::TransformKind::none) {
    graph::erase_curve(app, previous, s.current_form);
  } else if (app.m.screen.colour_scheme() == platform::ColourScheme::clear) {
    // Under a slot's dot pattern the kept curve would show through the gaps: it goes, and the
    // slots are drawn again below.
    graph::draw_curve(app, previous, core::colour::background, s.current_form);
  }
  if (s.vertex_on != 0) graph::show_vertex(app, s.current_fn);
  graph::draw_axes(app);
  graph::draw_curve(app, s.current_fn, core::colour::yellow, s.current_form);
  // Light blue first here, unlike the other redraws; green still ends on top.
  graph::refresh_slot(app, core::Slot::lightblue);
  graph::refresh_slot(app, core::Slot::red);
  graph::refresh_slot(app, core::Slot::green);
  s.transform_kind = core::TransformKind::none;
  s.slot_total_mark = slot_total;
  if (!catches_target(app)) core::say_result(app, result);
  if (s.challenge_prize != 0) {
    challenge::refresh_challenge_marks(app);
    challenge::check_challenge_catch(app);
  }
}

// The work area rebuilt from the state on a cleared screen: this removes the vertex trace and
// every blue afterimage.
void rebuild_screen(App& app) {
  clear_screen(app);
  full_redraw(app, app.s.current_fn);
  graph::redraw_slots(app);
  if (app.s.grid_on != 0) graph::draw_grid(app);
}

}  // namespace

void step_coefficient_command(App& app, core::Coefficient coefficient,
                              panels::StepDirection direction) {
  auto& s = app.s;
  const Coefficients previous = s.current_fn;
  const std::int16_t slot_total = begin_edit(app);
  const CoefficientRow& row = row_of(coefficient);
  panels::step_coefficient(app, s.current_fn.*row.field, direction, row.tone_multiplier,
                           panels::value_field(coefficient));
  redraw_after_edit(app, previous, slot_total,
                    changed_function_result(app, panels::coefficient_text(app, coefficient)));
}

void dial_coefficient_command(App& app, core::Coefficient coefficient) {
  auto& s = app.s;
  const Coefficients previous = s.current_fn;
  const std::int16_t slot_total = begin_edit(app);
  const CoefficientRow& row = row_of(coefficient);
  float& value = s.current_fn.*row.field;
  const std::string_view label =
      app.m.text(s.current_form == Form::standard ? row.standard_label : row.vertex_label);
  panels::dial_value(app, value, s.step_width, panels::dial_coefficient_minimum,
                     panels::dial_coefficient_maximum, label);
  // 決定 without a step, or 取消: nothing else is redrawn.
  if (value == previous.*row.field) return;
  panels::print_value_field(app, value, panels::value_field(coefficient));
  redraw_after_edit(app, previous, slot_total,
                    changed_function_result(app, panels::coefficient_text(app, coefficient)));
}

void toggle_vertex_display(App& app) {
  auto& s = app.s;
  if (s.vertex_on == 1) {
    tunes::play_quick_falling_sweep(app.m);
    s.vertex_on = 0;
    if (s.challenge_prize == 0) {
      rebuild_screen(app);
    } else {
      // During a challenge only the read-out goes; the pictures and the target stay.
      app.m.screen.locate(2, 2);
      app.m.screen.print(std::string(24, ' '), platform::LineEnd::yes);
      app.m.screen.locate(3, 2);
      app.m.screen.print(std::string(24, ' '), platform::LineEnd::yes);
      panels::draw_menu_panel(app);
    }
    core::say_result(app, app.m.text(texts::TextId::result_vertex_off));
  } else {
    s.vertex_on = 1;
    graph::show_vertex(app, s.current_fn);
    panels::draw_menu_panel(app);
    core::say_result(app, graph::vertex_text(app, s.current_fn));
  }
  park_pointer(app);
}

void enter_step_width(App& app) {
  auto& s = app.s;
  s.step_entry_active = 1;
  panels::draw_menu_panel(app);
  panels::dial_value(app, s.step_width, 0.1f, 0.1f, 10.0f,
                     app.m.text(texts::TextId::dial_step_width));
  s.step_entry_active = 0;
  panels::draw_menu_panel(app);
  panels::say_dial_value(app, app.m.text(texts::TextId::dial_step_width), s.step_width);
}

void switch_grid(App& app) {
  auto& s = app.s;
  graph::toggle_grid(app);
  graph::draw_axes(app);
  graph::redraw_slots(app);
  graph::draw_curve(app, s.current_fn, core::colour::yellow, s.current_form);
  panels::draw_menu_panel(app);
  core::say_result(app, app.m.text(s.grid_on != 0 ? texts::TextId::result_grid_on
                                                  : texts::TextId::result_grid_off));
  park_pointer(app);
}

void reset_to_start(App& app) {
  tunes::play_falling_sweep(app.m);
  reset_state(app);
  core::say_result(app, changed_function_result(app, {}));
  park_pointer(app);
}

void toggle_afterimage(App& app) {
  auto& s = app.s;
  app.m.pause(platform::pause_count_8000);
  if (s.afterimage_on == 0) {
    tunes::play_afterimage_on_sweep(app.m);
    s.afterimage_on = 1;
  } else {
    tunes::play_afterimage_off_sweep(app.m);
    // During a challenge the afterimages stay on screen.
    if (s.challenge_prize == 0) rebuild_screen(app);
    s.afterimage_on = 0;
  }
  panels::draw_menu_panel(app);
  core::say_result(app, app.m.text(s.afterimage_on != 0 ? texts::TextId::result_afterimage_on
                                                        : texts::TextId::result_afterimage_off));
  park_pointer(app);
}

void change_form_command(App& app) {
  graph::toggle_form(app);
  if (app.s.challenge_prize == 0) {
    full_redraw(app, app.s.current_fn);
    graph::redraw_slots(app);
    core::say_result(app, changed_function_result(app, {}));
    park_pointer(app);
  } else {
    // The new problem says its talk.
    challenge::new_challenge_problem(app);
    panels::draw_menu_panel(app);
  }
}

void explain_form_command(App& app) {
  if (app.s.challenge_prize == 0) graph::explain_form_change(app);
}

void challenge_command(App& app) {
  challenge::new_challenge_problem(app);
  panels::draw_menu_panel(app);
}

void move_command(App& app) {
  auto& s = app.s;
  transform::transform_dialog(app);
  if (s.transform_kind != core::TransformKind::none) {
    s.slot_change_mark = s.slot_change_count;
    // The function before the change is kept in green.
    const core::Slot green = core::Slot::green;
    switch (s.transform_kind) {
      case core::TransformKind::translate_x:
        transform::translate_x(app, s.current_fn, s.shift_x, green);
        s.shift_x = 0.0f;
        break;
      case core::TransformKind::translate_y:
        transform::translate_y(app, s.current_fn, s.shift_y, green);
        s.shift_y = 0.0f;
        break;
      case core::TransformKind::reflect_x_axis:
        transform::reflect_x_axis(app, s.current_fn, green);
        break;
      case core::TransformKind::reflect_y_axis:
        transform::reflect_y_axis(app, s.current_fn, green);
        break;
      case core::TransformKind::reflect_origin:
      case core::TransformKind::none:
        transform::reflect_origin(app, s.current_fn, green);
        break;
    }
    graph::print_equation(app, s.current_fn, 2, core::colour::yellow,
                          graph::ListMode::equation_only, s.current_form);
    graph::draw_curve(app, s.current_fn, core::colour::yellow, s.current_form);
    graph::redraw_slots(app);
    if (!catches_target(app)) core::say_result(app, changed_function_result(app, {}));
    if (s.challenge_prize != 0) challenge::check_challenge_catch(app);
  }
  s.move_dialog_open = 0;
  panels::draw_menu_panel(app);
}

}  // namespace app
