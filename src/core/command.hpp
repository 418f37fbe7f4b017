// The command vocabulary: one name for every button of the control side. The buttons' codes,
// rectangles, help texts, highlights and actions are one table in app/buttons.cpp.
#pragma once

#include <cstdint>

namespace core {

enum class Command : std::uint8_t {
  // Before the first click.
  unset,
  // A position where no button is.
  none,
  // The coefficient panel: the letter dials the value, ▽ and △ step it.
  a_letter,
  a_down,
  a_up,
  b_letter,
  b_down,
  b_up,
  c_letter,
  c_down,
  c_up,
  // The boxes 緑 水 赤 of the 登録関数 line.
  recall_green,
  recall_lightblue,
  recall_red,
  // The registration buttons in front of list rows 15-17.
  register_green,
  register_lightblue,
  register_red,
  // The menu panel.
  vertex,
  step_width,
  grid,
  move,
  afterimage,
  challenge,
  change_form,
  reset,
  quit,
};

}  // namespace core
