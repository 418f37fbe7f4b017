// The menu panel: a 3 x 3 block of 60 x 30 pixel cells at (430,297)-(610,387); the quit cell is
// a filled button. Switch labels show red (4) when their state is on, green (2) when off.
#include "panels/menu_panel.hpp"

#include "core/app.hpp"
#include "core/colours.hpp"
#include "texts/text_id.hpp"

namespace panels {

using platform::LineEnd;
using texts::TextId;

void draw_menu_panel(App& app) {
  auto& screen = app.m.screen;
  const auto& s = app.s;
  using namespace core::colour;
  screen.set_palette(quit_rim, 0xFF0);
  screen.set_palette(quit_face, 0xF96);
  screen.set_palette(menu_lines, 0x064);
  screen.set_palette(8, 0xFF0);
  screen.box(430, 297, 610, 387, menu_lines);
  // One fill paints the whole inside before the cell lines are drawn on top.
  screen.flood_fill(435, 300, white, menu_lines);
  screen.fill_box(551, 358, 609, 386, quit_rim);
  screen.fill_box(553, 360, 607, 384, quit_face);
  screen.box(550, 327, 610, 357, menu_lines);
  screen.box(550, 297, 610, 327, menu_lines);
  screen.box(490, 327, 550, 357, menu_lines);
  screen.box(490, 297, 550, 327, menu_lines);
  screen.box(430, 327, 490, 357, menu_lines);
  screen.box(430, 297, 490, 327, menu_lines);
  screen.box(430, 357, 490, 387, menu_lines);
  screen.box(490, 357, 550, 387, menu_lines);

  auto label = [&](int row, int column, TextId text, bool on) {
    screen.set_text_colour(on ? 4 : 2);
    screen.locate(row, column);
    screen.print(app.m.text(text), LineEnd::yes);
  };
  label(20, 56, TextId::menu_vertex, s.vertex_on == 1);
  label(22, 56, TextId::menu_move, s.move_dialog_open != 0);
  label(20, 63, TextId::menu_step_width, s.step_entry_active != 0);
  label(22, 63, TextId::menu_afterimage, s.afterimage_on != 0);
  label(20, 71, TextId::menu_grid, s.grid_on != 0);
  label(22, 71, TextId::menu_challenge, s.challenge_prize != 0);

  screen.set_text_colour(2);
  screen.locate(24, 56);
  screen.print(app.m.text(TextId::menu_form_change), LineEnd::no);
  screen.locate(24, 63);
  screen.print(app.m.text(TextId::menu_reset), LineEnd::no);
  screen.set_text_colour(0);  // black on the face of the quit button
  screen.locate(24, 71);
  screen.print(app.m.text(TextId::menu_quit), LineEnd::no);
  screen.set_text_colour(7);
}

}  // namespace panels
