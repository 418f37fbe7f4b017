// The slot handles over the shared state's slot fields.
#include "core/slots.hpp"

#include "core/state.hpp"

namespace core {

// Gathers one slot's fields of the state with its colour and list row; these two literals must
// agree with slot_table.
SlotRefs slot_refs(State& s, Slot slot) {
  switch (slot) {
    case Slot::green:
      return {s.green_slot, s.green_shown, s.green_form, s.green_prev_form, s.green_count, 2, 15};
    case Slot::lightblue:
      return {s.lightblue_slot,
              s.lightblue_shown,
              s.lightblue_form,
              s.lightblue_prev_form,
              s.lightblue_count,
              3,
              16};
    // Red leaves the switch for the final return, so every path returns a value.
    case Slot::red:
      break;
  }
  return {s.red_slot, s.red_shown, s.red_form, s.red_prev_form, s.red_count, 4, 17};
}

}  // namespace core
