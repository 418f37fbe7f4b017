// The text catalogue: every language has every text once, with the same values to fill in;
// every text printed on the screen fits the cells its Japanese text takes (full-width characters
// count two) and uses only characters the glyphs have; and the program names texts only through
// the catalogue (no Japanese string literal in the sources outside src/texts/).
#include "texts/catalogue.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "machine/screen/font.hpp"
#include "text_id_names.hpp"
#include "texts/text_encoding.hpp"

namespace {

namespace fs = std::filesystem;
using texts::TextId;

int placeholders(std::string_view text) {
  int n = 0;
  for (std::size_t at = text.find("{}"); at != std::string_view::npos;
       at = text.find("{}", at + 2)) {
    ++n;
  }
  return n;
}

TEST(Catalogue, EveryLanguageHasEveryTextOnce) {
  for (const texts::LanguageInfo& info : texts::languages) {
    std::map<TextId, int> seen;
    for (const texts::Entry& e : info.entries()) ++seen[e.id];
    for (std::size_t i = 0; i < static_cast<std::size_t>(TextId::count); ++i) {
      const auto id = static_cast<TextId>(i);
      if (id == TextId::off_screen_texts) continue;
      const int count = seen.count(id) != 0 ? seen[id] : 0;
      EXPECT_EQ(count, 1) << info.code() << ": " << id_name(i)
                          << (count == 0 ? " is missing" : " is given more than once");
    }
  }
}

TEST(Catalogue, EveryTextFitsTheCellsOfItsJapaneseText) {
  const auto japanese = platform::entries_by_id(texts::Language::japanese);
  for (const texts::LanguageInfo& info : texts::languages) {
    const auto own = platform::entries_by_id(info.language);
    for (std::size_t i = 0; i < own.size(); ++i) {
      if (!own[i] || !japanese[i]) continue;  // reported by the test above
      const std::string_view text = *own[i];
      EXPECT_EQ(placeholders(text), placeholders(*japanese[i]))
          << info.code() << ": " << id_name(i) << " \"" << text << "\" has other values to fill in";
      const auto id = static_cast<TextId>(i);
      if (!platform::on_screen(id)) continue;
      // "{}" counts two cells on both sides; a value takes the same cells in every language.
      EXPECT_LE(platform::text_width(text), platform::text_width(*japanese[i]))
          << info.code() << ": " << id_name(i) << " \"" << text << "\" takes more cells than \""
          << *japanese[i] << "\"";
      const std::u32string characters = platform::decode_utf8(platform::fill_values(text, {}));
      for (const char32_t c : characters) {
        EXPECT_NE(platform::find_glyph(c), nullptr)
            << info.code() << ": " << id_name(i) << " \"" << text << "\" has U+" << std::hex
            << static_cast<unsigned>(c) << ", which the glyphs lack";
      }
      // A text ends on its row: the widest text (the explanation page's, from column 16) ends
      // at column 68, and none runs on over the last column.
      EXPECT_LE(platform::text_width(text), 80) << info.code() << ": " << id_name(i);
    }
  }
}

TEST(Catalogue, ALanguageFillsAShorterTextToTheJapaneseCells) {
  const platform::TextCatalogue english(texts::Language::english);
  const platform::TextCatalogue japanese;
  for (const TextId id : {TextId::help_vertex_1, TextId::menu_quit, TextId::dial_cancel}) {
    EXPECT_EQ(platform::text_width(english(id)), platform::text_width(japanese(id)));
  }
  EXPECT_EQ(platform::text_width(english.fill(TextId::help_step_1, {"ａ"})),
            platform::text_width(japanese.fill(TextId::help_step_1, {"ａ"})));
  EXPECT_EQ(japanese.fill(TextId::help_step_1, {"ｂ"}), "ここを押すと、ｂの値が今の値");
  EXPECT_EQ(platform::language_of_code("en"), texts::Language::english);
  EXPECT_EQ(platform::language_of_code("ja"), texts::Language::japanese);
  EXPECT_EQ(platform::language_of_code("x1"), std::nullopt);
}

bool is_japanese(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

bool is_kana(char32_t c) {
  return (c >= 0x3041 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F);
}

// Whether a text of `language` has a character the pupils of that language cannot read: kana
// in every language but Japanese, and in the languages of the Latin alphabet ideographs too. The
// children's names 大地 and 陽菜 stay as they are written.
bool has_foreign_letters(texts::Language language, std::string text) {
  for (const std::string_view name : {"大地", "陽菜"}) {
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name)) {
      text.replace(at, name.size(), "");
    }
  }
  for (const char32_t c : platform::decode_utf8(text)) {
    if (is_kana(c)) return true;
    if (language != texts::Language::chinese && c >= 0x4E00 && c <= 0x9FFF) return true;
  }
  return false;
}

