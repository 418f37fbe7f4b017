// The equation printer and the registered-function list. An equation whose numbers fit their
// pictures always covers 28 columns (52-79), so it overwrites the previous text completely.
#include "graph/equation.hpp"

#include "core/app.hpp"
#include "graph/curve.hpp"
#include "graph/graph_area.hpp"

namespace graph {

using core::Coefficients;
using core::Form;
namespace {

using platform::LineEnd;

struct HeaderEntry {
  const char* name;
  int colour;
  int column;
  int x0, y0, x1, y1;
};

constexpr HeaderEntry header_entries[] = {{"緑", 2, 62, 486, 96, 504, 112},
                                          {"水", 3, 65, 510, 96, 528, 112},
                                          {"赤", 4, 68, 534, 96, 552, 112}};

void print_header(App& app) {
  auto& screen = app.m.screen;
  screen.set_text_colour(15);
  screen.locate(7, 52);
  screen.print("登録関数", LineEnd::yes);
  screen.set_text_colour(7);
  const std::int16_t counts[] = {app.s.green_count, app.s.lightblue_count, app.s.red_count};
  for (int i = 0; i < 3; ++i) {
    if (counts[i] == 0) continue;
    const HeaderEntry& e = header_entries[i];
    screen.locate(7, e.column);
    screen.set_text_colour(e.colour);
    screen.print(e.name, LineEnd::yes);
    screen.box(e.x0, e.y0, e.x1, e.y1, e.colour);
  }
  screen.set_text_colour(7);
  screen.locate(7, 71);
  screen.print("に合体！", LineEnd::yes);
}

}  // namespace

void print_equation(App& app, const Coefficients& fn, int row, int colour, int list_mode,
                    Form form) {
  auto& screen = app.m.screen;
  if (list_mode == 0) print_header(app);
  screen.locate(row, 52);
  screen.set_text_colour(colour);
  screen.print("ｙ＝", LineEnd::no);
  screen.print_number(fn.a, "###.#", LineEnd::no);
  if (form == Form::standard) {
    screen.print(fn.b_or_p >= 0.0f ? "ｘ²+" : "ｘ² ", LineEnd::no);
    screen.print_number(fn.b_or_p, "###.#", LineEnd::no);
    screen.print(fn.c_or_q >= 0.0f ? "ｘ+" : "ｘ ", LineEnd::no);
    screen.print_number(fn.c_or_q, "####.#", LineEnd::no);
  } else {
    if (fn.b_or_p >= 0.0f) {
      screen.print("(ｘ-", LineEnd::no);
      screen.print_number(fn.b_or_p, "###.#", LineEnd::no);
    } else {
      screen.print("(ｘ+", LineEnd::no);
      screen.print_number(-fn.b_or_p, "###.#", LineEnd::no);
    }
    screen.print(fn.c_or_q >= 0.0f ? ")²+" : ")² ", LineEnd::no);
    screen.print_number(fn.c_or_q, "####.#", LineEnd::no);
  }
  screen.set_text_colour(7);
}

void refresh_slot(App& app, const Coefficients& slot, Coefficients& shown, int colour, Form form,
                  Form previous_form) {
  const float da = slot.a - 10.0f;
  const float db = slot.b_or_p - 10.0f;
  const float dc = slot.c_or_q - 10.0f;
  if ((da * da) + (db * db) + (dc * dc) == 0.0f) return;  // an empty slot
  if (slot.a != shown.a || slot.b_or_p != shown.b_or_p || slot.c_or_q != shown.c_or_q) {
    // The old curve goes in the background colour, also in afterimage mode.
    draw_curve(app, shown, 0, previous_form);
    draw_axes(app);
    shown = slot;
  }
  draw_curve(app, slot, colour, form);
  print_equation(app, slot, colour + 13, colour, 0, form);
}

void redraw_slots(App& app) {
  auto& s = app.s;
  refresh_slot(app, s.red_slot, s.red_shown, 4, s.red_form, s.red_prev_form);
  refresh_slot(app, s.lightblue_slot, s.lightblue_shown, 3, s.lightblue_form,
               s.lightblue_prev_form);
  refresh_slot(app, s.green_slot, s.green_shown, 2, s.green_form, s.green_prev_form);
}

}  // namespace graph
