// Where the 640 x 400 screen lies in a window of any size, and which parts of a frame changed.
//
// The screen keeps its aspect ratio (or is shown at 4:3) and is centred with black bars. A whole
// scale factor keeps every pixel a sharp square of equal size; where the largest whole factor
// leaves much of the window unused (a 1024 x 768 projector shows 1x at best), the screen fills
// the window at the fitting size instead (frame_scaler.hpp scales it). Only the parts of a frame
// that changed are scaled and shown again.
//
// No SDL here: the window host uses it, and the tests check it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "machine/seam/types.hpp"

namespace platform {

// How the screen may be scaled: by whole factors only, or to fill the window where a whole
// factor would leave much of it unused.
enum class ScaleMode { fit, integer };

// A rectangle: left, top, width, height.
struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const PixelRect&) const = default;
};

struct WindowLayout {
  int window_w = 0;  // the window, in pixels
  int window_h = 0;
  PixelRect screen;  // where the screen's 640 x 400 pixels are shown in it
};

// The layout of the screen (shown `shown_height` high in screen-width units: 400, or 480 at 4:3)
// in a window of that many pixels. A window smaller than the screen shows it smaller, never cut.
WindowLayout lay_out_window(int window_w, int window_h, int shown_height, ScaleMode mode);

// A window pixel position in screen pixels (clamped to the screen), and back (the middle of the
// window pixels that show the screen pixel).
void window_to_screen(const WindowLayout& layout, int wx, int wy, int& sx, int& sy);
void screen_to_window(const WindowLayout& layout, int sx, int sy, int& wx, int& wy);

// The parts of the screen that differ between two frames of 640 x 400 pixels, as a few
// rectangles (whole tiles of 16 x 16 pixels, joined along each row of tiles); more than
// `most_rects` of them are given as one, their bounding box. Only the pixel rows in the runs
// `rows` are compared (the runs may overlap): the frames are known to be the same in the others.
std::vector<PixelRect> changed_rects(std::span<const std::uint32_t> before,
                                     std::span<const std::uint32_t> after,
                                     std::size_t most_rects = 48,
                                     std::span<const RowRange> rows = every_row);

}  // namespace platform
