// The buttons of the control side: one table, one row per button, that the hit map, the click
// wait's hover feedback, the main loop's dispatch and the state dump all read. Adding or changing
// a button is one row.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/command.hpp"
#include "core/slots.hpp"
#include "core/state.hpp"
#include "panels/coefficient_panel.hpp"
#include "platform/types.hpp"

struct App;

namespace app {

using core::Command;

// A rectangle of pixels, both ends included.
using platform::Rect;

// When the click wait shows a button's help text.
enum class HelpShown {
  always,
  // A menu switch: its own text while the switch is off, the release hint while it is on.
  while_off,
  // A recall box: only while its slot is in use; otherwise the help area stays as it is.
  while_slot_used,
};

struct Button {
  Command command = Command::none;
  // The short code the state dump shows (command_code=).
  std::string_view code;
  Rect area{};
  // Whether the button is lit in the coefficient panel while the pointer is on it (the panel's
  // letters and arrows); other buttons leave the highlight as it is.
  bool highlight = false;
  void (*help)(App&) = nullptr;
  HelpShown shown = HelpShown::always;
  // For while_off: the switch's flag in the shared state.
  std::int16_t core::State::*switch_on = nullptr;
  // For while_slot_used: the slot the box recalls.
  core::Slot slot = core::Slot::green;
  // What the left button does.
  void (*left)(App&) = nullptr;
  // What the right button does (only 型変更 has an action for it).
  void (*right)(App&) = nullptr;
};

// The button under pixel column x, row y, or nullptr where there is none.
const Button* button_at(int x, int y);
// The button of a command, or nullptr for unset and none.
const Button* find_button(Command command);
// The command at pixel (row, column): Command::none where no button is.
Command hit_map(int row, int column);
// The rectangle of every button, for the keyboard pointer's Tab. Where two rectangles share a
// column (505 in the rows of b and c) the column goes to the earlier button, as in the hit map.
std::vector<platform::Rect> button_rectangles();
// The code of a command for the state dump: "" before the first click, "xx" for none.
std::string_view command_code(Command command);
// The help text of a command's button (nothing for unset and none).
void show_help_text(App& app, Command command);

}  // namespace app
