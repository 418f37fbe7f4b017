// The help texts, line by line as the pupil sees them.
//
// Every text is a table of lines, each line a row and its coloured pieces; showing a text walks
// its table and sets each line in its colour at column 52 of its row, piece by piece without
// line end and its last piece with line end. The coefficient texts own rows 11-13 only, so the
// first two lines of the previous text (usually the introduction) stay above them; every other
// text owns all five rows.
#include "help/help_texts.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/app.hpp"
#include "core/text_fields.hpp"
#include "texts/text_encoding.hpp"
#include "texts/text_id.hpp"

namespace help {
namespace {

using core::Coefficient;
using core::Form;
using core::Slot;
using platform::LineEnd;
using texts::TextId;

constexpr int help_column = 52;
// The last column of the help lines; some reach column 80, and leave it alone otherwise.
constexpr int help_last_column = 79;

// What a piece of a line shows.
enum class Kind {
  // The text `id`; in the vertex form `other` instead, where it is given.
  text,
  // `count` spaces.
  spaces,
  // The step width through the picture "##.#".
  step_width,
  // The text `id` with the coefficient's letter (as the current form names it) put in.
  with_letter,
  // The text `id` for a step down, `other` for a step up.
  by_step,
  // The slot's colour word, in the slot's colour.
  slot_word,
  // The slot's warning line `count` (1 or 2) while the slot is in use, else 29 spaces.
  slot_warning,
};

struct Piece {
  int colour = -1;  // -1: no piece
  Kind kind = Kind::text;
  TextId id = TextId::count;
  TextId other = TextId::count;
  int count = 0;
};

constexpr Piece text(int colour, TextId id, TextId vertex = TextId::count) {
  return {colour, Kind::text, id, vertex};
}
constexpr Piece spaces(int colour, int count) {
  return {colour, Kind::spaces, TextId::count, TextId::count, count};
}
constexpr Piece step_width(int colour) {
  return {colour, Kind::step_width};
}

struct Line {
  int row = 0;  // 0: no line
  std::array<Piece, 6> pieces{};
};

using HelpText = std::array<Line, 5>;

// What a text is shown for: the coefficient and step of a panel button, the slot of a
// registration button or recall box.
struct Subject {
  Coefficient coefficient = Coefficient::a;
  Step step = Step::down;
  Slot slot = Slot::green;
};

// The colour word of each slot and its two warning lines, indexed by Slot.
// In the clear colour scheme the slot's mark is its letter as well as its colour (`mark`).
struct SlotWords {
  TextId word;
  TextId mark;
  TextId warning_first;
  TextId warning_second;
};

constexpr std::array<SlotWords, 3> slot_words = {{
    {TextId::slot_word_green, TextId::slot_mark_green, TextId::help_register_green_warning_1,
     TextId::help_register_green_warning_2},
    {TextId::slot_word_lightblue, TextId::slot_mark_lightblue,
     TextId::help_register_lightblue_warning_1, TextId::help_register_lightblue_warning_2},
    {TextId::slot_word_red, TextId::slot_mark_red, TextId::help_register_red_warning_1,
     TextId::help_register_red_warning_2},
}};

// Texts that mark a slot by colour alone, and what the clear colour scheme shows instead.
constexpr std::array<std::array<TextId, 2>, 1> clear_marks = {{
    {TextId::help_move_4_green, TextId::help_move_4_green_mark},
}};

bool clear_colours(const App& app) {
  return app.m.screen.colour_scheme() == platform::ColourScheme::clear;
}

TextId shown_id(const App& app, TextId id) {
  if (!clear_colours(app)) return id;
  for (const auto& [usual, clear] : clear_marks) {
    if (id == usual) return clear;
  }
  return id;
}

// The coefficient texts own rows 11-13 only.
constexpr HelpText direct_entry = {{
    {11, {{{6, Kind::with_letter, TextId::help_direct_entry_1}}}},
    {12, {text(6, TextId::help_direct_entry_2)}},
    {13, {spaces(6, 28)}},
}};

constexpr HelpText step = {{
    {11, {{{6, Kind::with_letter, TextId::help_step_1}}}},
    {12,
     {text(6, TextId::help_step_from),
      step_width(6),
      {6, Kind::by_step, TextId::help_step_down_2, TextId::help_step_up_2}}},
    {13, {spaces(6, 28)}},
}};

constexpr HelpText vertex_display = {{
    {9, {text(6, TextId::help_vertex_1)}},
    {10, {text(6, TextId::help_vertex_2)}},
    {11,
     {text(6, TextId::help_vertex_3), text(3, TextId::help_vertex_3_circle),
      text(6, TextId::help_vertex_3_end)}},
    {12, {text(6, TextId::help_vertex_4)}},
    {13, {text(6, TextId::help_vertex_5)}},
}};

constexpr HelpText step_width_text = {{
    {9, {text(6, TextId::help_step_width_1)}},
    {10, {text(6, TextId::help_step_width_2)}},
    {11, {text(5, TextId::help_step_width_3)}},
    {12, {text(5, TextId::help_step_width_4)}},
    {13,
     {text(14, TextId::help_step_width_5), step_width(14), text(14, TextId::help_step_width_5_end),
      spaces(7, 3)}},
}};

constexpr HelpText grid = {{
    {9, {text(6, TextId::help_grid_1)}},
    {10, {text(6, TextId::help_grid_2)}},
    {11, {text(6, TextId::help_grid_3)}},
    {12, {spaces(6, 29)}},
    {13, {spaces(6, 28)}},
}};

constexpr HelpText reset = {{
    {9, {text(6, TextId::help_reset_standard_1, TextId::help_reset_vertex_1)}},
    {10, {text(6, TextId::help_reset_2)}},
    {11, {text(6, TextId::help_reset_3)}},
    {12, {text(6, TextId::help_reset_4)}},
    {13, {spaces(6, 28)}},
}};

constexpr HelpText afterimage = {{
    {9, {text(6, TextId::help_afterimage_1)}},
    {10, {text(6, TextId::help_afterimage_2)}},
    {11, {text(6, TextId::help_afterimage_3)}},
    {12, {spaces(6, 28)}},
    {13, {spaces(6, 28)}},
}};

constexpr HelpText challenge = {{
    {9, {text(6, TextId::help_challenge_1)}},
    {10, {text(6, TextId::help_challenge_2)}},
    {11, {text(6, TextId::help_challenge_3)}},
    {12,
     {text(6, TextId::help_challenge_4), text(12, TextId::help_challenge_4_magician),
      spaces(7, 6)}},
    {13, {spaces(7, 28)}},
}};

constexpr HelpText move_dialog = {{
    {9, {text(6, TextId::help_move_1)}},
    {10, {text(6, TextId::help_move_2)}},
    {11, {text(6, TextId::help_move_3)}},
    {12,
     {text(5, TextId::help_move_4), text(2, TextId::help_move_4_green),
      text(5, TextId::help_move_4_end)}},
    {13, {text(5, TextId::help_move_5)}},
}};

// Row 12 is left for the preview of the current function in the other form, which the caller
// prints after this text (after row 13 has been cleared).
constexpr HelpText form_change = {{
    {9, {text(6, TextId::help_form_to_vertex_1, TextId::help_form_to_standard_1)}},
    {10, {text(6, TextId::help_form_2), text(12, TextId::help_form_2_right_button)}},
    {11, {text(14, TextId::help_form_3)}},
    {13, {spaces(7, 28)}},
}};

// Where the pupil finds themself after quitting, and how they come back: the desktop (start the
// program again) or the page (its button starts it again).
constexpr HelpText quit_to_desktop = {{
    {9, {text(10, TextId::help_quit_1)}},
    {10, {text(10, TextId::help_quit_2)}},
    {11, {text(10, TextId::help_quit_3)}},
    {12, {text(11, TextId::help_quit_4)}},
    {13, {spaces(7, 28)}},
}};

constexpr HelpText quit_to_page = {{
    {9, {text(10, TextId::help_quit_1)}},
    {10, {text(10, TextId::help_quit_page_2)}},
    {11, {text(10, TextId::help_quit_3)}},
    {12, {text(11, TextId::help_quit_page_4)}},
    {13, {spaces(7, 28)}},
}};

constexpr HelpText intro = {{
    {9,
     {text(7, TextId::intro_now), text(4, TextId::letter_a),
      text(7, TextId::intro_standard_x2, TextId::intro_vertex_open),
      text(2, TextId::letter_b, TextId::letter_p),
      text(7, TextId::intro_standard_x, TextId::intro_vertex_close),
      text(6, TextId::letter_c, TextId::letter_q)}},
    {10, {text(7, TextId::intro_2)}},
    {11, {text(6, TextId::intro_standard_3, TextId::intro_vertex_3)}},
    {12, {text(6, TextId::intro_4)}},
    {13, {spaces(6, 28)}},
}};

constexpr HelpText release_hint = {{
    {9, {spaces(7, 27)}},
    {10, {text(13, TextId::release_hint_1)}},
    {11, {text(13, TextId::release_hint_2)}},
    {12, {spaces(7, 28)}},
    {13, {spaces(7, 28)}},
}};

constexpr HelpText registration = {{
    {9, {text(6, TextId::help_register_1)}},
    {10,
     {text(6, TextId::help_register_2),
      {0, Kind::slot_word},
      text(6, TextId::help_register_2_end)}},
    {11, {{{5, Kind::slot_warning, TextId::count, TextId::count, 1}}}},
    {12, {{{5, Kind::slot_warning, TextId::count, TextId::count, 2}}}},
    // Row 13 keeps the colour that row 12 left.
    {13, {spaces(5, 28)}},
}};

constexpr HelpText recall = {{
    {9, {text(6, TextId::help_recall_1)}},
    {10,
     {text(6, TextId::help_recall_2), {0, Kind::slot_word}, text(6, TextId::help_recall_2_end)}},
    {11, {text(6, TextId::help_recall_3)}},
    {12, {text(5, TextId::help_recall_4)}},
    {13, {text(5, TextId::help_recall_5)}},
}};

// The full-width letter of a coefficient as the current form names it.
TextId coefficient_letter(const App& app, Coefficient coefficient) {
  const bool vertex = app.s.current_form == Form::vertex;
  switch (coefficient) {
    case Coefficient::a:
      return TextId::letter_a;
    case Coefficient::b:
      return vertex ? TextId::letter_p : TextId::letter_b;
    case Coefficient::c:
      break;
  }
  return vertex ? TextId::letter_q : TextId::letter_c;
}

// A piece's text (empty for the step width, which is a number) and its colour.
std::string piece_text(const App& app, const Piece& piece, const Subject& subject, int& colour) {
  const bool vertex = app.s.current_form == Form::vertex;
  const auto& texts = app.m.text;
  switch (piece.kind) {
    case Kind::text:
      return std::string(
          texts(shown_id(app, vertex && piece.other != TextId::count ? piece.other : piece.id)));
    case Kind::spaces:
      return std::string(static_cast<std::size_t>(piece.count), ' ');
    case Kind::step_width:
      return {};
    case Kind::with_letter:
      return texts.fill(piece.id, {texts(coefficient_letter(app, subject.coefficient))});
    case Kind::by_step:
      return std::string(texts(subject.step == Step::down ? piece.id : piece.other));
    case Kind::slot_word: {
      colour = core::slot_info(subject.slot).colour;
      const SlotWords& words = slot_words[core::slot_index(subject.slot)];
      return std::string(texts(clear_colours(app) ? words.mark : words.word));
    }
    case Kind::slot_warning: {
      if (app.s.slot(subject.slot).count == 0) return std::string(29, ' ');
      const SlotWords& w = slot_words[core::slot_index(subject.slot)];
      return std::string(texts(piece.count == 1 ? w.warning_first : w.warning_second));
    }
  }
  return {};
}

// Where the form preview on row 12 ran past the row's end (a number too long for its picture),
// the next line printed there blanks what it left beyond column 79.
void show(App& app, const HelpText& help_text, const Subject& subject = {}) {
  auto& screen = app.m.screen;
  int first_row = 0;
  int last_row = 0;
  for (const Line& line : help_text) {
    if (line.row == 0) continue;
    if (first_row == 0) first_row = line.row;
    last_row = line.row;
  }
  app.m.host.help_rows(first_row, last_row);
  for (const Line& line : help_text) {
    if (line.row == 0) continue;
    screen.locate(line.row, help_column);
    for (const Piece& piece : line.pieces) {
      if (piece.colour < 0) break;
      int colour = piece.colour;
      const std::string words = piece_text(app, piece, subject, colour);
      screen.set_text_colour(colour);
      if (piece.kind == Kind::step_width) {
        screen.print_number(app.s.step_width, "##.#", LineEnd::no);
      } else {
        screen.print(words, LineEnd::no);
      }
    }
    core::end_line_field(app, line.row, help_last_column);
    screen.print("", LineEnd::yes);
  }
}

}  // namespace

void show_direct_entry_text(App& app, Coefficient coefficient) {
  show(app, direct_entry, {.coefficient = coefficient});
}

void show_step_text(App& app, Coefficient coefficient, Step step_direction) {
  show(app, step, {.coefficient = coefficient, .step = step_direction});
}

void show_vertex_display_text(App& app) {
  show(app, vertex_display);
}

void show_step_width_text(App& app) {
  show(app, step_width_text);
}

namespace {

PieceTexts piece_texts(const Piece& piece) {
  switch (piece.kind) {
    case Kind::text:
    case Kind::by_step:
      if (piece.other != TextId::count) return {{piece.id, piece.other}};
      return {{piece.id}};
    case Kind::with_letter:
      // "{}" counts two cells, as the full-width letter put in does.
      return {{piece.id}};
    case Kind::spaces:
      return {{}, piece.count};
    case Kind::step_width:
      return {{}, 4};  // "##.#"
    case Kind::slot_word:
      return {{slot_words[0].word, slot_words[1].word, slot_words[2].word}};
    case Kind::slot_warning: {
      PieceTexts out{{}, 29};
      for (const SlotWords& w : slot_words) {
        out.texts.push_back(piece.count == 1 ? w.warning_first : w.warning_second);
      }
      return out;
    }
  }
  return {};
}

}  // namespace

std::vector<LineTexts> help_line_texts() {
  std::vector<LineTexts> out;
  for (const HelpText* help_text :
       {&direct_entry, &step, &vertex_display, &step_width_text, &grid, &reset, &afterimage,
        &challenge, &move_dialog, &form_change, &quit_to_desktop, &quit_to_page, &intro,
        &release_hint, &registration, &recall}) {
    for (const Line& line : *help_text) {
      if (line.row == 0) continue;
      LineTexts texts{line.row, {}};
      for (const Piece& piece : line.pieces) {
        if (piece.colour < 0) break;
        texts.pieces.push_back(piece_texts(piece));
      }
      out.push_back(std::move(texts));
    }
  }
  return out;
}

void show_lines(App& app, std::span<const TextId> lines, int colour) {
  // Each line covers its row of the help area (columns 52-79), as every other text does.
  constexpr int cells = help_last_column - help_column + 1;
  HelpText help_text{};
  for (std::size_t i = 0; i < help_text.size(); ++i) {
    help_text[i].row = 9 + static_cast<int>(i);
    if (i < lines.size() && lines[i] != TextId::count) {
      const int width = platform::text_width(app.m.text(lines[i]));
      help_text[i].pieces[0] = text(colour, lines[i]);
      help_text[i].pieces[1] = spaces(colour, std::max(0, cells - width));
    } else {
      help_text[i].pieces[0] = spaces(colour, cells);
    }
  }
  show(app, help_text);
}

void show_grid_text(App& app) {
  show(app, grid);
}

void show_reset_text(App& app) {
  show(app, reset);
}

void show_afterimage_text(App& app) {
  show(app, afterimage);
}

void show_challenge_text(App& app) {
  show(app, challenge);
}

void show_move_dialog_text(App& app) {
  show(app, move_dialog);
  app.m.screen.set_text_colour(7);
}

void show_form_change_text(App& app) {
  show(app, form_change);
}

void show_quit_text(App& app) {
  const bool to_page = app.m.host.after_end() == platform::AfterEnd::restart_button;
  show(app, to_page ? quit_to_page : quit_to_desktop);
}

void show_intro_text(App& app) {
  show(app, intro);
}

void show_release_hint(App& app) {
  show(app, release_hint);
}

void show_registration_text(App& app, Slot slot) {
  show(app, registration, {.slot = slot});
}

void show_recall_text(App& app, Slot slot) {
  show(app, recall, {.slot = slot});
}

}  // namespace help
