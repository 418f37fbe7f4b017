// The help texts, line by line as the pupil sees them.
//
// Each line is set in its colour at column 52 of its row; a line of several coloured pieces is
// printed piece by piece without line end and its last piece with line end. The coefficient
// texts own rows 11-13 only, so the first two lines of the previous text (usually the
// introduction) stay above them; every other text owns all five rows.
#include "help/help_texts.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/app.hpp"
#include "texts/text_id.hpp"

namespace help {
namespace {

using core::Coefficient;
using core::Form;
using core::Slot;
using platform::LineEnd;
using texts::TextId;

constexpr int help_column = 52;

// What a piece of a line shows: its own text, or the step width through the picture "##.#".
enum class PieceKind { text, step_width };

struct Piece {
  int colour;
  std::string text;
  PieceKind kind = PieceKind::text;
};

Piece step_width_piece(int colour) {
  return {colour, {}, PieceKind::step_width};
}

std::string spaces(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// A piece that shows the text of `id`.
Piece text(const App& app, int colour, TextId id) {
  return {colour, std::string(app.m.text(id))};
}

void print_line(App& app, int row, std::initializer_list<Piece> pieces) {
  auto& screen = app.m.screen;
  screen.locate(row, help_column);
  std::size_t left = pieces.size();
  for (const Piece& piece : pieces) {
    const LineEnd end = --left == 0 ? LineEnd::yes : LineEnd::no;
    screen.set_text_colour(piece.colour);
    if (piece.kind == PieceKind::step_width) {
      screen.print_number(app.s.step_width, "##.#", end);
    } else {
      screen.print(piece.text, end);
    }
  }
}

// The line of a single text in one colour.
void print_text(App& app, int row, int colour, TextId id) {
  print_line(app, row, {text(app, colour, id)});
}

// The full-width letter of a coefficient as the current form names it.
std::string_view coefficient_letter(const App& app, Coefficient coefficient) {
  const bool vertex = app.s.current_form == Form::vertex;
  switch (coefficient) {
    case Coefficient::a:
      return app.m.text(TextId::letter_a);
    case Coefficient::b:
      return app.m.text(vertex ? TextId::letter_p : TextId::letter_b);
    case Coefficient::c:
      break;
  }
  return app.m.text(vertex ? TextId::letter_q : TextId::letter_c);
}

}  // namespace

void show_direct_entry_text(App& app, Coefficient coefficient) {
  const std::string first =
      app.m.text.fill(TextId::help_direct_entry_1, {coefficient_letter(app, coefficient)});
  print_line(app, 11, {{6, first}});
  print_text(app, 12, 6, TextId::help_direct_entry_2);
  print_line(app, 13, {{6, spaces(28)}});
}

void show_step_text(App& app, Coefficient coefficient, Step step) {
  const std::string first =
      app.m.text.fill(TextId::help_step_1, {coefficient_letter(app, coefficient)});
  const TextId rest = step == Step::down ? TextId::help_step_down_2 : TextId::help_step_up_2;
  print_line(app, 11, {{6, first}});
  print_line(app, 12,
             {text(app, 6, TextId::help_step_from), step_width_piece(6), text(app, 6, rest)});
  print_line(app, 13, {{6, spaces(28)}});
}

void show_vertex_display_text(App& app) {
  print_text(app, 9, 6, TextId::help_vertex_1);
  print_text(app, 10, 6, TextId::help_vertex_2);
  print_line(app, 11,
             {text(app, 6, TextId::help_vertex_3), text(app, 3, TextId::help_vertex_3_circle),
              text(app, 6, TextId::help_vertex_3_end)});
  print_text(app, 12, 6, TextId::help_vertex_4);
  print_text(app, 13, 6, TextId::help_vertex_5);
}

void show_step_width_text(App& app) {
  print_text(app, 9, 6, TextId::help_step_width_1);
  print_text(app, 10, 6, TextId::help_step_width_2);
  print_text(app, 11, 5, TextId::help_step_width_3);
  print_text(app, 12, 5, TextId::help_step_width_4);
  print_line(app, 13,
             {text(app, 14, TextId::help_step_width_5),
              step_width_piece(14),
              text(app, 14, TextId::help_step_width_5_end),
              {7, "   "}});
}

void show_grid_text(App& app) {
  print_text(app, 9, 6, TextId::help_grid_1);
  print_text(app, 10, 6, TextId::help_grid_2);
  print_text(app, 11, 6, TextId::help_grid_3);
  print_line(app, 12, {{6, spaces(29)}});
  print_line(app, 13, {{6, spaces(28)}});
}

void show_reset_text(App& app) {
  print_text(app, 9, 6,
             app.s.current_form == Form::vertex ? TextId::help_reset_vertex_1
                                                : TextId::help_reset_standard_1);
  print_text(app, 10, 6, TextId::help_reset_2);
  print_text(app, 11, 6, TextId::help_reset_3);
  print_text(app, 12, 6, TextId::help_reset_4);
  print_line(app, 13, {{6, spaces(28)}});
}

void show_afterimage_text(App& app) {
  print_text(app, 9, 6, TextId::help_afterimage_1);
  print_text(app, 10, 6, TextId::help_afterimage_2);
  print_text(app, 11, 6, TextId::help_afterimage_3);
  print_line(app, 12, {{6, spaces(28)}});
  print_line(app, 13, {{6, spaces(28)}});
}

void show_challenge_text(App& app) {
  print_text(app, 9, 6, TextId::help_challenge_1);
  print_text(app, 10, 6, TextId::help_challenge_2);
  print_text(app, 11, 6, TextId::help_challenge_3);
  print_line(app, 12,
             {text(app, 6, TextId::help_challenge_4),
              text(app, 12, TextId::help_challenge_4_magician),
              {7, "      "}});
  print_line(app, 13, {{7, spaces(28)}});
}

void show_move_dialog_text(App& app) {
  print_text(app, 9, 6, TextId::help_move_1);
  print_text(app, 10, 6, TextId::help_move_2);
  print_text(app, 11, 6, TextId::help_move_3);
  print_line(app, 12,
             {text(app, 5, TextId::help_move_4), text(app, 2, TextId::help_move_4_green),
              text(app, 5, TextId::help_move_4_end)});
  print_text(app, 13, 5, TextId::help_move_5);
  app.m.screen.set_text_colour(7);
}

// Row 12 is left for the preview of the current function in the other form, which the caller
// prints after this text (after row 13 has been cleared).
void show_form_change_text(App& app) {
  print_text(app, 9, 6,
             app.s.current_form == Form::vertex ? TextId::help_form_to_standard_1
                                                : TextId::help_form_to_vertex_1);
  print_line(app, 10,
             {text(app, 6, TextId::help_form_2), text(app, 12, TextId::help_form_2_right_button)});
  print_text(app, 11, 14, TextId::help_form_3);
  print_line(app, 13, {{7, spaces(28)}});
}

void show_quit_text(App& app) {
  print_text(app, 9, 10, TextId::help_quit_1);
  print_text(app, 10, 10, TextId::help_quit_2);
  print_text(app, 11, 10, TextId::help_quit_3);
  print_text(app, 12, 11, TextId::help_quit_4);
  print_line(app, 13, {{7, spaces(28)}});
}

namespace {

// The colour word of each slot and the two warning lines its registration button shows while
// the slot holds a function, indexed by Slot.
struct SlotWords {
  TextId word;
  TextId warning_first;
  TextId warning_second;
};

constexpr std::array<SlotWords, 3> slot_words = {{
    {TextId::slot_word_green, TextId::help_register_green_warning_1,
     TextId::help_register_green_warning_2},
    {TextId::slot_word_lightblue, TextId::help_register_lightblue_warning_1,
     TextId::help_register_lightblue_warning_2},
    {TextId::slot_word_red, TextId::help_register_red_warning_1,
     TextId::help_register_red_warning_2},
}};

}  // namespace

void show_intro_text(App& app) {
  if (app.s.current_form == Form::vertex) {
    print_line(app, 9,
               {text(app, 7, TextId::intro_now), text(app, 4, TextId::letter_a),
                text(app, 7, TextId::intro_vertex_open), text(app, 2, TextId::letter_p),
                text(app, 7, TextId::intro_vertex_close), text(app, 6, TextId::letter_q)});
  } else {
    print_line(app, 9,
               {text(app, 7, TextId::intro_now), text(app, 4, TextId::letter_a),
                text(app, 7, TextId::intro_standard_x2), text(app, 2, TextId::letter_b),
                text(app, 7, TextId::intro_standard_x), text(app, 6, TextId::letter_c)});
  }
  print_text(app, 10, 7, TextId::intro_2);
  print_text(
      app, 11, 6,
      app.s.current_form == Form::vertex ? TextId::intro_vertex_3 : TextId::intro_standard_3);
  print_text(app, 12, 6, TextId::intro_4);
  print_line(app, 13, {{6, spaces(28)}});
}

void show_release_hint(App& app) {
  print_line(app, 9, {{7, spaces(27)}});
  print_text(app, 10, 13, TextId::release_hint_1);
  print_text(app, 11, 13, TextId::release_hint_2);
  print_line(app, 12, {{7, spaces(28)}});
  print_line(app, 13, {{7, spaces(28)}});
}

void show_registration_text(App& app, Slot slot) {
  const SlotWords& w = slot_words[core::slot_index(slot)];
  const int colour = core::slot_info(slot).colour;
  const bool in_use = app.s.slot(slot).count != 0;
  print_text(app, 9, 6, TextId::help_register_1);
  print_line(app, 10,
             {text(app, 6, TextId::help_register_2), text(app, colour, w.word),
              text(app, 6, TextId::help_register_2_end)});
  print_line(app, 11, {in_use ? text(app, 5, w.warning_first) : Piece{5, spaces(29)}});
  print_line(app, 12, {in_use ? text(app, 5, w.warning_second) : Piece{5, spaces(29)}});
  // Row 13 keeps the colour that row 12 left.
  print_line(app, 13, {{5, spaces(28)}});
}

void show_recall_text(App& app, Slot slot) {
  const int colour = core::slot_info(slot).colour;
  print_text(app, 9, 6, TextId::help_recall_1);
  print_line(app, 10,
             {text(app, 6, TextId::help_recall_2),
              text(app, colour, slot_words[core::slot_index(slot)].word),
              text(app, 6, TextId::help_recall_2_end)});
  print_text(app, 11, 6, TextId::help_recall_3);
  print_text(app, 12, 5, TextId::help_recall_4);
  print_text(app, 13, 5, TextId::help_recall_5);
}

}  // namespace help
