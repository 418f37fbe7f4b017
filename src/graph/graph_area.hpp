// The graph area: the mapping from graph units to pixels, the screen frame with the divider,
// the axes with their ticks, the scale labels and the grid.
#pragma once

#include <span>
#include <string_view>

#include "texts/text_id.hpp"

struct App;

namespace graph {

// One scale label in the text layer (the axis names Ｘ and Ｙ among them), in the order
// `draw_scale_labels` prints them.
struct ScaleLabel {
  int row;
  int column;
  texts::TextId text;
  int colour;
};
std::span<const ScaleLabel> scale_labels();

float to_px_x(const App& app, float x);
float to_px_y(const App& app, float y);
void draw_frame(App& app);
void draw_axes(App& app);
void draw_scale_labels(App& app);
void toggle_grid(App& app);
void draw_grid(App& app);

}  // namespace graph
