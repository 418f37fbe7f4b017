// Screen texts written for the ear.
#include "texts/spoken_text.hpp"

#include <array>
#include <string_view>

#include "texts/text_encoding.hpp"
#include "texts/text_id.hpp"

namespace texts {

namespace {

constexpr char32_t registration_button = U'\uE0AA';
constexpr char32_t ideographic_space = U'\u3000';

std::u32string trimmed(std::u32string text) {
  const auto first = text.find_first_not_of(U' ');
  if (first == std::u32string::npos) return {};
  const auto last = text.find_last_not_of(U' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

const SpokenWords& spoken_words(texts::Language language) {
  static const auto words = [] {
    std::array<SpokenWords, texts::languages.size()> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
      const platform::TextCatalogue& t = platform::catalogue_of(texts::languages[i].language);
      const auto word = [&t](TextId id) { return platform::decode_utf8(t(id)); };
      out[i] = {
          .equals = word(TextId::spoken_equals),
          .plus = word(TextId::spoken_plus),
          .minus = word(TextId::spoken_minus),
          .negative = word(TextId::spoken_negative),
          .squared = word(TextId::spoken_squared),
          .open_bracket = word(TextId::spoken_open_bracket),
          .close_bracket = word(TextId::spoken_close_bracket),
          .step_down = word(TextId::spoken_step_down),
          .step_up = word(TextId::spoken_step_up),
          // Labels spaced out with ordinary spaces, which a rule cannot tell from the gaps
          // between labels: the screen's text and the one spoken.
          .spaced_labels =
              {{{word(TextId::menu_challenge), word(TextId::spoken_menu_challenge)},
                {word(TextId::panel_label_a), word(TextId::spoken_panel_label_a)},
                {word(TextId::panel_label_b), word(TextId::spoken_panel_label_b)},
                {word(TextId::panel_label_c), word(TextId::spoken_panel_label_c)},
                {word(TextId::certificate_heading), word(TextId::spoken_certificate_heading)},
                {trimmed(word(TextId::panel_heading)), word(TextId::spoken_panel_heading)}}},
      };
    }
    return out;
  }();
  return words[static_cast<std::size_t>(language)];
}

namespace {

bool is_cjk(char32_t c) {
  return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FFF);
}

bool is_digit(char32_t c) {
  return c >= U'0' && c <= U'9';
}

bool is_step_button(char32_t c) {
  return c == U'▽' || c == U'▼' || c == U'△' || c == U'▲';
}

// Where a pair of step buttons (▽ then △, spaces between) that begins at `i` ends, or 0.
std::size_t step_pair_at(const std::u32string& text, std::size_t i) {
  if (text[i] != U'▽' && text[i] != U'▼') return 0;
  std::size_t j = i + 1;
  while (j < text.size() && text[j] == U' ') ++j;
  if (j < text.size() && (text[j] == U'△' || text[j] == U'▲')) return j + 1;
  return 0;
}

bool is_letter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

std::u32string join_spaced_labels(std::u32string text, const SpokenWords& words) {
  for (const auto& [spaced, joined] : words.spaced_labels) {
    for (std::size_t at = text.find(spaced); at != std::u32string::npos;
         at = text.find(spaced, at + joined.size())) {
      text.replace(at, spaced.size(), joined);
    }
  }
  // A label spaced out with an ideographic space: 頂　点 → 頂点.
  std::u32string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ideographic_space && i > 0 && i + 1 < text.size() && is_cjk(text[i - 1]) &&
        is_cjk(text[i + 1])) {
      continue;
    }
    out += text[i];
  }
  return out;
}

// Full-width Latin letters, digits and signs as their ASCII forms (the wave dash stays: voices
// read it as から), the ideographic space as a space.
char32_t narrow(char32_t c) {
  if (c == ideographic_space) return U' ';
  if (c >= 0xFF01 && c <= 0xFF5D) return c - 0xFEE0;
  return c;
}

}  // namespace

