// The screen in the window: layout, position mapping, changed parts and area-sampled scaling.
#include "platform/host/window_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/types.hpp"

namespace platform {

namespace {

// A whole factor is kept while it fills at least this share of the fitting size.
constexpr double whole_factor_share = 0.9;
// Both the height and width of a compared block, and the size of the row_changed array. The run
// loop in changed_rects needs the screen width to be a multiple of it: 640 / 16 gives 40 tiles.
constexpr int tile = 16;
// More changed rectangles than this are shown as one (their bounding box).
constexpr std::size_t most_rects = 48;

// Blends two pixels, with weight_a out of 256 for a and the rest for b. Red and blue share one
// multiplication because the empty byte between them takes the overflow of blue; even 0xFF00FF *
// 256 fits in 32 bits. Results round down: 255 against 0 at weight 64 gives 63. A blend clears the
// top byte.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, int weight_a) {
  if (weight_a >= 256) return a;
  const auto wa = static_cast<std::uint32_t>(weight_a);
  const std::uint32_t wb = 256 - wa;
  const std::uint32_t rb = (((a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * wb) >> 8) & 0xFF00FFu;
  const std::uint32_t g = (((a & 0x00FF00u) * wa + (b & 0x00FF00u) * wb) >> 8) & 0x00FF00u;
  return rb | g;
}

}  // namespace

// Takes the largest scale that fits, then prefers a whole factor. With a shown height of 400, a
// 1400 x 900 window fits 2.1875; 2 is at least 0.9 of that, so the screen is 1280 x 800 at (60,
// 50). An 1800 x 1100 window fits 2.75, and 2 falls short of 2.475, so outside integer mode it
// keeps 2.75.
WindowLayout lay_out_window(int window_w, int window_h, int shown_height, ScaleMode mode) {
  WindowLayout layout;
  // At least 1, so that the upper bounds of the clamps below never drop under their lower bound of
  // 1.
  layout.window_w = std::max(1, window_w);
  layout.window_h = std::max(1, window_h);
  const int shown = std::max(1, shown_height);
  const double fit = std::min(static_cast<double>(layout.window_w) / screen_width,
                              static_cast<double>(layout.window_h) / shown);
  double scale = fit;
  // Below 1 the floor would be 0, so a small window keeps its fractional scale even in integer
  // mode.
  if (fit >= 1.0) {
    const double whole = std::floor(fit);
    if (mode == ScaleMode::integer || whole >= whole_factor_share * fit) scale = whole;
  }
  // The lower bound of 1 also protects window_to_screen, which divides by this width and height.
  layout.screen.w =
      std::clamp(static_cast<int>(std::lround(screen_width * scale)), 1, layout.window_w);
  layout.screen.h = std::clamp(static_cast<int>(std::lround(shown * scale)), 1, layout.window_h);
  layout.screen.x = (layout.window_w - layout.screen.w) / 2;
  layout.screen.y = (layout.window_h - layout.screen.h) / 2;
  return layout;
}

// Maps by the shown rectangle's own width and height, so a 4:3 stretch is undone here too.
// Positions on the borders land on the nearest edge pixel.
void window_to_screen(const WindowLayout& layout, int wx, int wy, int& sx, int& sy) {
  const PixelRect& r = layout.screen;
  const auto x = static_cast<long long>(wx - r.x) * screen_width;
  const auto y = static_cast<long long>(wy - r.y) * screen_height;
  // Rounded down, also left of and above the screen.
  const long long fx = x >= 0 ? x / r.w : -((-x + r.w - 1) / r.w);
  const long long fy = y >= 0 ? y / r.h : -((-y + r.h - 1) / r.h);
  sx = static_cast<int>(std::clamp<long long>(fx, 0, screen_width - 1));
  sy = static_cast<int>(std::clamp<long long>(fy, 0, screen_height - 1));
}

// Aims at the middle of the pixel's block, hence 2 * sx + 1 over twice the width. With the screen
// at x 60 and 1280 wide, sx 10 gives 81, which window_to_screen maps back to 10.
void screen_to_window(const WindowLayout& layout, int sx, int sy, int& wx, int& wy) {
  const PixelRect& r = layout.screen;
  wx = r.x + static_cast<int>((2LL * sx + 1) * r.w / (2 * screen_width));
  wy = r.y + static_cast<int>((2LL * sy + 1) * r.h / (2 * screen_height));
}

// Joins changed tiles side by side into runs, one tile row at a time; runs are not joined
// downwards. A single change at (100, 50) gives {96, 48, 16, 16}. Equal frames give an empty list,
// and a frame of the wrong size, such as an empty one, gives the whole screen.
std::vector<PixelRect> changed_rects(std::span<const std::uint32_t> before,
                                     std::span<const std::uint32_t> after) {
  std::vector<PixelRect> rects;
  const auto pixels = static_cast<std::size_t>(screen_width) * screen_height;
  if (before.size() != pixels || after.size() != pixels) {
    rects.push_back({0, 0, screen_width, screen_height});
    return rects;
  }
  auto at = [](int x, int y) {
    return static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x);
  };
  for (int ty = 0; ty < screen_height; ty += tile) {
    const int th = std::min(tile, screen_height - ty);
    // Whole rows first: most rows of most frames are unchanged, and one comparison per row
    // costs far less than one per tile.
    bool row_changed[tile] = {};
    bool any = false;
    for (int y = ty; y < ty + th; ++y) {
      row_changed[y - ty] = std::memcmp(&before[at(0, y)], &after[at(0, y)],
                                        screen_width * sizeof(std::uint32_t)) != 0;
      any = any || row_changed[y - ty];
    }
    if (!any) continue;
    int run_start = -1;
    // Runs one step past the last tile, where changed stays false, to close a run that reaches the
    // right edge.
    for (int tx = 0; tx <= screen_width; tx += tile) {
      bool changed = false;
      if (tx < screen_width) {
        const auto width = static_cast<std::size_t>(std::min(tile, screen_width - tx));
        for (int y = ty; y < ty + th && !changed; ++y) {
          changed = row_changed[y - ty] && std::memcmp(&before[at(tx, y)], &after[at(tx, y)],
                                                       width * sizeof(std::uint32_t)) != 0;
        }
      }
      if (changed && run_start < 0) run_start = tx;
      if (!changed && run_start >= 0) {
        rects.push_back({run_start, ty, tx - run_start, th});
        run_start = -1;
      }
    }
  }
  if (rects.size() > most_rects) {
    PixelRect all = rects.front();
    int right = all.x + all.w;
    int bottom = all.y + all.h;
    for (const PixelRect& r : rects) {
      all.x = std::min(all.x, r.x);
      all.y = std::min(all.y, r.y);
      right = std::max(right, r.x + r.w);
      bottom = std::max(bottom, r.y + r.h);
    }
    rects = {{all.x, all.y, right - all.x, bottom - all.y}};
  }
  return rects;
}

