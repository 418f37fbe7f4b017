// Laying out and drawing a host's notice over a frame.
#include "hosts/shared/notice_overlay.hpp"

#include <algorithm>
#include <vector>

#include "machine/screen/font.hpp"
#include "machine/seam/types.hpp"
#include "texts/text_encoding.hpp"

namespace platform {

namespace {

constexpr int margin = 8;   // from the screen's edge to the box
constexpr int padding = 4;  // from the box's frame to the text
constexpr int most_lines = 4;
constexpr std::uint32_t ink = 0xFFFFFFu;
constexpr std::uint32_t paper = 0x000000u;

}  // namespace

PixelRect draw_notice(std::span<std::uint32_t> frame, std::string_view text) {
  if (frame.size() != static_cast<std::size_t>(screen_width) * screen_height) return {};
  // The lines: glyphs up to the width that fits inside the box.
  const int widest = screen_width - 2 * margin - 2 * padding - 2;
  std::vector<std::vector<const Glyph*>> lines(1);
  std::vector<int> widths(1, 0);
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = next_utf8(text, i);
    // A wrapped line does not start with a space.
    if (c == U' ' && lines.size() > 1 && widths.back() == 0) continue;
    const Glyph* glyph = find_glyph(c);
    if (glyph == nullptr) continue;
    if (widths.back() + glyph_width(*glyph) > widest) {
      if (static_cast<int>(lines.size()) == most_lines) break;
      lines.emplace_back();
      widths.push_back(0);
    }
    lines.back().push_back(glyph);
    widths.back() += glyph_width(*glyph);
  }
  const int text_w = *std::max_element(widths.begin(), widths.end());
  if (text_w == 0) return {};
  const int line_count = static_cast<int>(lines.size());
  const PixelRect box{margin, 0, text_w + 2 * padding + 2,
                      line_count * glyph_rows + 2 * padding + 2};
  const PixelRect at{box.x, screen_height - margin - box.h, box.w, box.h};
  auto put = [&](int x, int y, std::uint32_t colour) {
    frame[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)] = colour;
  };
  for (int y = at.y; y < at.y + at.h; ++y) {
    for (int x = at.x; x < at.x + at.w; ++x) {
      const bool edge = y == at.y || y == at.y + at.h - 1 || x == at.x || x == at.x + at.w - 1;
      put(x, y, edge ? ink : paper);
    }
  }
  for (int line = 0; line < line_count; ++line) {
    int x = at.x + 1 + padding;
    const int y = at.y + 1 + padding + line * glyph_rows;
    for (const Glyph* glyph : lines[static_cast<std::size_t>(line)]) {
      for (int gy = 0; gy < glyph_rows; ++gy) {
        for (int gx = 0; gx < glyph_width(*glyph); ++gx) {
          if (glyph_pixel(*glyph, gx, gy)) put(x + gx, y + gy, ink);
        }
      }
      x += glyph_width(*glyph);
    }
  }
  return at;
}

}  // namespace platform
