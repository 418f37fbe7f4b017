// The form explanation dialog: frame, coloured page, the girl's picture, her nine lines and the
// 了　解 button, which only the left button presses.
#include "help/form_explanation.hpp"

#include <string>
#include <string_view>

#include "core/app.hpp"
#include "core/colours.hpp"
#include "core/result.hpp"
#include "core/screen_frame.hpp"
#include "pictures/pictures.hpp"
#include "pointing/left_button.hpp"
#include "texts/text_id.hpp"

namespace help {
namespace {

using platform::LineEnd;

struct DialogLine {
  int row;
  int colour;
  texts::TextId text;
};

constexpr DialogLine dialog_lines[] = {
    {10, 6, texts::TextId::explanation_1}, {11, 0, texts::TextId::explanation_2},
    {12, 0, texts::TextId::explanation_3}, {13, 7, texts::TextId::explanation_4},
    {14, 0, texts::TextId::explanation_5}, {15, 0, texts::TextId::explanation_6},
    {16, 0, texts::TextId::explanation_7}, {17, 0, texts::TextId::explanation_8},
    {18, 0, texts::TextId::explanation_9},
};

constexpr int text_column = 16;
// The 了　解 button, the one place the pointer can go.
constexpr platform::Rect understood_button = {272, 304, 320, 324};
// The girl's picture (number 3), drawn with exclusive-or and so taken away by a second drawing.
constexpr int girl_picture = 3;
constexpr float girl_x = 100.0f;
constexpr float girl_y = 150.0f;

}  // namespace

void show_form_explanation(App& app) {
  auto& screen = app.m.screen;
  auto& mouse = app.m.mouse;
  screen.set_clip(core::whole_screen);
  screen.clear();
  // The same two-pixel frame as the working screen.
  core::draw_screen_frame(app);
  screen.set_clip(core::inside_frame);
  // The page inside the frame in the frame's colour.
  screen.fill_box(core::whole_screen, core::colour::frame);
  screen.set_palette(0, 0x2A3);
  // The dialog box with a bright two-pixel ring (paint value 4095 paints colour 15).
  screen.box(77, 127, 553, 323, 0);
  screen.fill_box(80, 130, 550, 320, 0);
  screen.flood_fill(79, 129, 4095, 0);
  pictures::draw_picture(app, girl_picture, girl_x, girl_y, 0);
  std::string said;
  for (const DialogLine& line : dialog_lines) {
    screen.set_text_colour(line.colour);
    screen.locate(line.row, text_column);
    screen.print(app.m.text(line.text), LineEnd::yes);
    said += app.m.text(line.text);
    said += ' ';
  }
  screen.set_text_colour(17);
  screen.locate(20, 35);
  screen.print(app.m.text(texts::TextId::understood), LineEnd::yes);
  // The explanation and its button, as the result of the press that opened it.
  said += app.m.text(texts::TextId::understood);
  core::say_result(app, said);
  // Only the button can be reached, and only the left button presses it.
  mouse.show_pointer();
  mouse.limit_pointer(understood_button);
  {
    const platform::DialogButtons tab_buttons(app.m.pointer_keys, {understood_button});
    pointing::wait_for_left_button(app);
  }
  mouse.hide_pointer();
  screen.set_text_colour(7);
  for (int row = 10; row <= 20; ++row) {
    screen.locate(row, text_column);
    screen.print(std::string(52, ' '), LineEnd::yes);
  }
  pictures::draw_picture(app, girl_picture, girl_x, girl_y, 0);
  screen.fill_box(core::whole_screen, 0);
  mouse.limit_pointer(core::whole_screen);
  screen.set_palette(0, 0x005);
}

}  // namespace help
