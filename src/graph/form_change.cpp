// The change of form: the toggle with its conversion and rounding, the preview on row 12 of the
// help text and the exact-value panel of the right button.
#include "graph/form_change.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/app.hpp"
#include "core/colours.hpp"
#include "core/menu_cells.hpp"
#include "core/result.hpp"
#include "core/screen_frame.hpp"
#include "graph/curve.hpp"
#include "graph/equation.hpp"
#include "graph/graph_area.hpp"
#include "help/form_explanation.hpp"
#include "machine/screen/number_picture.hpp"
#include "pictures/pictures.hpp"
#include "pointing/left_button.hpp"
#include "pointing/pointer.hpp"
#include "texts/text_id.hpp"
#include "tunes/effects.hpp"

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
using texts::TextId;

// The menu cell 型変更: the panels print their button's word on its label and confine the
// pointer to its button.
constexpr const core::MenuCell& label_cell = core::menu_cell(core::Command::change_form);
constexpr platform::Rect label_area = core::menu_button_area(label_cell);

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

void print_label(App& app, texts::TextId word) {
  print_at(app, label_cell.label_row, label_cell.label_column, app.m.text(word), LineEnd::no);
}

// Shows the pointer inside the label's box and waits for the left button (the right one does
// nothing), then gives the label back.
void wait_on_label(App& app) {
  auto& mouse = app.m.mouse;
  mouse.show_pointer();
  mouse.limit_pointer(label_area);
  {
    // The label is the dialog's one button: the press that opened the dialog does not close it.
    const platform::DialogButtons tab_buttons(app.m.pointer_keys, {label_area});
    pointing::wait_for_left_button(app);
  }
  app.m.screen.set_text_colour(2);
  print_label(app, TextId::menu_form_change);
  mouse.limit_pointer(core::whole_screen);
}

// A line of the form change's panels: where it stands, the colour it sets first (-1: the one in
// force) and its pieces. A piece is a text of the catalogue, a coefficient's name ("a=") or one
// of the panel's numbers through a picture; where the two directions of the change differ, the
// piece gives both (`to_vertex` for the change from the standard form, `to_standard` back).
enum class PieceKind { none, text, name, number };
// The panel's numbers: a and the other form's second and third coefficient, exact and rounded.
enum class Value { a, second, third, a_rounded, second_rounded, third_rounded };

struct Choice {
  std::string_view to_vertex;
  std::string_view to_standard;
};

struct PanelPiece {
  PieceKind kind = PieceKind::none;
  TextId to_vertex_text = TextId::count;
  TextId to_standard_text = TextId::count;
  Choice name{};
  Value value = Value::a;
  Choice picture{};
  // Whether the piece ends the line, by direction.
  bool ends_to_vertex = false;
  bool ends_to_standard = false;
};

struct PanelLine {
  int row;
  int column;
  int colour;
  std::array<PanelPiece, 6> pieces;
};

constexpr PanelPiece text(TextId id, bool ends = true) {
  return {.kind = PieceKind::text,
          .to_vertex_text = id,
          .to_standard_text = id,
          .ends_to_vertex = ends,
          .ends_to_standard = ends};
}
constexpr PanelPiece text_by_direction(TextId to_vertex, TextId to_standard) {
  return {.kind = PieceKind::text,
          .to_vertex_text = to_vertex,
          .to_standard_text = to_standard,
          .ends_to_vertex = true,
          .ends_to_standard = true};
}
constexpr PanelPiece name(std::string_view to_vertex, std::string_view to_standard) {
  return {.kind = PieceKind::name, .name = {to_vertex, to_standard}};
}
constexpr PanelPiece number(Value value, std::string_view picture, bool ends = false) {
  return {.kind = PieceKind::number,
          .value = value,
          .picture = {picture, picture},
          .ends_to_vertex = ends,
          .ends_to_standard = ends};
}

// The straight line's panel: why y = bx + c has no vertex form, and the boy asking his sister.
constexpr std::array<PanelLine, 6> no_vertex_form_lines = {{
    {15, 27, -1, {text(TextId::no_vertex_form_1)}},
    {16, 27, -1, {text(TextId::no_vertex_form_2)}},
    {17, 27, -1, {text(TextId::no_vertex_form_3)}},
    {18, 27, -1, {text(TextId::no_vertex_form_4)}},
    {20, 29, 2, {text(TextId::no_vertex_form_5)}},
    {21, 27, -1, {text(TextId::no_vertex_form_6)}},
}};

