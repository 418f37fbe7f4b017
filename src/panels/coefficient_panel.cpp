// The coefficient panel (rows 3-6), the registration buttons (rows 15-17), the cups of completed
// challenges, and the control-side redraw that also brings the frame, menu, axes, labels and
// the current equation.
#include "panels/coefficient_panel.hpp"

#include <array>

#include "core/app.hpp"
#include "core/colours.hpp"
#include "core/text_fields.hpp"
#include "graph/equation.hpp"
#include "graph/graph_area.hpp"
#include "machine/screen/font.hpp"
#include "machine/screen/number_picture.hpp"
#include "panels/menu_panel.hpp"
#include "pictures/pictures.hpp"
#include "texts/text_encoding.hpp"
#include "texts/text_id.hpp"

namespace panels {

using core::Form;
using platform::LineEnd;
using texts::TextId;

namespace {

constexpr int registration_button_column = 55;

std::string registration_button_text() {
  std::string s;
  platform::append_utf8(s, platform::registration_button);
  return s;
}

// The panel's rows a, b (p) and c (q), indexed by core::Coefficient: the row, its colour and
// highlight colour, its texts in the standard and the vertex form, the picture of its value at
// column 72, and its three buttons (letter, ▽, △).
struct PanelRow {
  int row;
  int colour;
  int highlight_colour;
  TextId standard_label, vertex_label;
  TextId standard_letter, vertex_letter;
  TextId standard_highlight, vertex_highlight;
  std::string_view value_picture;
  core::Command letter_button, down_button, up_button;
};

constexpr std::array<PanelRow, 3> panel_rows = {{
    {4, 4, 12, TextId::panel_label_a, TextId::panel_label_a, TextId::panel_letter_a,
     TextId::panel_letter_a, TextId::panel_highlight_a, TextId::panel_highlight_a, " ###.#",
     core::Command::a_letter, core::Command::a_down, core::Command::a_up},
    {5, 2, 10, TextId::panel_label_b, TextId::panel_label_p, TextId::panel_letter_b,
     TextId::panel_letter_p, TextId::panel_highlight_b, TextId::panel_highlight_p, " ###.#",
     core::Command::b_letter, core::Command::b_down, core::Command::b_up},
    {6, 6, 14, TextId::panel_label_c, TextId::panel_label_q, TextId::panel_letter_c,
     TextId::panel_letter_q, TextId::panel_highlight_c, TextId::panel_highlight_q, "####.#",
     core::Command::c_letter, core::Command::c_down, core::Command::c_up},
}};

}  // namespace

ValueField value_field(core::Coefficient coefficient) {
  const PanelRow& r = panel_rows[static_cast<std::size_t>(coefficient)];
  return {r.row, r.value_picture};
}

std::string coefficient_text(App& app, core::Coefficient coefficient) {
  const PanelRow& r = panel_rows[static_cast<std::size_t>(coefficient)];
  const bool vertex = app.s.current_form == Form::vertex;
  const core::Coefficients& fn = app.s.current_fn;
  const float values[] = {fn.a, fn.b_or_p, fn.c_or_q};
  std::string out{app.m.text(vertex ? r.vertex_label : r.standard_label)};
  out += app.m.text(vertex ? r.vertex_letter : r.standard_letter);
  // The step buttons stand between letter and value as on the screen: the words for the ear
  // leave them out, and a minus after them is the value's sign.
  out += app.m.text(TextId::panel_arrows);
  out += ' ';
  out += platform::format_picture(values[static_cast<std::size_t>(coefficient)], r.value_picture);
  return out;
}

void draw_control_panel(App& app, const core::Coefficients& fn) {
  auto& screen = app.m.screen;
  const bool vertex = app.s.current_form == Form::vertex;
  screen.set_palette(core::colour::control_side, 0x15B);
  screen.fill_box(400, 0, 640, 399, core::colour::control_side);
  screen.locate(3, 64);
  screen.print(app.m.text(TextId::panel_heading), LineEnd::yes);
  // Label (in the colour in force: 7 after the first row), then letter and arrows in the row's
  // colour.
  for (const PanelRow& r : panel_rows) {
    if (&r != &panel_rows.front()) screen.set_text_colour(7);
    screen.locate(r.row, 52);
    screen.print(app.m.text(vertex ? r.vertex_label : r.standard_label), LineEnd::no);
    screen.set_text_colour(r.colour);
    screen.print(app.m.text(vertex ? r.vertex_letter : r.standard_letter), LineEnd::no);
    screen.print(app.m.text(TextId::panel_arrows), LineEnd::no);
  }
  print_coefficient_values(app, fn);
  // The registration buttons in front of the slots' list rows, in the slots' colours.
  for (const core::SlotInfo& slot : core::slot_table) {
    screen.locate(slot.list_row, registration_button_column);
    screen.set_text_colour(slot.colour);
    screen.print(registration_button_text(), LineEnd::yes);
  }
  if (app.s.series_completed != 0) {
    for (int k = 1; k <= app.s.series_completed; ++k) {
      pictures::draw_picture(app, 35, 0.0f, 0.0f, k);
    }
  }
  for (const core::ButtonLabel& label : app.button_labels) {
    screen.locate(core::label_row(label.area), core::label_column(label.area));
    screen.set_text_colour(label.colour);
    screen.print(app.m.text(label.text), LineEnd::no);
  }
  graph::draw_frame(app);
  draw_menu_panel(app);
  graph::draw_axes(app);
  graph::draw_scale_labels(app);
  graph::print_equation(app, fn, 2, core::colour::yellow, graph::ListMode::equation_only,
                        app.s.current_form);
}

void print_value(App& app, int row, float value, std::string_view picture) {
  auto& screen = app.m.screen;
  screen.locate(row, 72);
  screen.print_number(value, picture, LineEnd::no);
  core::end_text_field(app, row);
  // The line end; a value that reached column 80 has moved on to the next row already.
  if (screen.cursor_column() != 1) screen.print("", LineEnd::yes);
}

void print_coefficient_values(App& app, const core::Coefficients& fn) {
  app.m.screen.set_text_colour(7);
  const float values[] = {fn.a, fn.b_or_p, fn.c_or_q};
  for (std::size_t i = 0; i < panel_rows.size(); ++i) {
    print_value(app, panel_rows[i].row, values[i], panel_rows[i].value_picture);
  }
}

void show_panel_highlight(App& app, core::Command element) {
  auto& screen = app.m.screen;
  const bool vertex = app.s.current_form == Form::vertex;
  for (const PanelRow& r : panel_rows) {
    screen.locate(r.row, 60);
    screen.set_text_colour(element == r.letter_button ? r.highlight_colour : r.colour);
    screen.print(app.m.text(vertex ? r.vertex_highlight : r.standard_highlight), LineEnd::no);
    screen.set_text_colour(r.colour);
    const TextId arrows = element == r.down_button ? TextId::panel_arrows_down_lit
                          : element == r.up_button ? TextId::panel_arrows_up_lit
                                                   : TextId::panel_highlight_arrows;
    screen.print(app.m.text(arrows), LineEnd::yes);
  }
}

}  // namespace panels
