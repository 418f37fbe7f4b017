// The buttons of the control side: one table, one row per button, that the hit map, the click
// wait's hover feedback, the main loop's dispatch, the keyboard pointer's Tab, the control side's
// labels and the state dump all read. Adding a button is its row (rectangle, label, help lines,
// action), its name in core::Command and its texts in each language.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/button_label.hpp"
#include "core/command.hpp"
#include "core/slots.hpp"
#include "core/state.hpp"
#include "machine/seam/types.hpp"
#include "panels/coefficient_panel.hpp"
#include "texts/text_id.hpp"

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

// Up to five lines of a plain help text: `.help_lines = {TextId::x_1, TextId::x_2}`.
class HelpLines {
 public:
  constexpr HelpLines() = default;
  constexpr HelpLines(std::initializer_list<texts::TextId> lines) {
    for (const texts::TextId id : lines) {
      if (count_ < ids_.size()) ids_[count_++] = id;
    }
  }
  constexpr std::span<const texts::TextId> lines() const { return {ids_.data(), count_}; }

 private:
  std::array<texts::TextId, 5> ids_{};
  std::size_t count_ = 0;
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
  // A label the button prints in its own right, in `label_colour`, in the text cell of its
  // rectangle's top left corner (the rectangle then lies on whole cells of one row). The buttons
  // of the coefficient panel, the registration column, the recall boxes and the menu have none:
  // their panels print them.
  texts::TextId label = texts::TextId::count;
  int label_colour = 7;
  // A help text of plain lines from row 9 on, in `help_colour`, for a button without `help`.
  HelpLines help_lines{};
  int help_colour = 7;
};

// The table, in Tab order: the rows stand in reading order (top to bottom, then left to right,
// as the keyboard pointer visits the buttons; the build checks it).
std::span<const Button> button_table();
// The labels the buttons print in their own right, for the control side's redraw.
std::span<const core::ButtonLabel> button_labels();
// What the pointer resting on a button shows: its help text (its function or its lines).
void show_button_help(App& app, const Button& button);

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
