// The languages of the program's texts. Each language is one file beside this one: its table of
// (id, text) entries and, at its end, the language's own description (its code, its name, its
// speech tag). This header lists them in their order, one row each; Japanese comes first and is
// the measure of every other language: a text takes the cells its Japanese text takes, and a
// shorter one is filled with spaces.
//
// A text may hold "{}" where the program puts a value (a coefficient's letter, a number); every
// language has as many of them, in the same order.
//
// Adding a language: its file (the texts, then its LanguageFile), its enumerator in `Language`
// and its row in `languages` (in the same place; the build refuses rows out of order).
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "texts/text_id.hpp"

namespace texts {

struct Entry {
  TextId id;
  std::string_view text;
};

// What a language's file says about it.
struct LanguageFile {
  // The code of the command line (--lang) and the page (?lang=).
  std::string_view code;
  // Its name in English, for --help.
  std::string_view name;
  // The language tag the page's read-aloud speaks it with (a BCP 47 tag: "ja-JP", "en").
  std::string_view speech;
  std::span<const Entry> entries;
};

extern const LanguageFile japanese_file;
extern const LanguageFile english_file;
extern const LanguageFile portuguese_file;
extern const LanguageFile spanish_file;
extern const LanguageFile filipino_file;
extern const LanguageFile vietnamese_file;
extern const LanguageFile chinese_file;

enum class Language { japanese, english, portuguese, spanish, filipino, vietnamese, chinese };

struct LanguageInfo {
  Language language;
  const LanguageFile* file;

  std::string_view code() const { return file->code; }
  std::string_view name() const { return file->name; }
  std::string_view speech() const { return file->speech; }
  std::span<const Entry> entries() const { return file->entries; }
};

inline constexpr std::array<LanguageInfo, 7> languages = {{
    {Language::japanese, &japanese_file},
    {Language::english, &english_file},
    {Language::portuguese, &portuguese_file},
    {Language::spanish, &spanish_file},
    {Language::filipino, &filipino_file},
    {Language::vietnamese, &vietnamese_file},
    {Language::chinese, &chinese_file},
}};

// Each row stands at the place of its enumerator, so that a language is found by its value.
constexpr bool rows_in_enum_order(std::span<const LanguageInfo> table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (static_cast<std::size_t>(table[i].language) != i) return false;
  }
  return true;
}
static_assert(rows_in_enum_order(languages),
              "texts::languages: every row stands at the place of its Language enumerator");

constexpr const LanguageInfo& language_info(Language language) {
  return languages[static_cast<std::size_t>(language)];
}

// The codes of `table` for a message: "ja or en", "ja, en or de".
std::string code_list(std::span<const LanguageInfo> table = languages);
// The choices of --lang for --help: "ja (Japanese, the default) or en".
std::string code_choices(std::span<const LanguageInfo> table = languages);
// The message for a --lang code that is not in `table` (without the program's name).
std::string unknown_code_message(std::string_view code,
                                 std::span<const LanguageInfo> table = languages);

}  // namespace texts
