// The three registration slots (green, light blue, red) as the shared state holds them, and the
// handle through which the registration, the move dialog and the redraws reach one slot.
#pragma once

#include <cstdint>

#include "core/coefficients.hpp"

namespace core {

struct State;

enum class Slot { green, lightblue, red };

// One slot's part of the shared state: its record, the copy last drawn, the form its numbers
// are read in and the form they were last drawn in, its use count, colour and list row.
struct SlotRefs {
  Coefficients& record;
  Coefficients& shown;
  Form& form;
  Form& prev_form;
  std::int16_t& count;
  int colour;
  int row;
};

SlotRefs slot_refs(State& s, Slot slot);

}  // namespace core
