// The raw glyph table that tools/fontgen generates from the Shinonome fonts.
//
// Three parallel views: the code points in ascending order, each glyph's width in text columns
// (1 or 2), and one blob holding every glyph's 16 rows one after another in the same order
// (16 x columns bytes per glyph). Only the glyph lookup reads this; everyone else goes through
// platform::find_glyph.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform::glyph_table {

struct Data {
  std::span<const char32_t> code_points;
  std::span<const std::uint8_t> columns;
  std::span<const std::uint8_t> bits;
};

// Defined in the generated glyph_table.cpp.
Data data();

}  // namespace platform::glyph_table