std::string spoken_text(std::string_view text, const SpokenWords& words) {
  std::u32string in = join_spaced_labels(platform::decode_utf8(text), words);
  for (char32_t& c : in) c = narrow(c);

  std::u32string out;
  // Whether the last thing said is something one can subtract from (a number, a letter, a
  // bracket closed, a square): a minus after it is ひく, elsewhere the sign マイナス.
  bool after_operand = false;
  auto say = [&](std::u32string_view said, bool operand) {
    out += U' ';
    out += said;
    out += U' ';
    after_operand = operand;
  };
  auto next_visible = [&](std::size_t i) {
    while (i < in.size() && in[i] == U' ') ++i;
    return i < in.size() ? in[i] : U'\0';
  };
  for (std::size_t i = 0; i < in.size(); ++i) {
    const char32_t c = in[i];
    const char32_t next = i + 1 < in.size() ? in[i + 1] : U'\0';
    if (c == U' ') {
      out += U' ';
    } else if (c == U'%' && (is_digit(next) || next == U'-')) {
      // The mark of a value too wide for its field: the value is said in full.
    } else if (is_digit(c)) {
      std::size_t end = i;
      while (end < in.size() && is_digit(in[end])) ++end;
      std::size_t digits_end = end;
      if (end + 1 < in.size() && in[end] == U'.' && is_digit(in[end + 1])) {
        ++end;
        while (end < in.size() && is_digit(in[end])) ++end;
        // Trailing zeros after the point, and a point left bare, are not said.
        digits_end = end;
        while (in[digits_end - 1] == U'0') --digits_end;
        if (in[digits_end - 1] == U'.') --digits_end;
      }
      out += in.substr(i, digits_end - i);
      after_operand = true;
      i = end - 1;
    } else if (c == U'-' && after_operand) {
      say(words.minus, false);
    } else if (c == U'-' && is_digit(next_visible(i + 1))) {
      say(words.negative, false);
    } else if (c == U'-') {
      // A hyphen between words or a line of dashes: a pause, not a sign.
      out += U' ';
    } else if (c == U'+') {
      say(words.plus, false);
    } else if (c == U'=') {
      say(words.equals, false);
    } else if (c == U'²') {
      say(words.squared, true);
    } else if (c == U'(' && (next_visible(i + 1) == U'x')) {
      say(words.open_bracket, false);
    } else if (c == U')' && next_visible(i + 1) == U'²') {
      say(words.close_bracket, true);
    } else if (is_step_button(c) && step_pair_at(in, i) != 0) {
      // A coefficient's row: its name and value; the buttons are named in their help texts.
      out += U' ';
      after_operand = false;
      i = step_pair_at(in, i) - 1;
    } else if (c == U'■' || c == U'★' || c == U'@' || c == U'＠') {
      // Marks drawn as pictures, not words.
      out += U' ';
      after_operand = false;
    } else if (c == U'▽' || c == U'▼') {
      say(words.step_down, false);
    } else if (c == U'△' || c == U'▲') {
      say(words.step_up, false);
    } else if (c == registration_button || c == U'◆') {
      out += U' ';
    } else if (is_letter(c)) {
      // The letters of an equation each on their own (ax → a x); any other word as it is.
      std::size_t end = i;
      // An apostrophe between letters belongs to the word (I'm, don't).
      while (end < in.size() && (is_letter(in[end]) || (in[end] == U'\'' && end + 1 < in.size() &&
                                                        is_letter(in[end + 1]) && end > i))) {
        ++end;
      }
      const std::u32string word = in.substr(i, end - i);
      // A word of an equation's letters has an x or stands alone (ax, b); "by" is a word.
      const bool equation_letters = word.find_first_not_of(U"abcpqxy") == std::u32string::npos &&
                                    (word.size() == 1 || word.find(U'x') != std::u32string::npos);
      if (equation_letters) {
        for (const char32_t letter : word) say(std::u32string(1, letter), true);
      } else {
        // A word is not an operand: a hyphen after it joins words.
        say(word, false);
      }
      i = end - 1;
    } else {
      out += c;
      after_operand = false;
    }
  }
  // Runs of spaces as one, none at the ends, none before a full stop, a comma (Latin or
  // Japanese), a colon, a semicolon, a question or an exclamation mark.
  std::string spoken;
  bool space = false;
  for (const char32_t c : out) {
    if (c == U' ') {
      space = !spoken.empty();
      continue;
    }
    if (space && std::u32string_view(U".,:;?!。、").find(c) == std::u32string_view::npos) {
      spoken += ' ';
    }
    space = false;
    platform::append_utf8(spoken, c);
  }
  return spoken;
}

}  // namespace texts
