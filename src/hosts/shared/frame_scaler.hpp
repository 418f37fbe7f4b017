// The screen's pixels scaled into the window at the layout's size (window_layout.hpp).
//
// At a whole factor every screen pixel is repeated as a square. At a fractional size each screen
// pixel is an equal square of fractional size: a window pixel wholly inside one screen pixel
// takes its colour, one on a border takes the mix of the two in proportion to their share (area
// sampling). Edges stay one window pixel wide, so text stays crisp, and no screen pixel is drawn
// wider than another as nearest-neighbour would at such a size. The scaling is separable: the
// screen rows that a part needs are scaled across once, then each window row is a copy of one of
// them or the mix of two (most window rows are copies).
//
// No SDL here: the window host uses it, and the tests check it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "hosts/shared/window_layout.hpp"

namespace platform {

class FrameScaler {
 public:
  void set_layout(const WindowLayout& layout);
  const WindowLayout& layout() const { return layout_; }

  // Scales the part `source` of a 640 x 400 frame (0x00RRGGBB) into a window-sized pixel buffer
  // (XRGB8888, `pitch` bytes a row); returns the window rectangle written.
  PixelRect scale(std::span<const std::uint32_t> frame, const PixelRect& source,
                  std::uint32_t* window_pixels, int pitch) const;

  // The window rectangle that scaling the part `source` writes (empty when none).
  PixelRect window_rect(const PixelRect& source) const;
  // Writes only the window pixels of `area` (part of window_rect of some source part), each the
  // same as a scaling of the whole frame gives it; `scratch` holds two screen rows scaled across.
  // Calls for areas that do not overlap, each with its own scratch, may run at once on several
  // threads.
  void scale_area(std::span<const std::uint32_t> frame, const PixelRect& area,
                  std::vector<std::uint32_t>& scratch, std::uint32_t* window_pixels,
                  int pitch) const;

 private:
  // For every window column (row) of the screen: the first screen column (row) it shows and the
  // share of that one in 1/256 (the rest is of the next).
  struct Tap {
    int source = 0;
    int weight = 256;
  };
  static std::vector<Tap> taps(int shown, int source_size);

  WindowLayout layout_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  // The screen rows of the part being scaled, each scaled across (reused between calls).
  mutable std::vector<std::uint32_t> across_;
};

}  // namespace platform
