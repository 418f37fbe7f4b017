// Pointer positions ("x y", pixel column and row) of the buttons, for the scripted sessions of
// the tests: the middle of each button's rectangle, read from the tables the program itself
// uses (the button table, the move dialog's and the value dial's).
#pragma once

#include <string>

#include "app/buttons.hpp"
#include "panels/coefficient_editing.hpp"
#include "transform/transform.hpp"

namespace buttons {

inline std::string middle_of(const platform::Rect& r) {
  return std::to_string((r.x0 + r.x1) / 2) + " " + std::to_string((r.y0 + r.y1) / 2);
}
inline std::string of(core::Command command) {
  return middle_of(app::find_button(command)->area);
}
inline std::string move_dialog(std::size_t index) {
  return middle_of(transform::button_rectangles().at(index));
}
inline std::string dial(std::size_t index) {
  return middle_of(panels::dial_button_rectangles().at(index));
}

using core::Command;

// The coefficient panel.
inline const std::string a_letter = of(Command::a_letter);
inline const std::string a_down = of(Command::a_down);
inline const std::string a_up = of(Command::a_up);
inline const std::string b_down = of(Command::b_down);
inline const std::string b_up = of(Command::b_up);
inline const std::string c_down = of(Command::c_down);
inline const std::string c_up = of(Command::c_up);
// The registration buttons and the recall boxes.
inline const std::string register_green = of(Command::register_green);
inline const std::string register_lightblue = of(Command::register_lightblue);
inline const std::string register_red = of(Command::register_red);
inline const std::string recall_lightblue = of(Command::recall_lightblue);
inline const std::string recall_red = of(Command::recall_red);
// The menu panel.
inline const std::string vertex_button = of(Command::vertex);
inline const std::string step_width_button = of(Command::step_width);
inline const std::string grid_button = of(Command::grid);
inline const std::string move_button = of(Command::move);
inline const std::string afterimage_button = of(Command::afterimage);
inline const std::string challenge_button = of(Command::challenge);
inline const std::string form_button = of(Command::change_form);
inline const std::string reset_button = of(Command::reset);
// The value dial on row 18.
inline const std::string dial_down = dial(0);
inline const std::string dial_up = dial(1);
inline const std::string dial_accept = dial(2);
inline const std::string dial_cancel = dial(3);
// The move dialog.
inline const std::string x_translation = move_dialog(0);
inline const std::string y_translation = move_dialog(1);
inline const std::string x_axis = move_dialog(2);
inline const std::string y_axis = move_dialog(3);
inline const std::string origin = move_dialog(4);
inline const std::string cancel = move_dialog(5);

}  // namespace buttons