// Gives each window pixel its first source pixel and that pixel's weight out of 256; the next
// source pixel gets the rest. For 640 shown as 960, the first three are {0, 256}, {0, 128} and {1,
// 256}. When enlarging, a window pixel never spans more than two source pixels.
std::vector<FrameScaler::Tap> FrameScaler::taps(int shown, int source_size) {
  std::vector<Tap> result(static_cast<std::size_t>(std::max(0, shown)));
  for (int i = 0; i < shown; ++i) {
    Tap& t = result[static_cast<std::size_t>(i)];
    // The window pixel covers [a, b) of the source, in units of 1 / shown of a source pixel.
    const long long a = static_cast<long long>(i) * source_size;
    const long long b = a + source_size;
    const long long first = a / shown;
    if (source_size > shown) {
      // Smaller than the screen (a window below the minimum size): the nearest pixel.
      t.source = static_cast<int>(std::min<long long>((a + b) / 2 / shown, source_size - 1));
      t.weight = 256;
    } else if (b <= (first + 1) * shown || first + 1 >= source_size) {
      t.source = static_cast<int>(first);
      t.weight = 256;
    } else {
      t.source = static_cast<int>(first);
      const long long inside = (first + 1) * shown - a;  // the part in the first pixel
      t.weight = static_cast<int>((inside * 256 + source_size / 2) / source_size);
    }
  }
  return result;
}

