// The program's glyphs for the page's own texts: the page carries the glyphs of its fixed texts
// itself, and asks here for the characters of a message from the program that it does not.
#include <emscripten.h>

#include <cstdint>

#include "machine/screen/font.hpp"

// The width of a code point's glyph in 8-pixel columns, 0 when the fonts have none.
extern "C" EMSCRIPTEN_KEEPALIVE int wakuwaku_glyph_columns(std::uint32_t code_point) {
  const platform::Glyph* glyph = platform::find_glyph(static_cast<char32_t>(code_point));
  return glyph == nullptr ? 0 : glyph->columns;
}

// Its 16 rows (columns bytes a row, the leftmost pixel the top bit), or null.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* wakuwaku_glyph_bits(std::uint32_t code_point) {
  const platform::Glyph* glyph = platform::find_glyph(static_cast<char32_t>(code_point));
  return glyph == nullptr ? nullptr : glyph->bits;
}
