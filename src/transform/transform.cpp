// The move dialog and the translations and reflections it offers.
#include "transform/transform.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/app.hpp"
#include "core/challenge_talk.hpp"
#include "core/colours.hpp"
#include "core/screen_frame.hpp"
#include "graph/curve.hpp"
#include "graph/equation.hpp"
#include "machine/platform.hpp"
#include "panels/coefficient_editing.hpp"
#include "panels/coefficient_panel.hpp"
#include "panels/menu_panel.hpp"
#include "pointing/pointer.hpp"
#include "texts/text_id.hpp"
#include "tunes/effects.hpp"

namespace transform {
namespace {

using core::Coefficients;
using core::Form;
using core::Slot;
using core::TransformKind;
using platform::LineEnd;
using texts::TextId;

// The six buttons: three columns of two rows, each label inside a box.
struct Button {
  int x0, y0, x1, y1;
  TextId label;
  TransformKind kind;
};

// By column, then row (upper row 11, lower row 12).
constexpr std::array<std::array<Button, 2>, 3> buttons = {{
    {{{416, 160, 487, 176, TextId::move_translate_x, TransformKind::translate_x},
      {416, 176, 487, 192, TextId::move_translate_y, TransformKind::translate_y}}},
    {{{487, 160, 558, 176, TextId::move_reflect_x_axis, TransformKind::reflect_x_axis},
      {487, 176, 558, 192, TextId::move_reflect_y_axis, TransformKind::reflect_y_axis}}},
    {{{558, 160, 629, 176, TextId::move_reflect_origin, TransformKind::reflect_origin},
      {558, 176, 629, 192, TextId::move_cancel, TransformKind::none}}},
}};

// The dialog: the smallest rectangle round all six boxes, to which it confines the pointer.
constexpr platform::Rect dialog_area = [] {
  platform::Rect r = {buttons[0][0].x0, buttons[0][0].y0, buttons[0][0].x1, buttons[0][0].y1};
  for (const auto& column : buttons) {
    for (const Button& b : column) {
      r = {std::min(r.x0, b.x0), std::min(r.y0, b.y0), std::max(r.x1, b.x1), std::max(r.y1, b.y1)};
    }
  }
  return r;
}();
constexpr int label_column = 53;
// 取り消し chooses no operation.
constexpr TransformKind cancel_kind = TransformKind::none;

struct ButtonIndex {
  int column;
  int row;
};

// The button under a pointer position inside the dialog's range. Neighbouring boxes share their
// line, which belongs to the box on the right and the one below (the later in the table).
ButtonIndex button_at(int x, int y) {
  x = std::clamp(x, dialog_area.x0, dialog_area.x1);
  y = std::clamp(y, dialog_area.y0, dialog_area.y1);
  ButtonIndex found{0, 0};
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 2; ++row) {
      const Button& b = buttons[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
      if (platform::Rect{b.x0, b.y0, b.x1, b.y1}.contains(x, y)) found = {column, row};
    }
  }
  return found;
}

// Both label rows in colour 7, the one under the pointer (if any) in its hover colour.
void print_labels(App& app, const ButtonIndex* hovered) {
  auto& screen = app.m.screen;
  for (int row = 0; row < 2; ++row) {
    // The column before the labels is blank whatever text stood on the row before: a help
    // line or a challenge's talk begins there.
    screen.set_text_colour(7);
    screen.locate(11 + row, label_column - 1);
    screen.print(" ", LineEnd::no);
    for (int column = 0; column < 3; ++column) {
      const Button& b = buttons[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
      int colour = 7;
      if (hovered != nullptr && hovered->column == column && hovered->row == row) {
        colour = b.kind == cancel_kind ? 5 : 2;
      }
      screen.set_text_colour(colour);
      screen.print(app.m.text(b.label), LineEnd::no);
    }
  }
  screen.set_text_colour(7);
}

void draw_boxes(App& app, int colour) {
  for (const auto& column : buttons) {
    for (const Button& b : column) app.m.screen.box(b.x0, b.y0, b.x1, b.y1, colour);
  }
}

void print_messages(App& app) {
  auto& screen = app.m.screen;
  screen.locate(9, 52);
  if (app.s.slot(Slot::green).count == 0) {
    screen.set_text_colour(6);
    screen.print(app.m.text(TextId::move_keeps_1), LineEnd::no);
    screen.set_text_colour(2);
    screen.print(app.m.text(TextId::slot_word_green), LineEnd::no);
    screen.set_text_colour(6);
    screen.print(app.m.text(TextId::move_keeps_1_end), LineEnd::yes);
  } else {
    screen.set_text_colour(4);
    screen.print(app.m.text(TextId::move_updates_1), LineEnd::yes);
  }
  screen.locate(10, 52);
  screen.print(app.m.text(TextId::move_keeps_2), LineEnd::yes);
  screen.set_text_colour(5);
  screen.locate(13, 52);
  screen.print(app.m.text(TextId::move_range), LineEnd::yes);
}

// The two talk rows of the challenge problem that the dialog's labels covered.
void restore_challenge_talk(App& app) {
  core::print_talk(app, 11, 12);
}

// The function before the change goes into the green slot; during a challenge it is only
// erased.
void keep_old_function(App& app, const Coefficients& fn, Slot keep_in) {
  auto& s = app.s;
  if (s.challenge_prize != 0) {
    graph::erase_curve(app, fn, s.current_form);
    return;
  }
  core::SlotState& slot = s.slot(keep_in);
  core::count_up(slot.count);
  slot.record = fn;
  slot.prev_form = slot.form;
  slot.form = s.current_form;
  graph::refresh_slot(app, keep_in);
  pointing::park_pointer(app);
}

void translate(App& app, Coefficients& fn, float& amount, Slot keep_in, std::string_view label,
               bool along_x) {
  panels::dial_value(app, amount, 1.0f, -10.0f, 10.0f, label);
  if (amount == 0.0f) return;
  keep_old_function(app, fn, keep_in);
  if (along_x) {
    const float h = amount;
    if (app.s.current_form == Form::standard) {
      fn.b_or_p = fn.b_or_p - ((2.0f * fn.a) * h);
      fn.c_or_q = fn.c_or_q + (((-fn.b_or_p) - (fn.a * h)) * h);
    } else {
      fn.b_or_p = fn.b_or_p + h;
    }
  } else {
    fn.c_or_q = fn.c_or_q + amount;
  }
  panels::print_coefficient_values(app, fn);
}

}  // namespace

std::vector<platform::Rect> button_rectangles() {
  std::vector<platform::Rect> out;
  for (const auto& column : buttons) {
    for (const Button& b : column) out.push_back({b.x0, b.y0, b.x1, b.y1});
  }
  return out;
}

void transform_dialog(App& app) {
  auto& s = app.s;
  auto& mouse = app.m.mouse;
  tunes::play_dialog_sweep(app.m);
  s.move_dialog_open = 1;
  panels::draw_menu_panel(app);
  app.m.screen.locate(9, 52);
  if (s.challenge_prize == 0) print_messages(app);
  print_labels(app, nullptr);
  draw_boxes(app, core::colour::red);
  mouse.show_pointer();
  mouse.limit_pointer(dialog_area);
  const platform::DialogButtons tab_buttons(app.m.pointer_keys, button_rectangles());
  app.m.pause(platform::pause_count_10000);
  int y = 0;
  int x = 0;
  int left = 0;
  int right = 0;
  // The label under the pointer is lit on every read, the one that is clicked included, so the
  // chosen label stays lit while its command runs.
  do {
    mouse.read_pointer(y, x, left, right);
    const ButtonIndex hovered = button_at(x, y);
    print_labels(app, &hovered);
  } while (left == 0 && right == 0);
  mouse.hide_pointer();
  // Drawn again in the control side's colour, the boxes vanish.
  draw_boxes(app, core::colour::control_side);
  if (s.challenge_prize != 0) restore_challenge_talk(app);
  const ButtonIndex chosen = button_at(x, y);
  const Button& b =
      buttons[static_cast<std::size_t>(chosen.column)][static_cast<std::size_t>(chosen.row)];
  if (b.kind == TransformKind::translate_x || b.kind == TransformKind::translate_y) {
    tunes::play_dialog_chirp(app.m);
  } else if (b.kind == cancel_kind) {
    tunes::play_falling_sweep(app.m);
  } else {
    tunes::play_reflection_sweep(app.m);
  }
  s.transform_kind = b.kind;
  mouse.limit_pointer(core::whole_screen);
}

void translate_x(App& app, Coefficients& fn, float& amount, Slot keep_in) {
  translate(app, fn, amount, keep_in, app.m.text(TextId::dial_x_direction), true);
}

void translate_y(App& app, Coefficients& fn, float& amount, Slot keep_in) {
  translate(app, fn, amount, keep_in, app.m.text(TextId::dial_y_direction), false);
}

void reflect_x_axis(App& app, Coefficients& fn, Slot keep_in) {
  keep_old_function(app, fn, keep_in);
  fn.a = -fn.a;
  if (app.s.current_form == Form::standard) fn.b_or_p = -fn.b_or_p;
  fn.c_or_q = -fn.c_or_q;
  panels::print_coefficient_values(app, fn);
}

void reflect_y_axis(App& app, Coefficients& fn, Slot keep_in) {
  keep_old_function(app, fn, keep_in);
  fn.b_or_p = -fn.b_or_p;
  panels::print_coefficient_values(app, fn);
}

void reflect_origin(App& app, Coefficients& fn, Slot keep_in) {
  keep_old_function(app, fn, keep_in);
  fn.a = -fn.a;
  if (app.s.current_form == Form::vertex) fn.b_or_p = -fn.b_or_p;
  fn.c_or_q = -fn.c_or_q;
  panels::print_coefficient_values(app, fn);
}

}  // namespace transform
