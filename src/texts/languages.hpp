// The languages of the program's texts. Each language is one table of (id, text) entries, in its
// own file beside this one; Japanese comes first and is the measure of every other language:
// a text takes the cells its Japanese text takes, and a shorter one is filled with spaces.
//
// A text may hold "{}" where the program puts a value (a coefficient's letter, a number); every
// language has as many of them, in the same order.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "texts/text_id.hpp"

namespace texts {

struct Entry {
  TextId id;
  std::string_view text;
};

enum class Language { japanese, english };

struct LanguageInfo {
  Language language;
  // The code of the command line (--lang) and the page (?lang=).
  std::string_view code;
  std::span<const Entry> (*entries)();
};

std::span<const Entry> japanese_entries();
std::span<const Entry> english_entries();

inline constexpr std::array<LanguageInfo, 2> languages = {{
    {Language::japanese, "ja", japanese_entries},
    {Language::english, "en", english_entries},
}};

constexpr const LanguageInfo& language_info(Language language) {
  return languages[static_cast<std::size_t>(language)];
}

}  // namespace texts
