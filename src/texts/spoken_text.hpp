// Screen texts written for the ear: what the page's live regions say and its read-aloud
// speaks, the rows of the screen and the sentences of a command's result alike.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "texts/catalogue.hpp"

namespace texts {

// The words that stand for the signs of an equation and the step buttons.
struct SpokenWords {
  std::u32string equals;
  std::u32string plus;
  std::u32string minus;     // subtracting: after a number, a letter, a bracket, a square
  std::u32string negative;  // the sign of a number
  std::u32string squared;
  std::u32string open_bracket;   // before x
  std::u32string close_bracket;  // before the square
  std::u32string step_down;      // ▽ ▼
  std::u32string step_up;        // △ ▲
  // Labels the screen spaces out with ordinary spaces or shortens, and how they are said.
  std::array<std::pair<std::u32string, std::u32string>, 6> spaced_labels;
};
// The words of a language, from the text catalogue.
const SpokenWords& spoken_words(Language language);

// A screen text as it is to be spoken: equations as words (「y イコール 1.5 x 二乗 たす 0 x たす
// 0」), the step buttons ▽ △ as 減らす and 増やす, spaced-out labels joined (頂　点 → 頂点),
// numbers without trailing zeros after the point and without the "%" of a value too wide for its
// field, runs of spaces as one. Only an equation's minus is said: a hyphen in words (MS-DOS) or
// a line of dashes is a pause. Marks that are pictures, not words (■ ★ @), are left out; the
// panel's heading is said as words; a coefficient's row gives its name and value, the step
// buttons being named in their help texts; no space before a full stop, a comma, a colon, a
// semicolon, a question or an exclamation mark; a word keeps its apostrophe (I'm).
std::string spoken_text(std::string_view text,
                        const SpokenWords& words = spoken_words(Language::japanese));

}  // namespace texts
