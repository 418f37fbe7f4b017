// The text layer's glyphs: one bitmap per Unicode code point.
//
// The glyphs come from the Shinonome 16-dot fonts, converted into a table at build time
// (tools/fontgen): ASCII and half-width katakana are 8 pixels wide, everything of JIS X 0208 is
// 16 pixels wide. Font codes are mapped to Unicode the way CP932 decodes Shift-JIS, so a text
// decoded with CP932 finds its glyphs. The program's two user-defined characters are keyed by
// the code points below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

inline constexpr int glyph_rows = 16;

// One glyph: 16 rows; `columns` is 1 (8 px wide, 1 byte per row) or 2 (16 px, 2 bytes per row);
// the most significant bit of each byte is the leftmost pixel.
struct Glyph {
  int columns;
  const std::uint8_t* bits;
};

// The glyph for a Unicode code point, or nullptr when the fonts have none.
const Glyph* find_glyph(char32_t code_point);

inline constexpr char32_t superscript_two = U'\u00B2';      // user-defined character 0xEB9F
inline constexpr char32_t registration_button = U'\uE0AA';  // user-defined character 0xEBAA

// Width of a glyph in pixels.
inline int glyph_width(const Glyph& glyph) {
  return 8 * glyph.columns;
}

// All bytes of a glyph, row after row.
inline std::span<const std::uint8_t> glyph_bytes(const Glyph& glyph) {
  return {glyph.bits, static_cast<std::size_t>(glyph_rows * glyph.columns)};
}

// Whether pixel (x, y) of a glyph is set; x counts from the left, y from the top.
inline bool glyph_pixel(const Glyph& glyph, int x, int y) {
  const std::uint8_t byte = glyph.bits[y * glyph.columns + x / 8];
  return (byte & (0x80u >> (x % 8))) != 0;
}

}  // namespace platform
