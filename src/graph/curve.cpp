// The curve plotter. A curve is 134 points from x = -10, then -9.9 in steps of 0.15 (held in
// single precision, so the last x is 9.8999977); a segment is drawn unless both of its ends
// lie off the screen (above row 0 or below `y_axis_end`). The clip rectangle cuts the rest.
#include "graph/curve.hpp"

#include <string>
#include <string_view>

#include "core/app.hpp"
#include "core/colours.hpp"
#include "core/slots.hpp"
#include "graph/graph_area.hpp"
#include "machine/screen/number_picture.hpp"
#include "texts/text_id.hpp"
#include "tunes/effects.hpp"

namespace graph {

using core::Coefficients;
using core::eval_fn;
using core::Form;
using core::Vertex;
using core::vertex_of;
namespace {

using platform::LineEnd;

// The vertex's coordinates, on the screen and for the ear alike.
constexpr std::string_view vertex_picture = "###.######";

// Solid, or in the clear colour scheme the slot colours' dot patterns (the challenge target,
// in red, shares the red slot's).
std::string_view curve_pattern(const App& app, int colour) {
  if (app.m.screen.colour_scheme() != platform::ColourScheme::clear) return {};
  for (const core::SlotInfo& info : core::slot_table) {
    if (info.colour == colour) return info.clear_pattern;
  }
  return {};
}

void plot_curve(App& app, const Coefficients& fn, int colour, Form form,
                std::string_view pattern = {}) {
  platform::LinePattern dots{pattern};
  const auto bottom = static_cast<float>(app.s.y_axis_end);
  auto off_screen = [bottom](float row) { return row < 0.0f || row > bottom; };
  float x = -10.0f;
  float px = to_px_x(app, x);
  float py = to_px_y(app, eval_fn(fn, x, form));
  x = -9.9f;
  while (x <= 9.9f) {
    const float qx = to_px_x(app, x);
    const float qy = to_px_y(app, eval_fn(fn, x, form));
    if (!(off_screen(py) && off_screen(qy))) app.m.screen.line(px, py, qx, qy, colour, dots);
    px = qx;
    py = qy;
    x = x + 0.15f;
  }
}

}  // namespace

void draw_curve(App& app, const Coefficients& fn, int colour, Form form) {
  const int shown = colour == core::colour::current_curve ? core::colour::yellow : colour;
  plot_curve(app, fn, shown, form, curve_pattern(app, shown));
}

// Retraces the curve, so it needs the coefficients and form the curve was drawn with. That is why
// toggle_form calls it before switching current_form.
void erase_curve(App& app, const Coefficients& fn, Form form) {
  plot_curve(app, fn,
             app.s.afterimage_on == 0 ? core::colour::background : core::colour::afterimage, form);
}

void show_vertex(App& app, const Coefficients& fn) {
  auto& screen = app.m.screen;
  tunes::play_rising_chirp(app.m);
  if (fn.a == 0.0f) {
    screen.locate(3, 2);
    screen.print(std::string(27, ' '), LineEnd::yes);
    screen.locate(2, 2);
    screen.print(app.m.text(texts::TextId::no_vertex), LineEnd::no);
    screen.set_text_colour(5);
    screen.print(app.m.text(texts::TextId::no_vertex_end), LineEnd::yes);
    app.m.timed_wait(1.0);
    screen.set_text_colour(7);
    screen.locate(2, 2);
    screen.print(std::string(36, ' '), LineEnd::yes);
    return;
  }
  const Vertex v = *vertex_of(fn, app.s.current_form);
  if (app.s.challenge_prize == 0) {
    screen.circle(to_px_x(app, v.x), to_px_y(app, v.y), 2, 3);
  }
  screen.locate(2, 2);
  screen.set_text_colour(3);
  screen.print(app.m.text(texts::TextId::vertex_heading), LineEnd::yes);
  screen.locate(3, 2);
  screen.print(app.m.text(texts::TextId::vertex_open), LineEnd::no);
  if (app.s.vertex_on == 1) {
    screen.print_number(v.x, vertex_picture, LineEnd::no);
    screen.print(",", LineEnd::no);
    screen.print_number(v.y, vertex_picture, LineEnd::no);
    screen.print(app.m.text(texts::TextId::vertex_close), LineEnd::yes);
  }
  screen.set_text_colour(7);
}

std::string vertex_text(App& app, const Coefficients& fn) {
  const auto& texts = app.m.text;
  std::string out;
  if (fn.a == 0.0f) {
    out += texts(texts::TextId::no_vertex);
    out += texts(texts::TextId::no_vertex_end);
    return out;
  }
  const Vertex v = *vertex_of(fn, app.s.current_form);
  out += texts(texts::TextId::vertex_heading);
  out += ' ';
  out += texts(texts::TextId::vertex_open);
  out += platform::format_picture(v.x, vertex_picture);
  out += ',';
  out += platform::format_picture(v.y, vertex_picture);
  out += texts(texts::TextId::vertex_close);
  return out;
}

}  // namespace graph
