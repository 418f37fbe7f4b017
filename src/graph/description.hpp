// The yellow graph in words: which way it opens (or that it is a straight line, or the x axis
// itself), its vertex and axis of symmetry, where it meets the x axis and where it meets the y
// axis, for a pupil who cannot see the screen.
//
// The function is read as the panel shows it: each coefficient at its one decimal, and every
// value of the description rounded to one decimal as well (half away from zero; "2.0" is said
// as "2", a negative zero as "0"). How many points the curve shares with the x axis is decided
// from those shown coefficients exactly, so y = x² − 2x + 1 touches the axis once although its
// coefficients are not exact in single precision. A value too wide for the panel's picture
// (shown there after "%") is said in full.
#pragma once

#include <string>
#include <string_view>

#include "core/coefficients.hpp"
#include "texts/catalogue.hpp"

namespace graph {

// The words of one language. A sentence with a value holds "{1}" (and "{2}") where the value
// goes; the sentences are joined with `separator`.
struct DescriptionWords {
  std::string_view opens_up;         // a > 0
  std::string_view opens_down;       // a < 0
  std::string_view line;             // a = 0, b != 0; {1} the slope
  std::string_view horizontal_line;  // a = 0, b = 0, c != 0; {1} the value c
  std::string_view the_x_axis;       // y = 0
  std::string_view vertex;           // {1}, {2} the vertex; the axis of symmetry is x = {1}
  std::string_view two_crossings;    // {1} < {2}
  std::string_view near_crossings;   // two crossings that round to the same {1}
  std::string_view one_touch;        // a parabola touching the x axis at {1}
  std::string_view one_crossing;     // a straight line crossing the x axis at {1}
  std::string_view no_crossing;      // never meets the x axis
  std::string_view y_crossing;       // {1} the value at x = 0
  std::string_view separator;
  std::string_view minus;  // the sign of a negative value
};

// The words of a language, from the text catalogue.
const DescriptionWords& description_words(texts::Language language);

// The description of `fn` read in `form`, e.g. for y = x² − 2x − 1:
// 「上に開く放物線。頂点 (1, −2)、軸は x = 1。x 軸と x = −0.4 と x = 2.4 で交わる。y 軸と y = −1
// で交わる。」
std::string describe_graph(
    const core::Coefficients& fn, core::Form form,
    const DescriptionWords& words = description_words(texts::Language::japanese));

// A value as the description says it: rounded to one decimal, without a trailing ".0", with
// `minus` before a negative value.
std::string description_number(double value, std::string_view minus);

}  // namespace graph
