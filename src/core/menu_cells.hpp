// The menu panel as data: the nine cells of its 3 x 3 block at (430,297)-(610,387), each with its
// frame, its label and, for a switch, the flag of the shared state that lights the label. The
// panel's drawing walks this table; the button table takes each cell's button from it, and the
// dialogs that confine the pointer to a label (the form change's panels) take its rectangle.
#pragma once

#include <array>
#include <cstdint>

#include "core/command.hpp"
#include "core/state.hpp"
#include "machine/seam/types.hpp"
#include "texts/text_id.hpp"

namespace core {

// The block's outline.
inline constexpr platform::Rect menu_block{430, 297, 610, 387};

struct MenuCell {
  Command command;
  // The cell's lines (shared with its neighbours).
  platform::Rect frame;
  int label_row;
  int label_column;
  texts::TextId label;
  // A switch's flag: the label is red (4) while it is on, green (2) while it is off. The other
  // cells print their label in `label_colour` without line end.
  std::int16_t State::*switch_on = nullptr;
  int label_colour = 2;
  // The 終了 cell is a filled button whose button reaches one column past its frame.
  bool filled = false;
};

// In the order the labels are printed.
inline constexpr std::array<MenuCell, 9> menu_cells = {{
    {Command::vertex, {430, 297, 490, 327}, 20, 56, texts::TextId::menu_vertex, &State::vertex_on},
    {Command::move,
     {430, 327, 490, 357},
     22,
     56,
     texts::TextId::menu_move,
     &State::move_dialog_open},
    {Command::step_width,
     {490, 297, 550, 327},
     20,
     63,
     texts::TextId::menu_step_width,
     &State::step_entry_active},
    {Command::afterimage,
     {490, 327, 550, 357},
     22,
     63,
     texts::TextId::menu_afterimage,
     &State::afterimage_on},
    {Command::grid, {550, 297, 610, 327}, 20, 71, texts::TextId::menu_grid, &State::grid_on},
    {Command::challenge,
     {550, 327, 610, 357},
     22,
     71,
     texts::TextId::menu_challenge,
     &State::challenge_prize},
    {Command::change_form, {430, 357, 490, 387}, 24, 56, texts::TextId::menu_form_change},
    {Command::reset, {490, 357, 550, 387}, 24, 63, texts::TextId::menu_reset},
    // Black on the face of the quit button.
    {Command::quit, {550, 357, 610, 387}, 24, 71, texts::TextId::menu_quit, nullptr, 0, true},
}};

constexpr const MenuCell& menu_cell(Command command) {
  for (const MenuCell& cell : menu_cells) {
    if (cell.command == command) return cell;
  }
  return menu_cells[0];
}

// The button of a cell: its frame without the lines it shares with the cell on its left and the
// cell above (those belong to them); the 終了 button reaches one column further.
constexpr platform::Rect menu_button_area(const MenuCell& cell) {
  platform::Rect area = cell.frame;
  if (area.x0 != menu_block.x0) area.x0 += 1;
  if (area.y0 != menu_block.y0) area.y0 += 1;
  if (cell.filled) area.x1 += 1;
  return area;
}

}  // namespace core
