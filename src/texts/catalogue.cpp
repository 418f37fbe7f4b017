// The text catalogue: the language's entries by id, filled to the Japanese cells.
#include "texts/catalogue.hpp"

#include <array>

#include "texts/text_encoding.hpp"

namespace platform {

using texts::TextId;

namespace {

// Width is counted in screen cells, not bytes. A text of 5 cells padded to 8 gains three spaces;
// one already wider is returned whole, never cut.
std::string padded(std::string text, int cells) {
  const int width = text_width(text);
  if (width < cells) text.append(static_cast<std::size_t>(cells - width), ' ');
  return text;
}

}  // namespace

// Rests on the order of the TextId enumerators: moving an id across off_screen_texts changes
// whether it is padded.
bool on_screen(TextId id) {
  return static_cast<int>(id) < static_cast<int>(TextId::off_screen_texts);
}

// A slot without an entry stays nullopt, which is distinct from an empty text. When an id occurs
// twice the later entry wins, and an id past the table is ignored.
std::vector<std::optional<std::string_view>> entries_by_id(std::span<const texts::Entry> entries) {
  std::vector<std::optional<std::string_view>> out(static_cast<std::size_t>(TextId::count));
  for (const texts::Entry& e : entries) {
    if (static_cast<std::size_t>(e.id) < out.size()) out[static_cast<std::size_t>(e.id)] = e.text;
  }
  return out;
}

std::vector<std::optional<std::string_view>> entries_by_id(texts::Language language) {
  return entries_by_id(texts::language_info(language).entries());
}

std::string fill_values(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  auto value = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // At the last character compare sees only one, so a lone "{" is copied as it is.
    if (pattern.compare(i, 2, "{}") == 0) {
      if (value != values.end()) out += *value++;
      // Together with the loop's own step this passes both braces. Inserted values are not scanned
      // again, so a "{}" inside a value stays.
      ++i;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

TextCatalogue::TextCatalogue(texts::Language language)
    : TextCatalogue(texts::language_info(language)) {}

TextCatalogue::TextCatalogue(const texts::LanguageInfo& info) : language_(info.language) {
  const auto japanese = entries_by_id(texts::Language::japanese);
  const auto own = entries_by_id(info.entries());
  texts_.resize(own.size());
  japanese_.resize(own.size());
  for (std::size_t i = 0; i < own.size(); ++i) {
    // Only a view is kept, so the Japanese entries' characters must outlive the catalogue.
    japanese_[i] = japanese[i].value_or("");
    // A text the language lacks is shown in Japanese (the catalogue test reports it).
    const std::string_view text = own[i].value_or(japanese_[i]);
    const auto id = static_cast<TextId>(i);
    texts_[i] =
        on_screen(id) ? padded(std::string(text), text_width(japanese_[i])) : std::string(text);
  }
}

// The id is not range-checked, and the view points into this catalogue's own string.
std::string_view TextCatalogue::operator()(TextId id) const {
  return texts_[static_cast<std::size_t>(id)];
}

std::string TextCatalogue::fill(TextId id, std::initializer_list<std::string_view> values) const {
  const std::string text = fill_values(texts_[static_cast<std::size_t>(id)], values);
  if (!on_screen(id)) return text;
  // Values change the width, so the Japanese text is measured with them too: a 6-cell pattern
  // whose "{}" receives "123" takes 6 - 2 + 3 = 7 cells.
  return padded(text, text_width(fill_values(japanese_[static_cast<std::size_t>(id)], values)));
}

const TextCatalogue& catalogue_of(texts::Language language) {
  static const std::array<TextCatalogue, texts::languages.size()> catalogues = [] {
    std::array<TextCatalogue, texts::languages.size()> out;
    for (std::size_t i = 0; i < out.size(); ++i)
      out[i] = TextCatalogue(texts::languages[i].language);
    return out;
  }();
  // Indexing by enumerator works because the rows of texts::languages stand in enum order.
  return catalogues[static_cast<std::size_t>(language)];
}

std::optional<texts::Language> language_of_code(std::string_view code) {
  for (const texts::LanguageInfo& info : texts::languages) {
    if (info.code() == code) return info.language;
  }
  return std::nullopt;
}

std::string buttons_in_every_language(std::span<const texts::LanguageInfo> table) {
  std::string out;
  for (const texts::LanguageInfo& info : table) {
    if (&info != &table.front()) out += "with --lang " + std::string(info.code()) + ":\n";
    // Built from the row itself, not through catalogue_of, so a table may hold languages outside
    // texts::languages.
    out += TextCatalogue(info)(TextId::usage_buttons);
    out += '\n';
  }
  return out;
}

}  // namespace platform
