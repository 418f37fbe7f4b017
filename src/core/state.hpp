// The shared state: every variable through which the parts of the program cooperate.
//
// One plain struct with the program's own names and start values; it lives for the whole run
// and is reached through the App context. Integers are signed 16-bit (their ranges and wrap-around
// are part of the program's behaviour); flags are 0 for off and non-zero for on.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/coefficients.hpp"
#include "core/command.hpp"
#include "core/slots.hpp"

namespace core {

// The mouse buttons of a click, as the click wait reports them.
enum class ClickKind : std::int16_t { none = 0, right = 1, left = 2, both = 3 };

// The operation chosen in the move dialog (none also after 取り消し).
enum class TransformKind : std::int16_t {
  none = 0,
  translate_x = 1,
  translate_y = 2,
  reflect_x_axis = 3,
  reflect_y_axis = 4,
  reflect_origin = 5,
};

// Counters that only grow (the slots' use counts, the registration counter, the challenge's
// moves) stop at the largest 16-bit value instead of wrapping: a use count that wrapped through
// the negative numbers back to 0 would make a registered slot read as never filled.
inline constexpr std::int16_t counter_limit = 32767;
inline void count_up(std::int16_t& counter) {
  if (counter < counter_limit) ++counter;
}

struct State {
  // The function on screen, drawn and printed in yellow, read in `current_form`.
  Coefficients current_fn{1, 0, 0};
  // Copy taken by the form toggle before it converts, to erase or ghost the old curve.
  Coefficients pre_toggle_fn{0, 0, 0};
  // The three registration slots, indexed by Slot (green, light blue, red).
  std::array<SlotState, 3> slots{};
  // A slot equal to this is empty: neither drawn nor listed. Never changed.
  Coefficients empty_marker = empty_slot_value;
  // The function the current challenge problem asks for.
  Coefficients challenge_target{0, 0, 0};
  // Exact, unrounded coefficients of the current function in the other form (form preview).
  Coefficients preview_fn{1, 0, 0};

  // Amount by which one step button changes a coefficient.
  float step_width = 0.5f;
  // Graph geometry in pixels; never changed after start-up.
  std::int16_t origin_px = 200;
  std::int16_t origin_py = 200;
  std::int16_t unit_px = 20;
  std::int16_t x_axis_end = 400;
  std::int16_t y_axis_end = 399;

  // Form of `current_fn`.
  Form current_form = Form::standard;

  // Registration counter and the copy taken by every edit: while they differ, the full redraw
  // leaves the yellow curve out so that a freshly registered curve shows in its own colour.
  std::int16_t slot_change_count = 0;
  std::int16_t slot_change_mark = 0;
  // Sum of the slot counts at the end of the last coefficient edit.
  std::int16_t slot_total_mark = 0;

  // Menu switches.
  std::int16_t vertex_on = 0;
  std::int16_t afterimage_on = 0;
  std::int16_t grid_on = 0;
  std::int16_t step_entry_active = 0;
  std::int16_t move_dialog_open = 0;
  // Transformation chosen in the move dialog; reset by the next edit, recall or reset.
  TransformKind transform_kind = TransformKind::none;
  float shift_x = 0.0f;
  float shift_y = 0.0f;

  // Challenge: the prize picture (4-9) of the problem on screen, 0 outside a challenge, so it
  // also tells whether a challenge runs (the state dump calls it challenge_prize); the placement
  // try counter (non-zero while a problem is on screen), catches, moves and completed series.
  std::int16_t challenge_prize = 0;
  std::int16_t challenge_tries = 0;
  std::int16_t challenge_solved = 0;
  std::int16_t challenge_moves = 0;
  std::int16_t series_completed = 0;
  // Target points of the problem (indices 2-4: boy, girl, prize) and the collected icons
  // (indices 1-10).
  std::array<float, 5> target_x{};
  std::array<float, 5> target_px{};
  std::array<float, 5> target_py{};
  std::array<std::int16_t, 11> caught_pictures{};
  // The random generator's 24-bit state.
  std::uint32_t random_state = 327680;
  // The class word that seeds the challenge's draws instead of the clock, so that a whole class
  // meets the same problems (empty: the clock seeds them), and the draws taken since start-up.
  std::string class_word;
  std::uint32_t class_draws = 0;

  // Set by the HELP-key handler; the click wait blanks what it left and clears it.
  std::int16_t help_key_pressed = 0;
  // Buttons of the last click, its position and the button there (dumped as command_code).
  ClickKind click_kind = ClickKind::none;
  std::int16_t pointer_x = 0;
  std::int16_t pointer_y = 0;
  Command command = Command::unset;

  // Where the last print of each text field ended, by the field's row (the value fields and
  // the equation rows): the text cell (row - 1) x 80 + column - 1 after its last character, and
  // the screen's clear count it was taken at. A shorter print blanks up to there.
  std::array<std::int16_t, 26> text_field_end{};
  std::uint32_t text_field_clears = 0;

  // The one picture buffer: 801 16-bit words, refilled from its file for every drawing.
  std::array<std::uint16_t, 801> picture_buffer{};

  SlotState& slot(Slot which) { return slots[slot_index(which)]; }
  const SlotState& slot(Slot which) const { return slots[slot_index(which)]; }
  // The sum of the three use counts, held at the counter limit.
  std::int16_t slot_count_total() const {
    const int sum = slot(Slot::red).count + slot(Slot::lightblue).count + slot(Slot::green).count;
    return static_cast<std::int16_t>(std::min(sum, static_cast<int>(counter_limit)));
  }
};

// Copies the empty marker into the three slots and their shown copies.
inline void empty_slots(State& s) {
  for (SlotState& slot : s.slots) {
    slot.record = s.empty_marker;
    slot.shown = s.empty_marker;
  }
}

// The reset of もどる (and of the end of a challenge): functions, slots and modes back to their
// start values. A challenge that ends keeps the pupil's step width. The form stays.
inline void reset_to_start_values(State& s) {
  s.afterimage_on = 0;
  s.vertex_on = 0;
  s.current_fn = {1, 0, 0};
  empty_slots(s);
  s.grid_on = 0;
  for (SlotState& slot : s.slots) slot.count = 0;
  s.slot_change_count = 0;
  s.slot_change_mark = 0;
  if (s.challenge_prize == 0) s.step_width = 0.5f;
  s.challenge_prize = 0;
  s.challenge_tries = 0;
  s.transform_kind = TransformKind::none;
}

}  // namespace core
