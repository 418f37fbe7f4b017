// The coefficient editing. The dial is a blocking loop that polls the mouse, as every modal
// part of the program is; it owns the pointer, confined to its strip on row 18, until 決定 or
// 取消 closes it.
#include "panels/coefficient_editing.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "app/app.hpp"
#include "challenge/challenge.hpp"
#include "graph/curve.hpp"
#include "graph/equation.hpp"
#include "graph/graph_area.hpp"
#include "sound/effects.hpp"

namespace panels {
namespace {

using graph::Coefficients;
using graph::Form;
using platform::LineEnd;

constexpr ValueField first_field{4, " ###.#"};
constexpr ValueField second_field{5, " ###.#"};
constexpr ValueField third_field{6, "####.#"};

struct StepButton {
  std::string_view code;
  float Coefficients::*coefficient;
  StepDirection direction;
  int tone_multiplier;
  ValueField field;
};

constexpr std::array<StepButton, 6> step_buttons = {{
    {"ad", &Coefficients::a, StepDirection::down, sound::value_tone_multiplier_first, first_field},
    {"au", &Coefficients::a, StepDirection::up, sound::value_tone_multiplier_first, first_field},
    {"bd", &Coefficients::b_or_p, StepDirection::down, sound::value_tone_multiplier_second,
     second_field},
    {"bu", &Coefficients::b_or_p, StepDirection::up, sound::value_tone_multiplier_second,
     second_field},
    {"cd", &Coefficients::c_or_q, StepDirection::down, sound::value_tone_multiplier_third,
     third_field},
    {"cu", &Coefficients::c_or_q, StepDirection::up, sound::value_tone_multiplier_third,
     third_field},
}};

struct DirectEntry {
  std::string_view code;
  float Coefficients::*coefficient;
  std::string_view standard_label;
  std::string_view vertex_label;
  ValueField field;
};

constexpr std::array<DirectEntry, 3> direct_entries = {{
    {"an", &Coefficients::a, "ａの値", "ａの値", first_field},
    {"bn", &Coefficients::b_or_p, "ｂの値", "ｐの値", second_field},
    {"cn", &Coefficients::c_or_q, "ｃの値", "ｑの値", third_field},
}};

// Bounds of a coefficient on the dial.
constexpr float dial_coefficient_minimum = -100.0f;
constexpr float dial_coefficient_maximum = 100.0f;

// Row 18 of the dial: label at column 52, value at 58, ▽ 65, △ 68, 決定 71, 取消 76.
constexpr int dial_row = 18;
constexpr std::string_view dial_value_picture = "###.#  ";

// What lies under the pointer column on the dial's strip.
enum class DialButton { none, down, up, accept, cancel };

DialButton dial_button_at(int column) {
  if (column >= 510 && column <= 529) return DialButton::down;
  if (column >= 530 && column <= 549) return DialButton::up;
  if (column >= 550 && column <= 589) return DialButton::accept;
  if (column >= 590 && column <= 629) return DialButton::cancel;
  return DialButton::none;
}

void print_in_colour(App& app, int colour, std::string_view text, LineEnd end) {
  app.m.screen.set_text_colour(colour);
  app.m.screen.print(text, end);
}

// Reprints the buttons from column 64 with the one under the pointer marked.
void show_dial_button(App& app, DialButton button) {
  if (button == DialButton::none) return;
  app.m.screen.locate(dial_row, 64);
  switch (button) {
    case DialButton::down:
      print_in_colour(app, 3, " ▼ △ ", LineEnd::no);
      print_in_colour(app, 7, "決定 取消", LineEnd::yes);
      break;
    case DialButton::up:
      print_in_colour(app, 3, " ▽ ▲ ", LineEnd::no);
      print_in_colour(app, 7, "決定 取消", LineEnd::yes);
      break;
    case DialButton::accept:
      print_in_colour(app, 3, " ▽ △ ", LineEnd::no);
      print_in_colour(app, 2, "決定", LineEnd::no);
      print_in_colour(app, 7, " 取消", LineEnd::yes);
      break;
    case DialButton::cancel:
      print_in_colour(app, 3, " ▽ △ ", LineEnd::no);
      print_in_colour(app, 7, "決定", LineEnd::no);
      print_in_colour(app, 5, " 取消", LineEnd::yes);
      break;
    case DialButton::none:
      break;
  }
}

void print_dial_value(App& app, float v) {
  app.m.screen.locate(dial_row, 58);
  app.m.screen.print_number(v, dial_value_picture, LineEnd::no);
}

void blank_dial_row(App& app) {
  app.m.screen.locate(dial_row, 52);
  app.m.screen.print(std::string(29, ' '), LineEnd::no);
}

// The last line of the challenge talk, which the dial covered.
void restore_challenge_line(App& app) {
  if (app.s.challenge_on == 0) return;
  app.m.screen.locate(dial_row, 52);
  print_in_colour(
      app, 6,
      app.s.current_form == Form::standard ? "大変だけどがんばってね!" : "大変だけどお願いします。",
      LineEnd::no);
  print_in_colour(app, 4, "チュ", LineEnd::yes);
  app.m.screen.set_text_colour(7);
}

// Polls until the left button is down (the right one is ignored), marking the button under the
// pointer on every poll; returns the button where the left one was found down.
DialButton wait_for_dial_press(App& app) {
  for (;;) {
    int row = 0;
    int column = 0;
    int left = 0;
    int right = 0;
    app.m.mouse.read_pointer(row, column, left, right);
    const DialButton button = dial_button_at(column);
    show_dial_button(app, button);
    if (left != 0) return button;
  }
}

void close_dial(App& app) {
  blank_dial_row(app);
  restore_challenge_line(app);
  app.m.mouse.limit_pointer(0, 0, 399, 639);
}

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

void print_value_field(App& app, float value, ValueField field) {
  app.m.screen.locate(field.row, 72);
  app.m.screen.print_number(value, field.picture, LineEnd::yes);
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

}  // namespace

void step_coefficient(App& app, float& coefficient, StepDirection direction, int tone_multiplier,
                      ValueField field) {
  const float step = app.s.step_width;
  const float v = direction == StepDirection::down ? coefficient - step : coefficient + step;
  coefficient = graph::round_tenth(v);
  sound::play_value_tone(app.m, coefficient, tone_multiplier);
  print_value_field(app, coefficient, field);
}

void dial_value(App& app, float& variable, float step, float minimum, float maximum,
                std::string_view label) {
  auto& m = app.m;
  sound::play_dialog_chirp(m);
  float v = variable;
  blank_dial_row(app);
  m.screen.locate(dial_row, 52);
  m.screen.print(label, LineEnd::yes);
  print_dial_value(app, v);
  print_in_colour(app, 3, "▽ △", LineEnd::no);
  print_in_colour(app, 7, " 決定 取消", LineEnd::yes);
  m.mouse.show_pointer();
  m.mouse.limit_pointer(270, 510, 290, 629);
  for (;;) {
    // Holding an arrow repeats its step at the rate of this pause.
    m.pause(platform::pause_count_4000);
    switch (wait_for_dial_press(app)) {
      case DialButton::down:
        v = v - step;
        // The tone follows the value before it is held at the bound.
        sound::play_dial_tone(m, v);
        if (v <= minimum) v = minimum;
        print_dial_value(app, v);
        break;
      case DialButton::up:
        v = step + v;
        sound::play_dial_tone(m, v);
        if (v >= maximum) v = maximum;
        print_dial_value(app, v);
        break;
      case DialButton::accept:
        sound::play_accept_beep(m);
        m.mouse.hide_pointer();
        variable = v;
        close_dial(app);
        return;
      case DialButton::cancel:
        sound::play_falling_sweep(m);
        m.mouse.hide_pointer();
        close_dial(app);
        return;
      case DialButton::none:
        break;
    }
  }
}

void edit_coefficient(App& app, std::string_view code) {
  auto& s = app.s;
  const Coefficients previous = s.current_fn;
  if (s.grid_on != 0) graph::draw_grid(app);
  s.slot_change_mark = s.slot_change_count;
  const auto slot_total =
      static_cast<std::int16_t>(s.red_count + s.lightblue_count + s.green_count);
  if (slot_total == 0) s.slot_total_mark = 0;
  if (const StepButton* button = find_step_button(code)) {
    step_coefficient(app, s.current_fn.*button->coefficient, button->direction,
                     button->tone_multiplier, button->field);
  } else if (const DirectEntry* entry = find_direct_entry(code)) {
    float& value = s.current_fn.*entry->coefficient;
    const std::string_view label =
        s.current_form == Form::standard ? entry->standard_label : entry->vertex_label;
    dial_value(app, value, s.step_width, dial_coefficient_minimum, dial_coefficient_maximum, label);
    // 決定 without a step, or 取消: nothing else is redrawn.
    if (value == previous.*entry->coefficient) return;
    print_value_field(app, value, entry->field);
  }
  redraw_after_edit(app, previous, slot_total);
}

}  // namespace panels
