// Names for the colours the program uses. Graphics colours are palette entries 0-15; text
// colours are 0-31 (hue n mod 8, reverse video from 8, blinking from 16), so the same number can
// mean different things on the two layers.
#pragma once

namespace core::colour {

// Graphics colours with fixed roles.
inline constexpr int background = 0;  // also the colour that erases
inline constexpr int afterimage = 1;  // blue
inline constexpr int green = 2;
inline constexpr int light_blue = 3;
inline constexpr int red = 4;
inline constexpr int magenta = 5;
inline constexpr int yellow = 6;  // the current function
inline constexpr int white = 7;   // axes and ordinary text

// Palette entries the program sets itself.
inline constexpr int frame = 10;         // the screen frame (0x30C)
inline constexpr int menu_lines = 11;    // menu cell lines (0x064)
inline constexpr int grid = 11;          // grid lines, in the menu lines' entry
inline constexpr int control_side = 12;  // the control side's background (0x15B)
inline constexpr int quit_face = 14;     // face of the quit button (0xF96)
inline constexpr int quit_rim = 15;      // rim of the quit button (0xFF0)

// Passed to draw_curve, colour 12 stands for the yellow current curve and draws as yellow; the
// full redraw names the current curve so.
inline constexpr int current_curve = 12;

// Palette entry 0 shows the form: dark blue in the standard form, dark red in the vertex form.
inline constexpr int standard_form_background = 0x005;
inline constexpr int vertex_form_background = 0x070;

}  // namespace core::colour