TEST(Catalogue, NoLanguageButJapaneseKeepsAJapaneseWord) {
  for (const texts::LanguageInfo& info : texts::languages) {
    if (info.language == texts::Language::japanese) continue;
    for (const texts::Entry& e : info.entries()) {
      EXPECT_FALSE(has_foreign_letters(info.language, std::string(e.text)))
          << info.code() << ": " << id_name(static_cast<std::size_t>(e.id)) << " \"" << e.text
          << "\" has Japanese letters";
    }
  }
}

bool has_japanese(const std::string& text) {
  for (const char32_t c : platform::decode_utf8(text)) {
    if (is_japanese(c)) return true;
  }
  return false;
}

// A source's lines without their comments (// and /* */, <!-- --> in a page, # in a script).
std::vector<std::string> code_lines(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream whole;
  whole << in.rdbuf();
  std::string text = whole.str();
  for (const auto& [open, close] :
       {std::pair<std::string, std::string>{"/*", "*/"}, {"<!--", "-->"}}) {
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
      const std::size_t end = text.find(close, at + open.size());
      const std::size_t stop = end == std::string::npos ? text.size() : end + close.size();
      // Keep the line breaks, so that the line numbers stay.
      for (std::size_t i = at; i < stop; ++i) {
        if (text[i] != '\n') text[i] = ' ';
      }
      at = stop;
    }
  }
  const bool python = file.extension() == ".py";
  std::vector<std::string> lines;
  std::stringstream rest(text);
  for (std::string line; std::getline(rest, line);) {
    const std::size_t comment = line.find(python ? "#" : "//");
    lines.push_back(comment == std::string::npos ? line : line.substr(0, comment));
  }
  return lines;
}

// Japanese characters (kana, kanji, full-width forms, the ideographic space and punctuation) in
// the program outside src/texts/: in a string literal of a C++ source, anywhere but a comment in
// the page, its scripts and the scripts that build it.
TEST(Catalogue, NoJapaneseTextOutsideTheCatalogue) {
  const fs::path root(WAKUWAKU_SOURCE_DIR);
  const std::regex literal(R"re("(?:[^"\\\n]|\\.)*")re");
  std::vector<std::string> found;
  for (const fs::path& folder : {root / "src", root / "web"}) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      const fs::path relative = fs::relative(entry.path(), root);
      if (!entry.is_regular_file() || relative.string().rfind("src/texts/", 0) == 0) continue;
      // Packages installed for the build (the pinned libraries) are not the program's texts.
      if (relative.generic_string().find("/node_modules/") != std::string::npos) continue;
      const auto extension = entry.path().extension();
      const bool cpp = extension == ".cpp" || extension == ".hpp";
      if (!cpp && extension != ".js" && extension != ".html" && extension != ".py") continue;
      int number = 0;
      for (const std::string& code : code_lines(entry.path())) {
        ++number;
        const std::string where = relative.generic_string() + ":" + std::to_string(number) + ": ";
        if (!cpp) {
          if (has_japanese(code)) found.push_back(where + code);
          continue;
        }
        for (std::sregex_iterator m(code.begin(), code.end(), literal), end; m != end; ++m) {
          if (has_japanese(m->str())) found.push_back(where + m->str());
        }
      }
    }
  }
  for (const std::string& f : found) ADD_FAILURE() << f;
}

}  // namespace
