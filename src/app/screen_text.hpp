// The text layer as words for a pupil who does not see the screen: the text a screen reader's
// braille display gets (the screen's own characters), and the same text written for the ear.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "texts/catalogue.hpp"

namespace platform {
class Screen;
}

namespace app {

// One row of the text layer between two columns (1-80, both included) as characters, a
// double-width character once, trailing spaces removed. The graph's scale labels and axis names
// (while they stand on the screen) and the registration buttons are left out: read as text they
// are noise before anything useful.
std::string mirror_row(
    const platform::Screen& screen, int row, int first_column, int last_column,
    const platform::TextCatalogue& texts = platform::catalogue_of(texts::Language::japanese));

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
const SpokenWords& spoken_words(texts::Language language);

// A screen text as it is to be spoken: equations as words (「y イコール 1.5 x 二乗 たす 0 x たす
// 0」), the step buttons ▽ △ as 減らす and 増やす, spaced-out labels joined (頂　点 → 頂点),
// numbers without trailing zeros after the point and without the "%" of a value too wide for its
// field, runs of spaces as one. Only an equation's minus is said: a hyphen in words (MS-DOS) or
// a line of dashes is a pause. Marks that are pictures, not words (■ ★ @), are left out; the
// panel's heading is said as words; a coefficient's row gives its name and value, the step
// buttons being named in their help texts; no space before a full stop or a comma.
std::string spoken_text(std::string_view text,
                        const SpokenWords& words = spoken_words(texts::Language::japanese));

}  // namespace app
