// Scaling the screen into the window: area sampling in two passes, across and down.
#include "hosts/shared/frame_scaler.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "machine/seam/types.hpp"

namespace platform {

namespace {

std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t wa) {
  const std::uint32_t wb = 256 - wa;
  const std::uint32_t rb = (((a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * wb) >> 8) & 0xFF00FFu;
  const std::uint32_t g = (((a & 0x00FF00u) * wa + (b & 0x00FF00u) * wb) >> 8) & 0x00FF00u;
  return rb | g;
}

}  // namespace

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

PixelRect FrameScaler::window_rect(const PixelRect& source) const {
  if (columns_.empty() || rows_.empty()) return {};
  const int left = std::clamp(source.x, 0, screen_width);
  const int top = std::clamp(source.y, 0, screen_height);
  const int right = std::clamp(source.x + source.w, left, screen_width);
  const int bottom = std::clamp(source.y + source.h, top, screen_height);
  if (left == right || top == bottom) return {};

  // The window pixels that show any of the source pixels (or mix one of them in).
  auto range = [](const std::vector<Tap>& taps, int from, int to, int& begin, int& end) {
    begin = 0;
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
  range(columns_, left, right, x0, x1);
  range(rows_, top, bottom, y0, y1);
  if (x0 >= x1 || y0 >= y1) return {};
  return {layout_.screen.x + x0, layout_.screen.y + y0, x1 - x0, y1 - y0};
}

PixelRect FrameScaler::scale(std::span<const std::uint32_t> frame, const PixelRect& source,
                             std::uint32_t* window_pixels, int pitch) const {
  if (frame.size() != static_cast<std::size_t>(screen_width) * screen_height) return {};
  const PixelRect area = window_rect(source);
  scale_area(frame, area, across_, window_pixels, pitch);
  return area;
}

void FrameScaler::scale_area(std::span<const std::uint32_t> frame, const PixelRect& area,
                             std::vector<std::uint32_t>& scratch, std::uint32_t* window_pixels,
                             int pitch) const {
  const auto pixels = static_cast<std::size_t>(screen_width) * screen_height;
  if (frame.size() != pixels || columns_.empty() || rows_.empty()) return;
  // The area in the screen's part of the window, clamped to it.
  const int x0 = std::clamp(area.x - layout_.screen.x, 0, layout_.screen.w);
  const int x1 = std::clamp(area.x + area.w - layout_.screen.x, x0, layout_.screen.w);
  const int y0 = std::clamp(area.y - layout_.screen.y, 0, layout_.screen.h);
  const int y1 = std::clamp(area.y + area.h - layout_.screen.y, y0, layout_.screen.h);
  if (x0 >= x1 || y0 >= y1) return;

  // Across: a screen row scaled to the columns x0..x1, into one of two rows of `scratch`. The
  // window rows go down the screen, so two rows (the one shown and the one mixed in below it)
  // are all that is ever needed at once, and each screen row is scaled across once.
  const auto width = static_cast<std::size_t>(x1 - x0);
  scratch.resize(2 * width);
  std::array<int, 2> held = {-1, -1};  // the screen row in each half of the scratch
  auto across_row = [&](int sy, int keep) -> const std::uint32_t* {
    for (std::size_t k = 0; k < 2; ++k) {
      if (held[k] == sy) return &scratch[k * width];
    }
    const std::size_t k = held[0] == keep ? 1 : 0;
    held[k] = sy;
    const std::uint32_t* in = &frame[static_cast<std::size_t>(sy) * screen_width];
    std::uint32_t* out = &scratch[k * width];
    for (int x = x0; x < x1; ++x) {
      const Tap& c = columns_[static_cast<std::size_t>(x)];
      const auto s = static_cast<std::size_t>(c.source);
      out[x - x0] =
          c.weight < 256 ? mix(in[s], in[s + 1], static_cast<std::uint32_t>(c.weight)) : in[s];
    }
    return out;
  };

  // Down: each window row is one of those rows, or the mix of two.
  auto* base = reinterpret_cast<std::uint8_t*>(window_pixels);
  const std::size_t row_bytes = width * sizeof(std::uint32_t);
  for (int y = y0; y < y1; ++y) {
    const Tap& r = rows_[static_cast<std::size_t>(y)];
    auto* out = reinterpret_cast<std::uint32_t*>(
                    base + static_cast<std::ptrdiff_t>(layout_.screen.y + y) * pitch) +
                layout_.screen.x + x0;
    const std::uint32_t* upper = across_row(r.source, -1);
    if (r.weight >= 256) {
      std::memcpy(out, upper, row_bytes);
      continue;
    }
    const std::uint32_t* lower = across_row(r.source + 1, r.source);
    const auto w = static_cast<std::uint32_t>(r.weight);
    for (std::size_t x = 0; x < width; ++x) out[x] = mix(upper[x], lower[x], w);
  }
}

}  // namespace platform
