// The text layer as words for a pupil who does not see the screen: the text a screen reader's
// braille display gets (the screen's own characters), and the same text written for the ear.
#pragma once

#include <string>
#include <string_view>

namespace platform {
class Screen;
}

namespace app {

// One row of the text layer between two columns (1-80, both included) as characters, a
// double-width character once, trailing spaces removed. The graph's scale labels and axis names
// (while they stand on the screen) and the registration buttons are left out: read as text they
// are noise before anything useful.
std::string mirror_row(const platform::Screen& screen, int row, int first_column, int last_column);

// The words that stand for the signs of an equation and the step buttons.
struct SpokenWords {
  std::u32string_view equals;
  std::u32string_view plus;
  std::u32string_view minus;     // subtracting: after a number, a letter, a bracket, a square
  std::u32string_view negative;  // the sign of a number
  std::u32string_view squared;
  std::u32string_view open_bracket;   // before x
  std::u32string_view close_bracket;  // before the square
  std::u32string_view step_down;      // ▽ ▼
  std::u32string_view step_up;        // △ ▲
};
extern const SpokenWords japanese_spoken;
extern const SpokenWords english_spoken;

// A screen text as it is to be spoken: equations as words (「y イコール 1.5 x 二乗 たす 0 x たす
// 0」), the step buttons ▽ △ as 減らす and 増やす, spaced-out labels joined (頂　点 → 頂点),
// numbers without trailing zeros after the point and without the "%" of a value too wide for its
// field, runs of spaces as one.
std::string spoken_text(std::string_view text, const SpokenWords& words = japanese_spoken);

}  // namespace app
