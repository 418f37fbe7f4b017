// Frame, axes, scale labels and grid of the coordinate plane (20 pixels per unit, origin at
// pixel (200, 200)).
#include "graph/graph_area.hpp"

#include "core/app.hpp"
#include "core/colours.hpp"
#include "core/screen_frame.hpp"
#include "texts/text_id.hpp"
#include "tunes/effects.hpp"

namespace graph {

using texts::TextId;

using platform::LineEnd;

float to_px_x(const App& app, float x) {
  return static_cast<float>(app.s.origin_px) + static_cast<float>(app.s.unit_px) * x;
}

float to_px_y(const App& app, float y) {
  return static_cast<float>(app.s.origin_py) - static_cast<float>(app.s.unit_px) * y;
}

void draw_frame(App& app) {
  auto& screen = app.m.screen;
  using namespace core::colour;
  screen.set_palette(frame, 0x30C);
  core::draw_screen_frame(app);
  // The divider between the graph and the control side, and the column inside it.
  screen.box(400, 2, 402, 397, frame);
  screen.flood_fill(401, 3, white, frame);
}

void draw_axes(App& app) {
  auto& screen = app.m.screen;
  const auto& s = app.s;
  screen.set_clip(3, 3, 636, 396);
  const auto py = static_cast<float>(s.origin_py);
  const auto px = static_cast<float>(s.origin_px);
  screen.line(0, py, static_cast<float>(s.x_axis_end), py, 7);
  screen.line(px, 0, px, static_cast<float>(s.y_axis_end), 7);
  const int u = s.unit_px;
  for (int i = -9; i <= 9; ++i) {
    const auto tick_x = static_cast<float>(200 + u * i);
    const auto tick_y = static_cast<float>(200 - u * i);
    screen.line(tick_x, 198, tick_x, 202, 7);
    screen.line(198, tick_y, 202, tick_y, 7);
  }
}

// "1O" and " 1O" end in the capital letter O: the scale labels are drawn that way.
constexpr ScaleLabel scale_label_table[] = {
    {14, 23, TextId::origin_label, 7},   {14, 49, TextId::scale_x_10, 7},
    {14, 37, TextId::scale_x_5, 7},      {14, 12, TextId::scale_x_minus_5, 7},
    {14, 1, TextId::scale_minus_10, 7},  {1, 22, TextId::scale_y_10, 7},
    {7, 22, TextId::scale_y_5, 7},       {19, 22, TextId::scale_y_minus_5, 7},
    {25, 22, TextId::scale_minus_10, 7}, {12, 48, TextId::x_axis_label, 2},
    {1, 27, TextId::y_axis_label, 2}};

std::span<const ScaleLabel> scale_labels() {
  return scale_label_table;
}

void draw_scale_labels(App& app) {
  auto& screen = app.m.screen;
  for (const ScaleLabel& l : scale_label_table) {
    if (l.colour != 7) screen.set_text_colour(l.colour);
    screen.locate(l.row, l.column);
    // Row 25 is the last row: no line end there.
    screen.print(app.m.text(l.text), l.row == 25 ? LineEnd::no : LineEnd::yes);
  }
  screen.set_text_colour(7);
}

void toggle_grid(App& app) {
  if (app.s.grid_on == 0) {
    tunes::play_grid_on_arpeggio(app.m);
    app.s.grid_on = 1;
  } else {
    app.s.grid_on = 0;
    tunes::play_grid_off_arpeggio(app.m);
  }
  draw_grid(app);
}

void draw_grid(App& app) {
  auto& screen = app.m.screen;
  const int colour = app.s.grid_on == 1 ? core::colour::grid : core::colour::background;
  const int u = app.s.unit_px;
  for (int i = -9; i <= 9; ++i) {
    if (i == 0) continue;  // the axes
    const auto x = static_cast<float>(200 + u * i);
    const auto y = static_cast<float>(200 - u * i);
    screen.line(x, 0, x, 399, colour);
    screen.line(0, y, 399, y, colour);
  }
}

}  // namespace graph
