// The hover help texts: a short explanation of every button of the control side, printed into
// the help area (text rows 9-13, columns 52-79) while the pointer rests on the button.
//
// A text replaces the previous one by printing over the rows it owns, from column 52; rows
// without words are printed as spaces. The texts keep no state and always show current values
// (step width, registration warnings, the preview of the change of form).
#pragma once

#include <span>
#include <vector>

#include "core/coefficients.hpp"
#include "core/slots.hpp"
#include "texts/text_id.hpp"

struct App;

namespace help {

// The introduction text for `current_form`, shown when the pointer is over no button.
void show_intro_text(App& app);
// The hint that pressing a switch that is already on turns it off again.
void show_release_hint(App& app);
// The texts of the buttons, one function each; app/buttons.cpp says which button shows which.
//
// The coefficient panel: the letter (dials the value) and ▽ △ (step it), with the coefficient
// named as the current form names it. These own rows 11-13 only.
enum class Step { down, up };
void show_direct_entry_text(App& app, core::Coefficient coefficient);
void show_step_text(App& app, core::Coefficient coefficient, Step step);
// The menu panel. The change of form leaves row 12 to its preview, which the caller prints after
// this text.
void show_vertex_display_text(App& app);
void show_step_width_text(App& app);
void show_grid_text(App& app);
void show_reset_text(App& app);
void show_afterimage_text(App& app);
void show_challenge_text(App& app);
void show_move_dialog_text(App& app);
void show_form_change_text(App& app);
void show_quit_text(App& app);
// A registration button (with its warning while the slot is in use) and a recall box.
void show_registration_text(App& app, core::Slot slot);
void show_recall_text(App& app, core::Slot slot);
// For the check that every text fits its place: each line any help text shows, as its pieces,
// each piece the texts it may show (a text and its vertex-form or step-up alternative, a slot's
// word in each colour) or the cells it takes otherwise (spaces, a number); and the cells a line
// may take, from column 52 to the end of the row.
inline constexpr int help_line_cells = 29;
struct PieceTexts {
  std::vector<texts::TextId> texts;  // any one of them
  int cells = 0;                     // or this many cells
};
struct LineTexts {
  int row = 0;
  std::vector<PieceTexts> pieces;
};
std::vector<LineTexts> help_line_texts();

// A text of plain lines in one colour, from row 9 on; the rows after them are cleared. For a
// button whose row in the button table names its lines.
void show_lines(App& app, std::span<const texts::TextId> lines, int colour);

}  // namespace help
