// Pointer positions ("x y", pixel column and row) of the buttons, for the scripted sessions of
// the tests: each button once, somewhere inside it.
#pragma once

namespace buttons {

// The coefficient panel.
inline constexpr const char* a_letter = "490 56";
inline constexpr const char* a_down = "520 56";
inline constexpr const char* a_up = "550 56";
inline constexpr const char* b_down = "520 71";
inline constexpr const char* b_up = "550 71";
inline constexpr const char* c_down = "520 86";
inline constexpr const char* c_up = "550 86";
// The registration buttons and the recall boxes 水 赤.
inline constexpr const char* register_green = "440 232";
inline constexpr const char* register_lightblue = "440 248";
inline constexpr const char* register_red = "440 263";
inline constexpr const char* recall_lightblue = "519 104";
inline constexpr const char* recall_red = "543 104";
// The menu panel.
inline constexpr const char* vertex_button = "460 312";
inline constexpr const char* step_width_button = "520 312";
inline constexpr const char* grid_button = "580 312";
inline constexpr const char* move_button = "460 342";
inline constexpr const char* afterimage_button = "520 342";
inline constexpr const char* challenge_button = "580 342";
inline constexpr const char* form_button = "460 372";
inline constexpr const char* reset_button = "520 372";
// The value dial on row 18.
inline constexpr const char* dial_down = "520 280";
inline constexpr const char* dial_up = "540 280";
inline constexpr const char* dial_accept = "570 280";
inline constexpr const char* dial_cancel = "610 280";
// The move dialog.
inline constexpr const char* x_translation = "450 168";
inline constexpr const char* y_translation = "450 184";
inline constexpr const char* x_axis = "520 168";
inline constexpr const char* y_axis = "520 184";
inline constexpr const char* origin = "600 168";
inline constexpr const char* cancel = "600 184";

}  // namespace buttons
