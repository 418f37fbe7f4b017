// The menu panel: a 3 x 3 block of 60 x 30 pixel cells at (430,297)-(610,387); the quit cell is
// a filled button. Switch labels show red (4) when their state is on, green (2) when off.
#include "panels/menu_panel.hpp"

#include "core/app.hpp"
#include "core/colours.hpp"
#include "core/menu_cells.hpp"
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
  const platform::Rect& block = core::menu_block;
  screen.box(block.x0, block.y0, block.x1, block.y1, menu_lines);
  // One fill paints the whole inside before the cell lines are drawn on top.
  screen.flood_fill(block.x0 + 5, block.y0 + 3, white, menu_lines);
  for (const core::MenuCell& cell : core::menu_cells) {
    const platform::Rect& f = cell.frame;
    if (cell.filled) {
      screen.fill_box(f.x0 + 1, f.y0 + 1, f.x1 - 1, f.y1 - 1, quit_rim);
      screen.fill_box(f.x0 + 3, f.y0 + 3, f.x1 - 3, f.y1 - 3, quit_face);
    }
  }
  // The cell lines, all in one colour (the order does not show).
  for (const core::MenuCell& cell : core::menu_cells) {
    const platform::Rect& f = cell.frame;
    if (!cell.filled) screen.box(f.x0, f.y0, f.x1, f.y1, menu_lines);
  }
  for (const core::MenuCell& cell : core::menu_cells) {
    if (cell.switch_on != nullptr) {
      screen.set_text_colour(s.*cell.switch_on != 0 ? 4 : 2);
    } else {
      screen.set_text_colour(cell.label_colour);
    }
    screen.locate(cell.label_row, cell.label_column);
    screen.print(app.m.text(cell.label), cell.switch_on != nullptr ? LineEnd::yes : LineEnd::no);
  }
  screen.set_text_colour(7);
}

}  // namespace panels
