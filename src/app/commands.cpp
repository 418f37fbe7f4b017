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
#include "graph/curve.hpp"
#include "graph/equation.hpp"
#include "graph/form_change.hpp"
#include "graph/graph_area.hpp"
#include "input/pointer.hpp"
#include "panels/coefficient_editing.hpp"
#include "panels/coefficient_panel.hpp"
#include "panels/menu_panel.hpp"
#include "panels/working_screen.hpp"
#include "sound/effects.hpp"
#include "transform/transform.hpp"

namespace app {
namespace {

using core::Coefficients;
using core::Form;
using input::park_pointer;
using panels::clear_screen;
using panels::full_redraw;
using panels::reset_state;

constexpr panels::ValueField first_field{4, " ###.#"};
constexpr panels::ValueField second_field{5, " ###.#"};
constexpr panels::ValueField third_field{6, "####.#"};

struct StepButton {
  std::string_view code;
  float Coefficients::*coefficient;
  panels::StepDirection direction;
  int tone_multiplier;
  panels::ValueField field;
};

constexpr std::array<StepButton, 6> step_buttons = {{
    {"ad", &Coefficients::a, panels::StepDirection::down, sound::value_tone_multiplier_first,
     first_field},
    {"au", &Coefficients::a, panels::StepDirection::up, sound::value_tone_multiplier_first,
     first_field},
    {"bd", &Coefficients::b_or_p, panels::StepDirection::down, sound::value_tone_multiplier_second,
     second_field},
    {"bu", &Coefficients::b_or_p, panels::StepDirection::up, sound::value_tone_multiplier_second,
     second_field},
    {"cd", &Coefficients::c_or_q, panels::StepDirection::down, sound::value_tone_multiplier_third,
     third_field},
    {"cu", &Coefficients::c_or_q, panels::StepDirection::up, sound::value_tone_multiplier_third,
     third_field},
}};

struct DirectEntry {
  std::string_view code;
  float Coefficients::*coefficient;
  std::string_view standard_label;
  std::string_view vertex_label;
  panels::ValueField field;
};

constexpr std::array<DirectEntry, 3> direct_entries = {{
    {"an", &Coefficients::a, "ａの値", "ａの値", first_field},
    {"bn", &Coefficients::b_or_p, "ｂの値", "ｐの値", second_field},
    {"cn", &Coefficients::c_or_q, "ｃの値", "ｑの値", third_field},
}};

const StepButton* find_step_button(std::string_view code) {
  for (const StepButton& button : step_buttons) {
    if (button.code == code) return &button;
  }
  return nullptr;
}

const DirectEntry* find_direct_entry(std::string_view code) {
  for (const DirectEntry& entry : direct_entries) {
    if (entry.code == code) return &entry;
  }
  return nullptr;
}

// Everything that follows a changed coefficient: equation, new curve, the old one erased or
// left as an afterimage, vertex mark, axes, the new curve again on top, the registered
// functions and, during a challenge, the hint marks and the catch check.
void redraw_after_edit(App& app, const Coefficients& previous, std::int16_t slot_total) {
  auto& s = app.s;
  graph::print_equation(app, s.current_fn, 2, 6, 1, s.current_form);
  graph::draw_curve(app, s.current_fn, 6, s.current_form);
  // After a registration or recall the old curve lies under the registered copy: keep it.
  if (slot_total == s.slot_total_mark || s.transform_kind != 0) {
    graph::erase_curve(app, previous, s.current_form);
  }
  if (s.vertex_on != 0) graph::show_vertex(app, s.current_fn);
  graph::draw_axes(app);
  graph::draw_curve(app, s.current_fn, 6, s.current_form);
  graph::refresh_slot(app, s.lightblue_slot, s.lightblue_shown, 3, s.lightblue_form,
                      s.lightblue_prev_form);
  graph::refresh_slot(app, s.red_slot, s.red_shown, 4, s.red_form, s.red_prev_form);
  graph::refresh_slot(app, s.green_slot, s.green_shown, 2, s.green_form, s.green_prev_form);
  s.transform_kind = 0;
  s.slot_total_mark = slot_total;
  if (s.challenge_on != 0) {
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

void edit_current_coefficient(App& app) {
  const std::string_view code = app.s.command_code;
  auto& s = app.s;
  const Coefficients previous = s.current_fn;
  if (s.grid_on != 0) graph::draw_grid(app);
  s.slot_change_mark = s.slot_change_count;
  const auto slot_total =
      static_cast<std::int16_t>(s.red_count + s.lightblue_count + s.green_count);
  if (slot_total == 0) s.slot_total_mark = 0;
  if (const StepButton* button = find_step_button(code)) {
    panels::step_coefficient(app, s.current_fn.*button->coefficient, button->direction,
                             button->tone_multiplier, button->field);
  } else if (const DirectEntry* entry = find_direct_entry(code)) {
    float& value = s.current_fn.*entry->coefficient;
    const std::string_view label =
        s.current_form == Form::standard ? entry->standard_label : entry->vertex_label;
    panels::dial_value(app, value, s.step_width, panels::dial_coefficient_minimum,
                       panels::dial_coefficient_maximum, label);
    // 決定 without a step, or 取消: nothing else is redrawn.
    if (value == previous.*entry->coefficient) return;
    panels::print_value_field(app, value, entry->field);
  }
  redraw_after_edit(app, previous, slot_total);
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
  graph::redraw_slots(app);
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

void change_form_command(App& app) {
  graph::toggle_form(app);
  if (app.s.challenge_on == 0) {
    full_redraw(app, app.s.current_fn);
    graph::redraw_slots(app);
    park_pointer(app);
  } else {
    challenge::new_challenge_problem(app);
    panels::draw_menu_panel(app);
  }
}

void explain_form_command(App& app) {
  if (app.s.challenge_on == 0) graph::explain_form_change(app);
}

void challenge_command(App& app) {
  challenge::new_challenge_problem(app);
  panels::draw_menu_panel(app);
}

void move_command(App& app) {
  auto& s = app.s;
  transform::transform_dialog(app);
  if (s.transform_kind != 0) {
    s.slot_change_mark = s.slot_change_count;
    const core::SlotRefs green = core::slot_refs(s, core::Slot::green);
    switch (s.transform_kind) {
      case 1:
        transform::translate_x(app, s.current_fn, s.shift_x, green);
        s.shift_x = 0.0f;
        break;
      case 2:
        transform::translate_y(app, s.current_fn, s.shift_y, green);
        s.shift_y = 0.0f;
        break;
      case 3:
        transform::reflect_x_axis(app, s.current_fn, green);
        break;
      case 4:
        transform::reflect_y_axis(app, s.current_fn, green);
        break;
      default:
        transform::reflect_origin(app, s.current_fn, green);
        break;
    }
    graph::print_equation(app, s.current_fn, 2, 6, 1, s.current_form);
    graph::draw_curve(app, s.current_fn, 6, s.current_form);
    graph::redraw_slots(app);
    if (s.challenge_on != 0) challenge::check_challenge_catch(app);
  }
  s.move_dialog_open = 0;
  panels::draw_menu_panel(app);
}

}  // namespace app