void FrameScaler::set_layout(const WindowLayout& layout) {
  layout_ = layout;
  columns_ = taps(layout.screen.w, screen_width);
  rows_ = taps(layout.screen.h, screen_height);
}

// Redraws only the window pixels affected by the source rectangle and returns them in window
// coordinates. window_pixels is the window's top left corner and pitch is in bytes. The result is
// empty before set_layout() or for a frame of the wrong size.
PixelRect FrameScaler::scale(std::span<const std::uint32_t> frame, const PixelRect& source,
                             std::uint32_t* window_pixels, int pitch) const {
  const auto pixels = static_cast<std::size_t>(screen_width) * screen_height;
  if (frame.size() != pixels || columns_.empty() || rows_.empty()) return {};
  // The window pixels that show any of the source pixels (or mix one of them in).
  auto range = [](const std::vector<Tap>& taps, int from, int to, int& begin, int& end) {
    begin = 0;
    // Sources never decrease along the table. The + 1 keeps pixels that start in the source pixel
    // just before the range, since they may mix in its first one.
    while (begin < static_cast<int>(taps.size()) &&
           taps[static_cast<std::size_t>(begin)].source + 1 < from) {
      ++begin;
    }
    end = begin;
    while (end < static_cast<int>(taps.size()) && taps[static_cast<std::size_t>(end)].source < to) {
      ++end;
    }
  };
  int x0 = 0;
  int x1 = 0;
  int y0 = 0;
  int y1 = 0;
  range(columns_, source.x, source.x + source.w, x0, x1);
  range(rows_, source.y, source.y + source.h, y0, y1);
  if (x0 >= x1 || y0 >= y1) return {};
  auto* base = reinterpret_cast<std::uint8_t*>(window_pixels);
  const auto row_bytes = static_cast<std::size_t>(x1 - x0) * sizeof(std::uint32_t);
  std::uint32_t* previous = nullptr;
  Tap previous_tap{-1, 0};
  for (int y = y0; y < y1; ++y) {
    const Tap& r = rows_[static_cast<std::size_t>(y)];
    auto* out = reinterpret_cast<std::uint32_t*>(
                    base + static_cast<std::ptrdiff_t>(layout_.screen.y + y) * pitch) +
                layout_.screen.x;
    if (previous != nullptr && r.source == previous_tap.source && r.weight == previous_tap.weight) {
      // A row like the one above it (every row of a whole factor's block, most rows otherwise).
      std::memcpy(out + x0, previous + x0, row_bytes);
      continue;
    }
    const std::uint32_t* top = &frame[static_cast<std::size_t>(r.source) * screen_width];
    // At full weight bottom is just top, so no row past the end of the frame is addressed.
    const std::uint32_t* bottom =
        r.weight < 256 ? &frame[static_cast<std::size_t>(r.source + 1) * screen_width] : top;
    for (int x = x0; x < x1; ++x) {
      const Tap& c = columns_[static_cast<std::size_t>(x)];
      const auto s = static_cast<std::size_t>(c.source);
      std::uint32_t upper = top[s];
      std::uint32_t lower = bottom[s];
      if (c.weight < 256) {
        upper = mix(upper, top[s + 1], c.weight);
        lower = mix(lower, bottom[s + 1], c.weight);
      }
      out[x] = mix(upper, lower, r.weight);
    }
    previous = out;
    previous_tap = r;
  }
  return {layout_.screen.x + x0, layout_.screen.y + y0, x1 - x0, y1 - y0};
}

}  // namespace platform
