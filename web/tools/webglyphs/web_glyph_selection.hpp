// Which glyphs the browser build carries. The full table holds some 6,400 kanji, nine tenths of
// its bitmaps, of which the program shows a few hundred; the page is read, unpacked and compiled
// on every visit, so it carries every glyph that is not a kanji and of the kanji only those that
// appear in a text of the program: every entry of the text catalogue in every language, and
// every character of its sources (where a text outside the catalogue would stand).
#pragma once

#include <cstddef>
#include <set>
#include <string_view>
#include <vector>

#include "glyph_table.hpp"
#include "texts/languages.hpp"
#include "texts/text_encoding.hpp"

namespace webglyphs {

// The ideographs: CJK Unified Ideographs with Extension A, and the compatibility ideographs.
constexpr bool is_ideograph(char32_t c) {
  return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xF900 && c <= 0xFAFF);
}

// Adds every character of a UTF-8 text.
inline void add_characters(std::string_view text, std::set<char32_t>& out) {
  std::size_t at = 0;
  while (at < text.size()) out.insert(platform::next_utf8(text, at));
}

// Every character of every text in the catalogue, in every language.
inline std::set<char32_t> catalogue_characters() {
  std::set<char32_t> out;
  for (const texts::LanguageInfo& language : texts::languages) {
    for (const texts::Entry& entry : language.entries()) add_characters(entry.text, out);
  }
  return out;
}

// The places in `table` of the glyphs the browser build keeps, ascending.
inline std::vector<std::size_t> kept_glyphs(const platform::glyph_table::Data& table,
                                            const std::set<char32_t>& shown) {
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < table.code_points.size(); ++i) {
    const char32_t c = table.code_points[i];
    if (!is_ideograph(c) || shown.count(c) != 0) kept.push_back(i);
  }
  return kept;
}

}  // namespace webglyphs
