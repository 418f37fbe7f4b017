// Every text fits its place on the screen, in every language: the help lines (columns 52-80 of
// their rows), the menu's labels (inside their cell's frame) and the labels the buttons print in
// their own right (inside their rectangle), the places taken from the program's own layout
// tables. A failure names the place, the language, the ids and their texts.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/buttons.hpp"
#include "core/menu_cells.hpp"
#include "help/help_texts.hpp"
#include "text_id_names.hpp"
#include "texts/catalogue.hpp"
#include "texts/languages.hpp"
#include "texts/text_encoding.hpp"

namespace {

using texts::TextId;

// A place and what it shows: each piece one of its texts (the widest counts) or its cells.
struct Place {
  std::string name;
  int cells = 0;
  std::vector<help::PieceTexts> pieces;
};

std::vector<Place> places() {
  std::vector<Place> out;
  for (const help::LineTexts& line : help::help_line_texts()) {
    out.push_back({"help row " + std::to_string(line.row), help::help_line_cells, line.pieces});
  }
  for (const core::MenuCell& cell : core::menu_cells) {
    const int first_pixel = (cell.label_column - 1) * core::cell_width;
    out.push_back({"menu label in row " + std::to_string(cell.label_row),
                   (cell.frame.x1 - first_pixel) / core::cell_width,
                   {{{cell.label}, 0}}});
  }
  for (const app::Button& button : app::button_table()) {
    if (button.label == TextId::count) continue;
    out.push_back({"label of " + std::string(button.code),
                   core::label_cells(button.area),
                   {{{button.label}, 0}}});
  }
  return out;
}

// What does not fit, one message a place, for the language of `entries`.
std::vector<std::string> misfits(std::string_view code, std::span<const texts::Entry> entries) {
  const auto own = platform::entries_by_id(entries);
  const auto japanese = platform::entries_by_id(texts::Language::japanese);
  auto text_of = [&](TextId id) {
    const auto i = static_cast<std::size_t>(id);
    return own[i].value_or(japanese[i].value_or(""));
  };
  std::vector<std::string> out;
  for (const Place& place : places()) {
    int width = 0;
    std::string shown;
    for (const help::PieceTexts& piece : place.pieces) {
      int widest = piece.cells;
      std::optional<TextId> widest_id;
      for (const TextId id : piece.texts) {
        const int w = platform::text_width(text_of(id));
        if (w > widest) {
          widest = w;
          widest_id = id;
        }
      }
      width += widest;
      if (widest_id) {
        shown += " " + id_name(static_cast<std::size_t>(*widest_id)) + " \"" +
                 std::string(text_of(*widest_id)) + "\"";
      }
    }
    if (width > place.cells) {
      out.push_back(std::string(code) + ": " + place.name + " has " + std::to_string(place.cells) +
                    " cells, its texts take " + std::to_string(width) + ":" + shown);
    }
  }
  return out;
}

TEST(TextFit, EveryTextOfEveryLanguageFitsItsPlace) {
  for (const texts::LanguageInfo& info : texts::languages) {
    for (const std::string& misfit : misfits(info.code(), info.entries())) ADD_FAILURE() << misfit;
  }
}

// A language's table with one text changed.
std::vector<texts::Entry> with_text(std::span<const texts::Entry> entries, TextId id,
                                    std::string_view text) {
  std::vector<texts::Entry> out(entries.begin(), entries.end());
  for (texts::Entry& e : out) {
    if (e.id == id) e.text = text;
  }
  return out;
}

TEST(TextFit, ATextWiderThanItsPlaceIsNamedWithItsLanguage) {
  // A Japanese help line of 30 cells, one more than columns 52-80 hold: it would wrap into the
  // graph side.
  const auto japanese = with_text(texts::japanese_file.entries, TextId::help_grid_2,
                                  "ここを押すとグラフ用紙のような");
  ASSERT_EQ(platform::text_width("ここを押すとグラフ用紙のような"), 30);
  const auto japanese_misfits = misfits("ja", japanese);
  ASSERT_EQ(japanese_misfits.size(), 1u);
  EXPECT_EQ(japanese_misfits[0],
            "ja: help row 10 has 29 cells, its texts take 30: help_grid_2 "
            "\"ここを押すとグラフ用紙のような\"");
  // A language added beside the others, English with one menu label too long for its cell.
  const auto german = with_text(texts::english_file.entries, TextId::menu_quit, "Beenden");
  const auto german_misfits = misfits("de", german);
  ASSERT_EQ(german_misfits.size(), 1u);
  EXPECT_NE(german_misfits[0].find("de: menu label in row 24"), std::string::npos);
  EXPECT_NE(german_misfits[0].find("menu_quit \"Beenden\""), std::string::npos);
}

}  // namespace
