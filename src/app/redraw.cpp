// The full redraw: the screen frame, the axes and the scale labels (the panels and the curve
// are drawn by the control side when it is in place).
#include "app/redraw.hpp"

#include "app/app.hpp"
#include "graph/graph_area.hpp"

namespace app {

void full_redraw(App& app, const graph::Coefficients& /*fn*/) {
  graph::draw_frame(app);
  graph::draw_axes(app);
  graph::draw_scale_labels(app);
  if (app.s.grid_on != 0) graph::draw_grid(app);
}

void print_challenge_target(App& /*app*/) {}

}  // namespace app
