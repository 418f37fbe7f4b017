// The screen in the window: layout, position mapping and changed parts.
#include "hosts/shared/window_layout.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "machine/seam/types.hpp"

namespace platform {

namespace {

// A whole factor is kept while it fills at least this share of the fitting size.
constexpr double whole_factor_share = 0.9;
constexpr int tile = 16;

// Whether two runs of pixels differ, compared two pixels (eight bytes) at a time without
// stopping at the first difference: the loop vectorises where it can, and in WebAssembly, whose
// memcmp compares byte by byte, it does an eighth of the work.
bool pixels_differ(const std::uint32_t* a, const std::uint32_t* b, std::size_t count) {
  std::uint64_t difference = 0;
  std::size_t n = 0;
  for (; n + 2 <= count; n += 2) {
    std::uint64_t x = 0;
    std::uint64_t y = 0;
    std::memcpy(&x, a + n, sizeof x);
    std::memcpy(&y, b + n, sizeof y);
    difference |= x ^ y;
  }
  if (n < count) difference |= a[n] ^ b[n];
  return difference != 0;
}

}  // namespace

WindowLayout lay_out_window(int window_w, int window_h, int shown_height, ScaleMode mode) {
  WindowLayout layout;
  layout.window_w = std::max(1, window_w);
  layout.window_h = std::max(1, window_h);
  const int shown = std::max(1, shown_height);
  const double fit = std::min(static_cast<double>(layout.window_w) / screen_width,
                              static_cast<double>(layout.window_h) / shown);
  double scale = fit;
  if (fit >= 1.0) {
    const double whole = std::floor(fit);
    if (mode == ScaleMode::integer || whole >= whole_factor_share * fit) scale = whole;
  }
  layout.screen.w =
      std::clamp(static_cast<int>(std::lround(screen_width * scale)), 1, layout.window_w);
  layout.screen.h = std::clamp(static_cast<int>(std::lround(shown * scale)), 1, layout.window_h);
  layout.screen.x = (layout.window_w - layout.screen.w) / 2;
  layout.screen.y = (layout.window_h - layout.screen.h) / 2;
  return layout;
}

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

void screen_to_window(const WindowLayout& layout, int sx, int sy, int& wx, int& wy) {
  const PixelRect& r = layout.screen;
  wx = r.x + static_cast<int>((2LL * sx + 1) * r.w / (2 * screen_width));
  wy = r.y + static_cast<int>((2LL * sy + 1) * r.h / (2 * screen_height));
}

std::vector<PixelRect> changed_rects(std::span<const std::uint32_t> before,
                                     std::span<const std::uint32_t> after, std::size_t most_rects,
                                     std::span<const RowRange> rows) {
  std::vector<PixelRect> rects;
  const auto pixels = static_cast<std::size_t>(screen_width) * screen_height;
  if (before.size() != pixels || after.size() != pixels) {
    rects.push_back({0, 0, screen_width, screen_height});
    return rects;
  }
  auto at = [](int x, int y) {
    return static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x);
  };
  // The rows to compare, and the rows of tiles that hold some of them.
  std::array<bool, screen_height> compared{};
  std::array<bool, (screen_height + tile - 1) / tile> tile_rows{};
  for (const RowRange& run : rows) {
    for (int y = std::max(run.first, 0); y <= std::min(run.last, screen_height - 1); ++y) {
      compared[static_cast<std::size_t>(y)] = true;
      tile_rows[static_cast<std::size_t>(y / tile)] = true;
    }
  }
  for (int ty = 0; ty < screen_height; ty += tile) {
    if (!tile_rows[static_cast<std::size_t>(ty / tile)]) continue;
    const int th = std::min(tile, screen_height - ty);
    // Whole rows first: most rows of most frames are unchanged, and one comparison per row
    // costs far less than one per tile.
    bool row_changed[tile] = {};
    bool any = false;
    for (int y = ty; y < ty + th; ++y) {
      if (!compared[static_cast<std::size_t>(y)]) continue;
      row_changed[y - ty] = pixels_differ(&before[at(0, y)], &after[at(0, y)], screen_width);
      any = any || row_changed[y - ty];
    }
    if (!any) continue;
    int run_start = -1;
    for (int tx = 0; tx <= screen_width; tx += tile) {
      bool changed = false;
      if (tx < screen_width) {
        const auto width = static_cast<std::size_t>(std::min(tile, screen_width - tx));
        for (int y = ty; y < ty + th && !changed; ++y) {
          changed =
              row_changed[y - ty] && pixels_differ(&before[at(tx, y)], &after[at(tx, y)], width);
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

}  // namespace platform
