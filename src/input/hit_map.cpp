// The hit map as a table of row bands, each split into column ranges.
//
// Rows are tested first and the first band holding the row decides; within it the column
// ranges are tested in order. All ranges include both ends. The order matters in the rows of b
// and c, where column 505 lies in both the letter range and the ▽ range and belongs to the
// letter, so that every ▽ button starts at column 506.
#include "input/hit_map.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace input {
namespace {

struct ColumnRange {
  int first = 0;
  int last = -1;  // the default range is empty
  std::string_view code;
};

struct Band {
  int first_row;
  int last_row;
  std::array<ColumnRange, 3> ranges;
};

constexpr std::array<Band, 10> bands = {{
    // The coefficient panel: letter, ▽ and △ of rows a, b (p) and c (q).
    {48, 63, {{{475, 505, "an"}, {506, 535, "ad"}, {536, 565, "au"}}}},
    {64, 78, {{{475, 505, "bn"}, {505, 535, "bd"}, {536, 565, "bu"}}}},
    {79, 92, {{{475, 505, "cn"}, {505, 535, "cd"}, {536, 565, "cu"}}}},
    // The boxes 緑 水 赤 of the registered-functions line (recall).
    {96, 112, {{{486, 504, "chmido"}, {510, 528, "chmizu"}, {534, 552, "chaka"}}}},
    // The registration buttons in front of the list rows 15, 16 and 17.
    {225, 240, {{{430, 450, "c1"}}}},
    {241, 255, {{{430, 450, "c2"}}}},
    {256, 270, {{{430, 450, "c3"}}}},
    // The menu panel; the 終了 cell reaches one column further than the others.
    {297, 327, {{{430, 490, "ch"}, {491, 550, "de"}, {551, 610, "gl"}}}},
    {328, 357, {{{430, 490, "id"}, {491, 550, "ai"}, {551, 610, "tr"}}}},
    {358, 387, {{{430, 490, "ka"}, {491, 550, "re"}, {551, 611, "quit"}}}},
}};

}  // namespace

std::string hit_map(int row, int column) {
  for (const Band& band : bands) {
    if (row < band.first_row || row > band.last_row) continue;
    for (const ColumnRange& range : band.ranges) {
      if (column >= range.first && column <= range.last) return std::string(range.code);
    }
    return "xx";
  }
  return "xx";
}

std::vector<platform::Rect> button_rectangles() {
  std::vector<platform::Rect> out;
  for (const Band& band : bands) {
    int taken = -1;  // the last column of the previous range in this band
    for (const ColumnRange& range : band.ranges) {
      if (range.last < range.first) continue;
      const int first = std::max(range.first, taken + 1);
      out.push_back({first, band.first_row, range.last, band.last_row});
      taken = range.last;
    }
  }
  return out;
}

}  // namespace input
