// The browser build's glyph table: every glyph a text of the program can show, and of the kanji
// no others.
#include <gtest/gtest.h>

#include <set>

#include "machine/screen/font.hpp"
#include "texts/catalogue.hpp"
#include "web_glyph_selection.hpp"

namespace {

std::set<char32_t> kept_code_points(const std::set<char32_t>& shown) {
  const platform::glyph_table::Data table = platform::glyph_table::data();
  std::set<char32_t> kept;
  for (const std::size_t i : webglyphs::kept_glyphs(table, shown))
    kept.insert(table.code_points[i]);
  return kept;
}

TEST(WebGlyphTable, KeepsEveryCharacterOfEveryTextInEveryLanguage) {
  const std::set<char32_t> kept = kept_code_points(webglyphs::catalogue_characters());
  for (const texts::LanguageInfo& language : texts::languages) {
    const platform::TextCatalogue catalogue(language.language);
    for (std::size_t id = 0; id < static_cast<std::size_t>(texts::TextId::count); ++id) {
      const std::string_view text = catalogue(static_cast<texts::TextId>(id));
      for (const char32_t c : platform::decode_utf8(text)) {
        if (platform::find_glyph(c) == nullptr) continue;
        EXPECT_TRUE(kept.count(c)) << language.code() << " text " << id << " needs U+" << std::hex
                                   << static_cast<unsigned>(c);
      }
    }
  }
}

TEST(WebGlyphTable, LeavesOutOnlyTheKanjiNoTextHas) {
  const platform::glyph_table::Data table = platform::glyph_table::data();
  // 鬱 is in the font and in no text; 放 and 物 are in the program's name.
  const std::set<char32_t> shown = {U'放', U'物'};
  const std::set<char32_t> kept = kept_code_points(shown);
  EXPECT_TRUE(kept.count(U'放'));
  EXPECT_TRUE(kept.count(U'物'));
  ASSERT_NE(platform::find_glyph(U'鬱'), nullptr);
  EXPECT_FALSE(kept.count(U'鬱'));
  std::size_t others = 0;
  for (const char32_t c : table.code_points) {
    if (webglyphs::is_ideograph(c)) continue;
    ++others;
    // Kana, symbols, Greek, box drawing, half-width letters: all kept, whatever the texts hold.
    EXPECT_TRUE(kept.count(c)) << "U+" << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_EQ(kept.size(), others + 2);
}

}  // namespace
