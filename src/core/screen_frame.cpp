// The two-pixel frame round the screen.
#include "core/screen_frame.hpp"

#include "core/app.hpp"
#include "core/colours.hpp"

namespace core {

void draw_screen_frame(App& app) {
  auto& screen = app.m.screen;
  screen.box(frame_outer.x0, frame_outer.y0, frame_outer.x1, frame_outer.y1, colour::frame);
  screen.box(frame_inner.x0, frame_inner.y0, frame_inner.x1, frame_inner.y1, colour::frame);
  // The one-pixel ring between the two outlines.
  screen.flood_fill(frame_outer.x0 + 1, frame_outer.y0 + 1, colour::white, colour::frame);
}

}  // namespace core