// The exact values, in the order the panel has always printed them: the fixed sentences first
// (with a), then the heading and the other numbers.
constexpr std::array<PanelLine, 10> exact_value_lines = {{
    {16, 27, -1, {text(TextId::exact_values_2)}},
    {17, 27, -1, {name("a=", "a="), number(Value::a, "####.######", true)}},
    {20, 27, -1, {text(TextId::exact_values_6)}},
    {21, 27, -1, {text(TextId::exact_values_7)}},
    {23, 27, -1, {text(TextId::exact_values_9)}},
    {24, 27, -1, {text(TextId::exact_values_10, false)}},
    {15,
     29,
     -1,
     {text_by_direction(TextId::exact_values_vertex_1, TextId::exact_values_standard_1)}},
    {18,
     27,
     -1,
     {name("p=", "b="),
      {.kind = PieceKind::number,
       .value = Value::second,
       .picture = {"####.######   ", "####.######"},
       .ends_to_standard = true}}},
    {19,
     27,
     -1,
     {name("q=", "c="), number(Value::third, "####.######"), text(TextId::exact_values_5_end)}},
    {22,
     27,
     -1,
     {name("a=", "a="), number(Value::a_rounded, "###.#,"), name("p=", "b="),
      number(Value::second_rounded, "###.#,"), name("q=", "c="),
      number(Value::third_rounded, "####.#", true)}},
}};

float panel_value(const App& app, Value value) {
  const auto& s = app.s;
  switch (value) {
    case Value::a:
      return s.current_fn.a;
    case Value::second:
      return s.preview_fn.b_or_p;
    case Value::third:
      return s.preview_fn.c_or_q;
    case Value::a_rounded:
      return round_tenth(s.current_fn.a);
    case Value::second_rounded:
      return round_tenth(s.preview_fn.b_or_p);
    case Value::third_rounded:
      break;
  }
  return round_tenth(s.preview_fn.c_or_q);
}

// Walks a panel's lines: each line's colour, position and pieces in order. The panel's text in
// the screen's order, with the label of its button, is the result of the press that opened it.
template <std::size_t N>
void print_panel(App& app, const std::array<PanelLine, N>& lines, TextId button) {
  auto& screen = app.m.screen;
  const bool to_vertex = app.s.current_form == Form::standard;
  struct SaidLine {
    int row;
    int column;
    std::string text;
  };
  std::vector<SaidLine> said_lines;
  for (const PanelLine& line : lines) {
    said_lines.push_back({line.row, line.column, {}});
    std::string& said = said_lines.back().text;
    if (line.colour >= 0) screen.set_text_colour(line.colour);
    screen.locate(line.row, line.column);
    for (const PanelPiece& piece : line.pieces) {
      const LineEnd end =
          (to_vertex ? piece.ends_to_vertex : piece.ends_to_standard) ? LineEnd::yes : LineEnd::no;
      switch (piece.kind) {
        case PieceKind::none:
          break;
        case PieceKind::text: {
          const std::string_view text =
              app.m.text(to_vertex ? piece.to_vertex_text : piece.to_standard_text);
          screen.print(text, end);
          said += text;
          break;
        }
        case PieceKind::name: {
          const std::string_view name = to_vertex ? piece.name.to_vertex : piece.name.to_standard;
          screen.print(name, end);
          said += name;
          break;
        }
        case PieceKind::number: {
          const float value = panel_value(app, piece.value);
          const std::string_view picture =
              to_vertex ? piece.picture.to_vertex : piece.picture.to_standard;
          screen.print_number(value, picture, end);
          said += platform::format_picture(value, picture);
          break;
        }
      }
    }
  }
  std::stable_sort(said_lines.begin(), said_lines.end(), [](const SaidLine& x, const SaidLine& y) {
    return x.row != y.row ? x.row < y.row : x.column < y.column;
  });
  std::string said;
  for (const SaidLine& line : said_lines) {
    said += line.text;
    said += ' ';
  }
  said += app.m.text(button);
  core::say_result(app, said);
}

void explain_no_vertex_form(App& app) {
  auto& screen = app.m.screen;
  pictures::draw_picture(app, 2, 214.0f, 310.0f, 0);
  print_panel(app, no_vertex_form_lines, TextId::no_vertex_form_button);
  screen.set_text_colour(20);
  print_label(app, TextId::no_vertex_form_button);
  wait_on_label(app);
  app.m.mouse.hide_pointer();
  // Drawn with exclusive-or: the second drawing restores what lay under the picture.
  pictures::draw_picture(app, 2, 214.0f, 310.0f, 0);
}

void explain_exact_values(App& app) {
  auto& screen = app.m.screen;
  pictures::draw_picture(app, 2, 214.0f, 230.0f, 0);
  print_panel(app, exact_value_lines, TextId::understood);
  screen.set_text_colour(17);
  print_label(app, TextId::understood);
  wait_on_label(app);
  pointing::park_pointer(app);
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
  tunes::play_form_beep(app.m);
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
      help::show_form_explanation(app);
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
  tunes::play_form_beep(app.m);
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
      print_at(app, 12, 52, app.m.text(TextId::preview_impossible), LineEnd::yes);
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
