// The shared state: every variable through which the parts of the program cooperate.
//
// One plain struct with the program's own names and start values; it lives for the whole run
// and is reached through the App context. Integers are signed 16-bit as on the old machine;
// flags are 0 for off and non-zero for on.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/coefficients.hpp"

namespace core {

using core::Coefficients;
using core::Form;

// The value that marks an empty registration slot.
inline constexpr Coefficients empty_slot_value{10, 10, 10};

struct State {
  // The function on screen, drawn and printed in yellow, read in `current_form`.
  Coefficients current_fn{1, 0, 0};
  // Copy taken by the form toggle before it converts, to erase or ghost the old curve.
  Coefficients pre_toggle_fn{0, 0, 0};
  // The three registered functions and, for each, the copy as it was last drawn.
  Coefficients green_slot = empty_slot_value;
  Coefficients lightblue_slot = empty_slot_value;
  Coefficients red_slot = empty_slot_value;
  Coefficients green_shown = empty_slot_value;
  Coefficients lightblue_shown = empty_slot_value;
  Coefficients red_shown = empty_slot_value;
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

  // Form of `current_fn`, and the form each slot is held in (and was last drawn in).
  Form current_form = Form::standard;
  Form green_form = Form::standard;
  Form lightblue_form = Form::standard;
  Form red_form = Form::standard;
  Form green_prev_form = Form::standard;
  Form lightblue_prev_form = Form::standard;
  Form red_prev_form = Form::standard;

  // Fillings and recalls of each slot since start or the last reset; non-zero means in use.
  std::int16_t green_count = 0;
  std::int16_t lightblue_count = 0;
  std::int16_t red_count = 0;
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
  // Transformation chosen in the move dialog: 0 none, 1 X, 2 Y translation, 3 x-axis,
  // 4 y-axis, 5 origin reflection.
  std::int16_t transform_kind = 0;
  float shift_x = 0.0f;
  float shift_y = 0.0f;

  // Challenge: prize picture of the problem on screen (0 = no challenge), the placement try
  // counter (non-zero while a problem is on screen), catches, moves and completed series.
  std::int16_t challenge_on = 0;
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

  // Set by the HELP-key handler; the click wait blanks what it left and clears it.
  std::int16_t help_key_pressed = 0;
  // Buttons of the last click (1 right, 2 left, 3 both), its position and command code.
  std::int16_t click_kind = 0;
  std::int16_t pointer_x = 0;
  std::int16_t pointer_y = 0;
  std::string command_code;

  // The one picture buffer: 801 16-bit words, refilled from its file for every drawing.
  std::array<std::uint16_t, 801> picture_buffer{};
};

// Copies the empty marker into the three slots and their shown copies (red, light blue, green).
inline void empty_slots(State& s) {
  s.red_slot = s.empty_marker;
  s.lightblue_slot = s.empty_marker;
  s.green_slot = s.empty_marker;
  s.red_shown = s.empty_marker;
  s.lightblue_shown = s.empty_marker;
  s.green_shown = s.empty_marker;
}

// The shared state as name=value lines (records as a,b,c with 9 significant digits).
std::string dump_state(const State& s);

}  // namespace core
