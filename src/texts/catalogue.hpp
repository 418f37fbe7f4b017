// The program's texts in the language chosen at start-up, looked up by id.
//
// Every text takes on the screen the cells its Japanese text takes: a shorter text in another
// language is filled with spaces to the same width, so that it covers what the Japanese text
// would cover and everything after it stands where it stands in Japanese. Texts that are not
// printed on the text screen (spoken words, window notices) are given as they are.
#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "texts/languages.hpp"

namespace platform {

class TextCatalogue {
 public:
  explicit TextCatalogue(texts::Language language = texts::Language::japanese);
  // The catalogue of a language given by its row (one that is not in texts::languages too).
  explicit TextCatalogue(const texts::LanguageInfo& info);

  texts::Language language() const { return language_; }
  // The text of `id`, filled to its cells.
  std::string_view operator()(texts::TextId id) const;
  // The text of `id` with its "{}" replaced by `values` in order, filled to the cells the
  // Japanese text takes with the same values.
  std::string fill(texts::TextId id, std::initializer_list<std::string_view> values) const;

 private:
  texts::Language language_;
  std::vector<std::string> texts_;
  std::vector<std::string_view> japanese_;
};

// The catalogue of a language, made once (for the parts that keep words of their own, such as the
// graph's description and the spoken screen text).
const TextCatalogue& catalogue_of(texts::Language language);

// A language by its code ("ja", "en"); nothing for an unknown code.
std::optional<texts::Language> language_of_code(std::string_view code);

// The raw entries of a language by id, for the checks: nothing where the language lacks the id.
std::vector<std::optional<std::string_view>> entries_by_id(texts::Language language);
std::vector<std::optional<std::string_view>> entries_by_id(std::span<const texts::Entry> entries);

// The buttons' names of --help in every language of `table`: the first language's, then each
// other's after a line "with --lang CODE:".
std::string buttons_in_every_language(
    std::span<const texts::LanguageInfo> table = texts::languages);

// "{}" replaced by `values` in order; a missing value leaves the "{}" out.
std::string fill_values(std::string_view pattern, std::initializer_list<std::string_view> values);

// Whether a text is printed on the text screen (and so is measured and filled).
bool on_screen(texts::TextId id);

}  // namespace platform
