// Tests of the glyph table built from the Shinonome fonts: widths, presence of the characters the
// program's texts use (including the CP932 variants of tilde and minus), and the two
// user-defined characters.
#include "machine/screen/font.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Looks at the raw bytes, so one set bit anywhere is enough to make a glyph count as not blank.
bool is_blank(const platform::Glyph& glyph) {
  const auto bytes = platform::glyph_bytes(glyph);
  return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t byte) { return byte == 0; });
}

// Names the character in failure messages, since the code point alone would print as a plain
// number. The buffer suffices for any 32-bit value: "U+", at most eight hex digits and the
// terminator take 11 of 16 bytes.
std::string describe(char32_t code_point) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code_point));
  return text;
}

// `columns` counts text columns, not pixels: 1 for half-width characters, 2 for full-width ones.
struct WidthCase {
  char32_t code_point;
  int columns;
};

class GlyphWidth : public testing::TestWithParam<WidthCase> {};

// The null check has to be an ASSERT, because the lines after it dereference the pointer. The ink
// check catches a character that is in the table but has an empty picture, so a space cannot be
// added to the list below.
TEST_P(GlyphWidth, ExistsWithItsWidthAndInk) {
  const WidthCase param = GetParam();
  const platform::Glyph* glyph = platform::find_glyph(param.code_point);
  ASSERT_NE(glyph, nullptr) << describe(param.code_point);
  EXPECT_EQ(glyph->columns, param.columns) << describe(param.code_point);
  EXPECT_FALSE(is_blank(*glyph)) << describe(param.code_point);
}

INSTANTIATE_TEST_SUITE_P(TextCharacters, GlyphWidth,
                         testing::Values(WidthCase{U'A', 1}, WidthCase{U'5', 1},
                                         WidthCase{U'\uFF71', 1},  // ｱ
                                         WidthCase{U'\uFF58', 2},  // ｘ
                                         WidthCase{U'▽', 2}, WidthCase{U'△', 2}, WidthCase{U'▼', 2},
                                         WidthCase{U'▲', 2}, WidthCase{U'○', 2}, WidthCase{U'★', 2},
                                         WidthCase{U'＠', 2},
                                         WidthCase{U'\uFF5E', 2},  // ～ (JIS 0x8160)
                                         WidthCase{U'\uFF0D', 2},  // － (JIS 0x817C)
                                         WidthCase{U'緑', 2}, WidthCase{U'ー', 2},
                                         WidthCase{platform::superscript_two, 2},
                                         WidthCase{platform::registration_button, 2}));

// The letters of the other languages that the Japanese fonts lack, from the extra font: Latin
// letters with accents in one column, as the text screen counts them, Chinese characters in two.
INSTANTIATE_TEST_SUITE_P(OtherLanguagesLetters, GlyphWidth,
                         testing::Values(WidthCase{U'ã', 1}, WidthCase{U'ç', 1}, WidthCase{U'ñ', 1},
                                         WidthCase{U'¿', 1}, WidthCase{U'é', 1}, WidthCase{U'ơ', 1},
                                         WidthCase{U'ư', 1}, WidthCase{U'đ', 1}, WidthCase{U'ế', 1},
                                         WidthCase{U'ộ', 1}, WidthCase{U'们', 2},
                                         WidthCase{U'这', 2}, WidthCase{U'顶', 2},
                                         WidthCase{U'×', 2}));

// Set pixels in one half of a glyph.
enum class Half { left, right, top, bottom };

// Counts over half-open pixel ranges. Left and right take the full height, top and bottom the full
// width, so a half and its opposite meet in the middle without sharing a pixel.
int ink_in(const platform::Glyph& glyph, Half half) {
  const int width = platform::glyph_width(glyph);
  const int x0 = half == Half::right ? width / 2 : 0;
  const int x1 = half == Half::left ? width / 2 : width;
  const int y0 = half == Half::bottom ? platform::glyph_rows / 2 : 0;
  const int y1 = half == Half::top ? platform::glyph_rows / 2 : platform::glyph_rows;
  int ink = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) ink += platform::glyph_pixel(glyph, x, y) ? 1 : 0;
  }
  return ink;
}

// `bottom` leaves the switch and reaches the final return, which gives every path a value.
Half opposite(Half half) {
  switch (half) {
    case Half::left:
      return Half::right;
    case Half::right:
      return Half::left;
    case Half::top:
      return Half::bottom;
    case Half::bottom:
      break;
  }
  return Half::top;
}

struct LopsidedCase {
  char32_t code_point;
  Half heavier;
};

class LopsidedGlyph : public testing::TestWithParam<LopsidedCase> {};

// Bit order, byte order within a 16-pixel row and row placement all show in where the ink of a
// lopsided character lies.
TEST_P(LopsidedGlyph, IsNeitherMirroredNorFlipped) {
  const LopsidedCase param = GetParam();
  const platform::Glyph* glyph = platform::find_glyph(param.code_point);
  ASSERT_NE(glyph, nullptr) << describe(param.code_point);
  // The comparison is strict, so a glyph with equal ink in both halves fails; only clearly
  // lopsided characters belong in the list.
  EXPECT_GT(ink_in(*glyph, param.heavier), ink_in(*glyph, opposite(param.heavier)))
      << describe(param.code_point);
}

// Swapping the two bytes of a row would move the stem of the wide Ｌ to the right half, and
// reversed rows would lift the underscores to the top. ┘ has its upright above the middle, so it
// checks the vertical direction the other way round.
INSTANTIATE_TEST_SUITE_P(TextCharacters, LopsidedGlyph,
                         testing::Values(LopsidedCase{U'L', Half::left},
                                         LopsidedCase{U'Ｌ', Half::left},
                                         LopsidedCase{U'_', Half::bottom},
                                         LopsidedCase{U'＿', Half::bottom},
                                         LopsidedCase{U'┘', Half::top}));

// A missing character yields a null pointer and no substitute glyph, so callers must test the
// result. The cases are a code point beyond 16 bits and the zero character.
TEST(FindGlyph, UnknownCodePointHasNoGlyph) {
  EXPECT_EQ(platform::find_glyph(U'\U0001F600'), nullptr);
  EXPECT_EQ(platform::find_glyph(U'\0'), nullptr);
}

}  // namespace
