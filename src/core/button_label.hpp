// A label that a button of the control side prints in its own right (the coefficient panel, the
// registration buttons and the menu print theirs from their own tables): its text, in its colour,
// in the text cell of its rectangle's top left corner. The control side's redraw prints every
// such label; the button table (app/buttons.cpp) gives them.
#pragma once

#include "machine/seam/types.hpp"
#include "texts/text_id.hpp"

namespace core {

inline constexpr int cell_width = 8;
inline constexpr int cell_height = 16;

struct ButtonLabel {
  texts::TextId text = texts::TextId::count;
  platform::Rect area{};
  int colour = 7;
};

// The text row and column (from 1) where a rectangle's label starts.
constexpr int label_row(const platform::Rect& area) {
  return area.y0 / cell_height + 1;
}
constexpr int label_column(const platform::Rect& area) {
  return area.x0 / cell_width + 1;
}
// The cells a rectangle holds in a row, for its label.
constexpr int label_cells(const platform::Rect& area) {
  return (area.x1 + 1 - area.x0) / cell_width;
}
// Whether a rectangle lies on whole text cells of one row, as a labelled button's must.
constexpr bool on_whole_cells(const platform::Rect& area) {
  return area.x0 % cell_width == 0 && (area.x1 + 1) % cell_width == 0 &&
         area.y0 % cell_height == 0 && area.y1 + 1 == area.y0 + cell_height;
}

}  // namespace core
