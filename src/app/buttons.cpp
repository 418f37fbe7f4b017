// The button table. Rows are tested in order and the first whose rectangle holds the pointer is
// the button there. In the rows of b and c, column 505 lies in both the letter's and the ▽'s
// rectangle and belongs to the letter, which comes first, so that every ▽ starts at column 506.
// The 終了 cell reaches one column further than the other menu cells.
#include "app/buttons.hpp"

#include <algorithm>
#include <array>

#include "app/commands.hpp"
#include "app/registration.hpp"
#include "app/startup.hpp"
#include "core/app.hpp"
#include "core/menu_cells.hpp"
#include "graph/form_change.hpp"
#include "help/help_texts.hpp"

namespace app {
namespace {

using core::Coefficient;
using core::Slot;
using core::State;
using help::Step;
using panels::StepDirection;

// A menu button's rectangle, from the menu panel's table.
constexpr Rect menu_area(Command command) {
  return core::menu_button_area(core::menu_cell(command));
}

// The table is constexpr so that the static_asserts below can read it while compiling; this works
// because the lambdas capture nothing and so convert to the plain function pointers that Button
// holds. Designated initializers must follow the order in which Button declares its fields, and a
// field left out keeps its default there: a row without `.shown` shows its help always, one
// without `.right` has a null action, and one without `.label` holds TextId::count, which stands
// for no label.
constexpr Button buttons[] = {
    // The coefficient panel: letter, ▽ and △ of rows a, b (p) and c (q).
    {.command = Command::a_letter,
     .code = "an",
     .area = {475, 48, 505, 63},
     .highlight = true,
     .help = [](App& a) { help::show_direct_entry_text(a, Coefficient::a); },
     .left = [](App& a) { dial_coefficient_command(a, Coefficient::a); }},
    {.command = Command::a_down,
     .code = "ad",
     .area = {506, 48, 535, 63},
     .highlight = true,
     .help = [](App& a) { help::show_step_text(a, Coefficient::a, Step::down); },
     .left = [](App& a) { step_coefficient_command(a, Coefficient::a, StepDirection::down); }},
    {.command = Command::a_up,
     .code = "au",
     .area = {536, 48, 565, 63},
     .highlight = true,
     .help = [](App& a) { help::show_step_text(a, Coefficient::a, Step::up); },
     .left = [](App& a) { step_coefficient_command(a, Coefficient::a, StepDirection::up); }},
    {.command = Command::b_letter,
     .code = "bn",
     .area = {475, 64, 505, 78},
     .highlight = true,
     .help = [](App& a) { help::show_direct_entry_text(a, Coefficient::b); },
     .left = [](App& a) { dial_coefficient_command(a, Coefficient::b); }},
    {.command = Command::b_down,
     .code = "bd",
     .area = {505, 64, 535, 78},
     .highlight = true,
     .help = [](App& a) { help::show_step_text(a, Coefficient::b, Step::down); },
     .left = [](App& a) { step_coefficient_command(a, Coefficient::b, StepDirection::down); }},
    {.command = Command::b_up,
     .code = "bu",
     .area = {536, 64, 565, 78},
     .highlight = true,
     .help = [](App& a) { help::show_step_text(a, Coefficient::b, Step::up); },
     .left = [](App& a) { step_coefficient_command(a, Coefficient::b, StepDirection::up); }},
    {.command = Command::c_letter,
     .code = "cn",
     .area = {475, 79, 505, 92},
     .highlight = true,
     .help = [](App& a) { help::show_direct_entry_text(a, Coefficient::c); },
     .left = [](App& a) { dial_coefficient_command(a, Coefficient::c); }},
    {.command = Command::c_down,
     .code = "cd",
     .area = {505, 79, 535, 92},
     .highlight = true,
     .help = [](App& a) { help::show_step_text(a, Coefficient::c, Step::down); },
     .left = [](App& a) { step_coefficient_command(a, Coefficient::c, StepDirection::down); }},
    {.command = Command::c_up,
     .code = "cu",
     .area = {536, 79, 565, 92},
     .highlight = true,
     .help = [](App& a) { help::show_step_text(a, Coefficient::c, Step::up); },
     .left = [](App& a) { step_coefficient_command(a, Coefficient::c, StepDirection::up); }},
    // The boxes 緑 水 赤 of the registered-functions line (recall).
    {.command = Command::recall_green,
     .code = "chmido",
     .area = core::slot_info(Slot::green).box,
     .help = [](App& a) { help::show_recall_text(a, Slot::green); },
     .shown = HelpShown::while_slot_used,
     .slot = Slot::green,
     .left = [](App& a) { recall_slot(a, Slot::green); }},
    {.command = Command::recall_lightblue,
     .code = "chmizu",
     .area = core::slot_info(Slot::lightblue).box,
     .help = [](App& a) { help::show_recall_text(a, Slot::lightblue); },
     .shown = HelpShown::while_slot_used,
     .slot = Slot::lightblue,
     .left = [](App& a) { recall_slot(a, Slot::lightblue); }},
    {.command = Command::recall_red,
     .code = "chaka",
     .area = core::slot_info(Slot::red).box,
     .help = [](App& a) { help::show_recall_text(a, Slot::red); },
     .shown = HelpShown::while_slot_used,
     .slot = Slot::red,
     .left = [](App& a) { recall_slot(a, Slot::red); }},
    // The registration buttons in front of the list rows 15, 16 and 17.
    {.command = Command::register_green,
     .code = "c1",
     .area = {430, 225, 450, 240},
     .help = [](App& a) { help::show_registration_text(a, Slot::green); },
     .left = [](App& a) { register_slot(a, Slot::green); }},
    {.command = Command::register_lightblue,
     .code = "c2",
     .area = {430, 241, 450, 255},
     .help = [](App& a) { help::show_registration_text(a, Slot::lightblue); },
     .left = [](App& a) { register_slot(a, Slot::lightblue); }},
    {.command = Command::register_red,
     .code = "c3",
     .area = {430, 256, 450, 270},
     .help = [](App& a) { help::show_registration_text(a, Slot::red); },
     .left = [](App& a) { register_slot(a, Slot::red); }},
    // The menu panel, row by row.
    {.command = Command::vertex,
     .code = "ch",
     .area = menu_area(Command::vertex),
     .help = help::show_vertex_display_text,
     .shown = HelpShown::while_off,
     .switch_on = &State::vertex_on,
     .left = toggle_vertex_display},
    {.command = Command::step_width,
     .code = "de",
     .area = menu_area(Command::step_width),
     .help = help::show_step_width_text,
     .left = enter_step_width},
    {.command = Command::grid,
     .code = "gl",
     .area = menu_area(Command::grid),
     .help = help::show_grid_text,
     .shown = HelpShown::while_off,
     .switch_on = &State::grid_on,
     .left = switch_grid},
    {.command = Command::move,
     .code = "id",
     .area = menu_area(Command::move),
     .help = help::show_move_dialog_text,
     .left = move_command},
    {.command = Command::afterimage,
     .code = "ai",
     .area = menu_area(Command::afterimage),
     .help = help::show_afterimage_text,
     .shown = HelpShown::while_off,
     .switch_on = &State::afterimage_on,
     .left = toggle_afterimage},
    {.command = Command::challenge,
     .code = "tr",
     .area = menu_area(Command::challenge),
     .help = help::show_challenge_text,
     .shown = HelpShown::while_off,
     .switch_on = &State::challenge_prize,
     .left = challenge_command},
    // The preview of the change of form goes on row 12, after the text.
    {.command = Command::change_form,
     .code = "ka",
     .area = menu_area(Command::change_form),
     .help =
         [](App& a) {
           help::show_form_change_text(a);
           graph::preview_form_change(a);
         },
     .left = change_form_command,
     .right = explain_form_command},
    {.command = Command::reset,
     .code = "re",
     .area = menu_area(Command::reset),
     .help = help::show_reset_text,
     .left = reset_to_start},
    {.command = Command::quit,
     .code = "quit",
     .area = menu_area(Command::quit),
     .help = help::show_quit_text,
     .left = [](App& a) { quit_program(a); }},
};

// The rows stand in the order Tab visits them: by their rectangle's top row, then its left
// column.
constexpr bool in_reading_order() {
  // Comparing neighbours is enough, because an order that holds between each row and the next
  // holds across the whole table. The loop starts at 1, since the first row has nothing before it.
  for (std::size_t i = 1; i < std::size(buttons); ++i) {
    const Rect& before = buttons[i - 1].area;
    const Rect& r = buttons[i].area;
    // The left column counts only between rows with the same top. From a_up (536, 48) to b_letter
    // (475, 64) the column goes back, but 64 is below 48 on the screen, so the pair passes. Two
    // rows with the same corner also pass, as neither comparison is true.
    if (r.y0 < before.y0 || (r.y0 == before.y0 && r.x0 < before.x0)) return false;
  }
  return true;
}
// button_rectangles relies on this order too: it takes the row before as the left neighbour when
// both have the same top row.
static_assert(in_reading_order(), "app::buttons: the rows stand in reading order (Tab order)");

// Each command has one row, and a labelled button lies on whole text cells.
constexpr bool rows_well_formed() {
  for (std::size_t i = 0; i < std::size(buttons); ++i) {
    // TextId::count marks a button without a label of its own, and such a rectangle may lie
    // anywhere. That is why 475 to 505 is accepted for the letters without a look at the cell
    // grid.
    if (buttons[i].label != texts::TextId::count && !core::on_whole_cells(buttons[i].area)) {
      return false;
    }
    // Looking only at earlier rows meets each pair once. With a command in two rows, find_button
    // would stop at the first, and the second row's code and help text could not be reached
    // through the command.
    for (std::size_t j = 0; j < i; ++j) {
      if (buttons[j].command == buttons[i].command) return false;
    }
  }
  return true;
}
static_assert(rows_well_formed(),
              "app::buttons: one row per command, a labelled rectangle on whole text cells");

// A pass of its own, because the length of `labels` must be a constant before the array can be
// filled. The condition has to stay the same as the one in the filling loop: a smaller count would
// make that loop write past the end, and a larger one would leave default entries behind.
constexpr std::size_t labelled_count() {
  std::size_t n = 0;
  for (const Button& button : buttons) n += button.label != texts::TextId::count ? 1 : 0;
  return n;
}

// Filled by a lambda called on the spot during compilation, in table order. The length may be
// zero, which std::array allows and a built-in array does not; that is the case as long as no row
// sets a label.
constexpr std::array<core::ButtonLabel, labelled_count()> labels = [] {
  std::array<core::ButtonLabel, labelled_count()> out{};
  std::size_t n = 0;
  for (const Button& button : buttons) {
    if (button.label == texts::TextId::count) continue;
    // `n` moves on only for rows that have a label, so the entries stand without gaps although
    // rows are skipped.
    out[n++] = {button.label, button.area, button.label_colour};
  }
  return out;
}();

}  // namespace

// The span looks into a table with static storage, so it and pointers to its rows stay valid for
// the whole run.
std::span<const Button> button_table() {
  return buttons;
}

std::span<const core::ButtonLabel> button_labels() {
  return labels;
}

void show_button_help(App& app, const Button& button) {
  // A help function takes precedence over plain lines. A row with neither passes an empty span on.
  // The row's `shown` condition is not looked at here; the click wait tests it before calling.
  if (button.help != nullptr) {
    button.help(app);
  } else {
    help::show_lines(app, button.help_lines.lines(), button.help_colour);
  }
}

const Button* button_at(int x, int y) {
  for (const Button& button : buttons) {
    // The loop variable must be a reference, since its address is handed out. The click wait keeps
    // that pointer from one poll to the next and compares it to see whether the pointer has
    // changed buttons, which works because a row has one fixed address.
    if (button.area.contains(x, y)) return &button;
  }
  return nullptr;
}

const Button* find_button(Command command) {
  for (const Button& button : buttons) {
    // The first match is the only one, as rows_well_formed lets no command appear twice.
    if (button.command == command) return &button;
  }
  return nullptr;
}

Command hit_map(int row, int column) {
  // The arguments change places: hit_map takes the row first, button_at the column (x) first.
  const Button* button = button_at(column, row);
  return button != nullptr ? button->command : Command::none;
}

std::vector<platform::Rect> button_rectangles() {
  std::vector<platform::Rect> out;
  const Button* previous = nullptr;
  for (const Button& button : buttons) {
    const Rect& r = button.area;
    // Only the left edge is ever moved; top, right and bottom are taken over from the table.
    int first = r.x0;
    // In the same row band a button starts after the one before it.
    if (previous != nullptr && previous->area.y0 == r.y0) {
      // For b_down the table says 505 and b_letter ends at 505, so the start becomes max(505, 506)
      // = 506. For b_up it is max(536, 536) = 536, so a button that shares no column keeps its own
      // edge, as does one that starts after a gap.
      first = std::max(first, previous->area.x1 + 1);
    }
    out.push_back({first, r.y0, r.x1, r.y1});
    previous = &button;
  }
  return out;
}

std::string_view command_code(Command command) {
  // Tested before the lookup, because unset has no row either and would otherwise come out as
  // "xx", the same as none.
  if (command == Command::unset) return "";
  const Button* button = find_button(command);
  return button != nullptr ? button->code : "xx";
}

void show_help_text(App& app, Command command) {
  // Prints whatever the button's `shown` says, so a menu switch that is on or a recall box with an
  // empty slot gets its text here too, unlike in the click wait.
  if (const Button* button = find_button(command)) show_button_help(app, *button);
}

}  // namespace app
