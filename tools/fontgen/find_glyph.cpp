// Glyph lookup over the generated table: binary search of the sorted code points.
//
// The table itself is pure data (code points, widths, one bitmap blob) so that it needs no
// relocations; the Glyph records are made once, on first use, from the widths.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "glyph_table.hpp"
#include "machine/screen/font.hpp"

namespace platform {
namespace {

std::vector<Glyph> make_glyphs(const glyph_table::Data& data) {
  std::vector<Glyph> glyphs;
  glyphs.reserve(data.columns.size());
  std::size_t offset = 0;
  for (const std::uint8_t columns : data.columns) {
    glyphs.push_back({columns, data.bits.data() + offset});
    offset += static_cast<std::size_t>(glyph_rows * columns);
  }
  return glyphs;
}

struct GlyphIndex {
  glyph_table::Data data;
  std::vector<Glyph> glyphs;
};

const GlyphIndex& glyph_index() {
  static const GlyphIndex index = [] {
    const glyph_table::Data data = glyph_table::data();
    return GlyphIndex{data, make_glyphs(data)};
  }();
  return index;
}

}  // namespace

const Glyph* find_glyph(char32_t code_point) {
  const GlyphIndex& index = glyph_index();
  const auto& code_points = index.data.code_points;
  const auto found = std::lower_bound(code_points.begin(), code_points.end(), code_point);
  if (found == code_points.end() || *found != code_point) return nullptr;
  return &index.glyphs[static_cast<std::size_t>(found - code_points.begin())];
}

}  // namespace platform
