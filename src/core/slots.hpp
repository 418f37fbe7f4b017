// The three registration slots (green, light blue, red): what the shared state keeps for each,
// and the one table of what tells them apart (name, colour, list row, header box).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/coefficients.hpp"
#include "machine/seam/types.hpp"
#include "texts/text_id.hpp"

namespace core {

enum class Slot { green, lightblue, red };

// The value that marks an empty registration slot.
inline constexpr Coefficients empty_slot_value{10, 10, 10};

// One slot's part of the shared state.
struct SlotState {
  // The registered function, or the empty marker.
  Coefficients record = empty_slot_value;
  // The copy as it was last drawn, so that a changed slot can erase its old curve.
  Coefficients shown = empty_slot_value;
  // The form the record is read in, and the form the shown copy was drawn in.
  Form form = Form::standard;
  Form prev_form = Form::standard;
  // Fillings and recalls since start or the last reset; non-zero means in use.
  std::int16_t count = 0;
};

// What tells the slots apart. The state dump names a slot's fields after `name`
// (green_slot, green_shown, green_form, green_prev_form, green_count).
struct SlotInfo {
  Slot slot;
  std::string_view name;
  // Graphics and text colour of the curve, the list line and the header box.
  int colour;
  // Text row of the list line (the registration button sits in front of it).
  int list_row;
  // The box on the registered-functions line that recalls the slot: its word and column, and its
  // frame, which is also the recall button's rectangle.
  texts::TextId header_word;
  int header_column;
  platform::Rect box;
  // The curve's dot pattern in the clear colour scheme, where colour is not the only cue: '#'
  // plots a point of the curve, '-' leaves it out (green dashed, light blue dotted, red
  // dash-dot; the current function stays solid).
  std::string_view clear_pattern;
};

inline constexpr std::array<SlotInfo, 3> slot_table = {{
    {Slot::green,
     "green",
     2,
     15,
     texts::TextId::header_green,
     62,
     {486, 96, 504, 112},
     "########----"},
    {Slot::lightblue,
     "lightblue",
     3,
     16,
     texts::TextId::header_lightblue,
     65,
     {510, 96, 528, 112},
     "##---"},
    {Slot::red,
     "red",
     4,
     17,
     texts::TextId::header_red,
     68,
     {534, 96, 552, 112},
     "########---##---"},
}};

// The order in which the redraws paint the three slots, so that green ends on top.
inline constexpr std::array<Slot, 3> redraw_order = {Slot::red, Slot::lightblue, Slot::green};

constexpr std::size_t slot_index(Slot slot) {
  return static_cast<std::size_t>(slot);
}

constexpr const SlotInfo& slot_info(Slot slot) {
  return slot_table[slot_index(slot)];
}

}  // namespace core
