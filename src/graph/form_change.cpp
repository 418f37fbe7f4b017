// The change of form: the toggle with its conversion and rounding, the preview on row 12 of the
// help text and the exact-value panel of the right button.
#include "graph/form_change.hpp"

#include <string>
#include <vector>

#include "core/app.hpp"
#include "core/colours.hpp"
#include "graph/curve.hpp"
#include "graph/equation.hpp"
#include "graph/graph_area.hpp"
#include "input/form_explanation.hpp"
#include "input/left_button.hpp"
#include "input/pointer.hpp"
#include "pictures/pictures.hpp"
#include "sound/effects.hpp"

namespace graph {

using core::Coefficients;
using core::Form;
using core::other_form;
using core::round_tenth;
using core::StandardForm;
using core::to_standard_form;
using core::to_vertex_form;
namespace {

using platform::LineEnd;

// The box of the menu label 型変更, to which the panel confines the pointer.
constexpr int label_x0 = 430;
constexpr int label_y0 = 358;
constexpr int label_x1 = 490;
constexpr int label_y1 = 387;

// The panel's own cells: 24 columns from column 27 on rows 15-24.
constexpr int panel_first_row = 15;
constexpr int panel_last_row = 24;
constexpr int panel_column = 27;
constexpr int panel_columns = 24;

bool is_straight_line(const Coefficients& fn) {
  return fn.a == 0.0f && fn.b_or_p != 0.0f;
}

void print_at(App& app, int row, int column, std::string_view text, LineEnd end) {
  app.m.screen.locate(row, column);
  app.m.screen.print(text, end);
}

// Shows the pointer inside the label's box and waits for the left button (the right one does
// nothing), then gives the label back.
void wait_on_label(App& app) {
  auto& mouse = app.m.mouse;
  mouse.show_pointer();
  mouse.limit_pointer(label_y0, label_x0, label_y1, label_x1);
  {
    // The label is the dialog's one button: the press that opened the dialog does not close it.
    const platform::DialogButtons tab_buttons(app.m.pointer_keys,
                                              {{label_x0, label_y0, label_x1, label_y1}});
    input::wait_for_left_button(app);
  }
  app.m.screen.set_text_colour(2);
  print_at(app, 24, 56, "型変更", LineEnd::no);
  mouse.limit_pointer(0, 0, 399, 639);
}

void explain_no_vertex_form(App& app) {
  auto& screen = app.m.screen;
  pictures::draw_picture(app, 2, 214.0f, 310.0f, 0);
  print_at(app, 15, 27, "y=a(x-p)²+q の型では   ", LineEnd::yes);
  print_at(app, 16, 27, "y=bx+c(bは0でない)のタイ", LineEnd::yes);
  print_at(app, 17, 27, "プを表現することができま", LineEnd::yes);
  print_at(app, 18, 27, "せん。なぜだと思います？", LineEnd::yes);
  screen.set_text_colour(2);
  print_at(app, 20, 29, "おーい陽菜、なんでだっ", LineEnd::yes);
  print_at(app, 21, 27, "たっけー？？？          ", LineEnd::yes);
  screen.set_text_colour(20);
  print_at(app, 24, 56, "陽　菜", LineEnd::no);
  wait_on_label(app);
  app.m.mouse.hide_pointer();
  // Drawn with exclusive-or: the second drawing restores what lay under the picture.
  pictures::draw_picture(app, 2, 214.0f, 310.0f, 0);
}

void explain_exact_values(App& app) {
  auto& screen = app.m.screen;
  const auto& s = app.s;
  const bool from_standard = s.current_form == Form::standard;
  const float a = s.current_fn.a;
  const float second = s.preview_fn.b_or_p;
  const float third = s.preview_fn.c_or_q;
  pictures::draw_picture(app, 2, 214.0f, 230.0f, 0);
  // The rows in the order the panel has always printed them: the fixed sentences first, then
  // the heading and the numbers.
  print_at(app, 16, 27, "数第７位を四捨五入すると", LineEnd::yes);
  print_at(app, 17, 27, "a=", LineEnd::no);
  screen.print_number(a, "####.######", LineEnd::yes);
  print_at(app, 20, 27, "表示スペースの関係で小数", LineEnd::yes);
  print_at(app, 21, 27, "第２位を四捨五入したため", LineEnd::yes);
  print_at(app, 23, 27, "となります。よって正確な", LineEnd::yes);
  print_at(app, 24, 27, "型変更でない時があります", LineEnd::no);
  print_at(app, 15, 29, from_standard ? "本来の a,p,q の値は小" : "本来の a,b,c の値は小",
           LineEnd::yes);
  if (from_standard) {
    print_at(app, 18, 27, "p=", LineEnd::no);
    screen.print_number(second, "####.######   ", LineEnd::no);
  } else {
    print_at(app, 18, 27, "b=", LineEnd::no);
    screen.print_number(second, "####.######", LineEnd::yes);
  }
  print_at(app, 19, 27, from_standard ? "q=" : "c=", LineEnd::no);
  screen.print_number(third, "####.######", LineEnd::no);
  screen.print(" なのですが", LineEnd::yes);
  print_at(app, 22, 27, "a=", LineEnd::no);
  screen.print_number(round_tenth(a), "###.#,", LineEnd::no);
  screen.print(from_standard ? "p=" : "b=", LineEnd::no);
  screen.print_number(round_tenth(second), "###.#,", LineEnd::no);
  screen.print(from_standard ? "q=" : "c=", LineEnd::no);
  screen.print_number(round_tenth(third), "####.#", LineEnd::yes);
  screen.set_text_colour(17);
  print_at(app, 24, 56, "了　解", LineEnd::no);
  wait_on_label(app);
  input::park_pointer(app);
  app.m.mouse.hide_pointer();
  pictures::draw_picture(app, 2, 214.0f, 230.0f, 0);
}

}  // namespace

int form_background(Form form) {
  return form == Form::vertex ? core::colour::vertex_form_background
                              : core::colour::standard_form_background;
}

void toggle_form(App& app) {
  auto& s = app.s;
  Coefficients& f = s.current_fn;
  sound::play_form_beep(app.m);
  s.pre_toggle_fn = f;
  erase_curve(app, s.pre_toggle_fn, s.current_form);
  s.current_form = s.current_form == Form::standard ? Form::vertex : Form::standard;
  // The erasure cut holes into the grid lines.
  if (s.grid_on != 0) draw_grid(app);
  float second = 0.0f;
  float third = 0.0f;
  if (s.current_form == Form::vertex) {
    const auto vertex = to_vertex_form(f.a, f.b_or_p, f.c_or_q);
    if (!vertex) {
      // A straight line: the explanation instead of a change; the form stays standard.
      input::show_form_explanation(app);
      s.current_form = Form::standard;
      return;
    }
    second = vertex->p;
    third = vertex->q;
  } else {
    const StandardForm standard = to_standard_form(f.a, f.b_or_p, f.c_or_q);
    second = standard.b;
    third = standard.c;
  }
  app.m.screen.set_palette(0, form_background(s.current_form));
  f.b_or_p = round_tenth(second);
  f.c_or_q = round_tenth(third);
  if (s.vertex_on != 0) show_vertex(app, f);
}

void switch_form_only(App& app) {
  auto& s = app.s;
  sound::play_form_beep(app.m);
  s.current_form = other_form(s.current_form);
  if (s.grid_on != 0) draw_grid(app);
  app.m.screen.set_palette(0, form_background(s.current_form));
}

void preview_form_change(App& app) {
  auto& s = app.s;
  const Coefficients& f = s.current_fn;
  if (s.current_form == Form::standard) {
    const auto vertex = to_vertex_form(f.a, f.b_or_p, f.c_or_q);
    if (!vertex) {
      app.m.screen.set_text_colour(7);
      print_at(app, 12, 52, "変更できないんです。ごめん。", LineEnd::yes);
      return;
    }
    s.preview_fn.b_or_p = vertex->p;
    s.preview_fn.c_or_q = vertex->q;
  } else {
    const StandardForm standard = to_standard_form(f.a, f.b_or_p, f.c_or_q);
    s.preview_fn.b_or_p = standard.b;
    s.preview_fn.c_or_q = standard.c;
  }
  const Coefficients shown{round_tenth(f.a), round_tenth(s.preview_fn.b_or_p),
                           round_tenth(s.preview_fn.c_or_q)};
  print_equation(app, shown, 12, 14, ListMode::equation_only, other_form(s.current_form));
}

void explain_form_change(App& app) {
  auto& screen = app.m.screen;
  // A number too long for its picture is printed in full, so a line of the panel can run past
  // its 24 columns over the menu labels. The panel is modal and nothing else prints on its rows
  // while it is open: what differs there afterwards is what its lines ran over.
  const std::vector<platform::TextCell> before = screen.text_layer();
  // The picture names are a constant table; nothing to load before drawing.
  screen.set_text_colour(6);
  if (app.s.current_form == Form::standard && is_straight_line(app.s.current_fn)) {
    explain_no_vertex_form(app);
  } else {
    explain_exact_values(app);
  }
  for (int row = panel_first_row; row <= panel_last_row; ++row) {
    print_at(app, row, panel_column, std::string(panel_columns, ' '), LineEnd::no);
  }
  for (int row = panel_first_row; row <= panel_last_row; ++row) {
    screen.restore_text(before, row, 1, panel_column - 1);
    screen.restore_text(before, row, panel_column + panel_columns, platform::text_columns);
  }
}

}  // namespace graph
