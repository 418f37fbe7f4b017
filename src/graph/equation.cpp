// The equation printer and the registered-function list. An equation whose numbers fit their
// pictures always covers 28 columns (52-79), so it overwrites the previous text completely.
#include "graph/equation.hpp"

#include "core/app.hpp"
#include "core/colours.hpp"
#include "core/text_fields.hpp"
#include "graph/curve.hpp"
#include "graph/graph_area.hpp"
#include "machine/screen/number_picture.hpp"
#include "texts/text_id.hpp"

namespace graph {

using core::Coefficients;
using core::Form;
using core::Slot;
namespace colour = core::colour;

namespace {

using platform::LineEnd;
using texts::TextId;

// Repaints the whole header on each call. The boxes follow the slots' counts at that moment, and a
// slot with count 0 is skipped, not blanked. The text colour is left white, so a caller sets its
// own colour afterwards.
void print_header(App& app) {
  auto& screen = app.m.screen;
  screen.set_text_colour(15);
  screen.locate(7, 52);
  screen.print(app.m.text(TextId::registered_heading), LineEnd::yes);
  screen.set_text_colour(colour::white);
  // Green, light blue, red: a box for every slot in use.
  for (const core::SlotInfo& e : core::slot_table) {
    if (app.s.slot(e.slot).count == 0) continue;
    screen.locate(7, e.header_column);
    screen.set_text_colour(e.colour);
    screen.print(app.m.text(e.header_word), LineEnd::yes);
    screen.box(e.box.x0, e.box.y0, e.box.x1, e.box.y1, e.colour);
  }
  screen.set_text_colour(colour::white);
  screen.locate(7, 71);
  screen.print(app.m.text(TextId::registered_merge), LineEnd::yes);
}

}  // namespace

std::string equation_text(const platform::TextCatalogue& texts, const Coefficients& fn, Form form) {
  using platform::format_picture;
  std::string out{texts(TextId::equation_y)};
  out += format_picture(fn.a, "###.#");
  if (form == Form::standard) {
    // The catalogue text supplies the plus for zero or more; a negative number brings its own
    // minus from the picture.
    out += texts(fn.b_or_p >= 0.0f ? TextId::equation_x2_plus : TextId::equation_x2);
    out += format_picture(fn.b_or_p, "###.#");
    out += texts(fn.c_or_q >= 0.0f ? TextId::equation_x_plus : TextId::equation_x);
    out += format_picture(fn.c_or_q, "####.#");
  } else {
    // The vertex form subtracts p, so the sign turns round: p = 2 gives the minus text and 2.0, p
    // = -2 the plus text and, negated, 2.0 again.
    if (fn.b_or_p >= 0.0f) {
      out += texts(TextId::equation_open_minus);
      out += format_picture(fn.b_or_p, "###.#");
    } else {
      out += texts(TextId::equation_open_plus);
      out += format_picture(-fn.b_or_p, "###.#");
    }
    out += texts(fn.c_or_q >= 0.0f ? TextId::equation_close_plus : TextId::equation_close);
    out += format_picture(fn.c_or_q, "####.#");
  }
  return out;
}

void print_equation(App& app, const Coefficients& fn, int row, int colour, ListMode list_mode,
                    Form form) {
  auto& screen = app.m.screen;
  // The header goes first because it moves the cursor and changes the colour, which are both set
  // for the equation below.
  if (list_mode == ListMode::with_header) print_header(app);
  screen.locate(row, 52);
  screen.set_text_colour(colour);
  // No line end here: end_text_field takes the cursor as the end of this text and blanks what a
  // longer equation left beyond it.
  screen.print(equation_text(app.m.text, fn, form), LineEnd::no);
  core::end_text_field(app, row);
  screen.set_text_colour(7);
}

void refresh_slot(App& app, Slot which) {
  core::SlotState& slot = app.s.slot(which);
  const core::SlotInfo& info = core::slot_info(which);
  const Coefficients& record = slot.record;
  Coefficients& shown = slot.shown;
  // The empty marker (10, 10, 10), tested by its squared distance from it in single precision.
  const float da = record.a - 10.0f;
  const float db = record.b_or_p - 10.0f;
  const float dc = record.c_or_q - 10.0f;
  // The sum is 0 only when all three differences are, so (10, 10, 9.9) still counts as a function.
  if ((da * da) + (db * db) + (dc * dc) == 0.0f) return;  // an empty slot
  if (record.a != shown.a || record.b_or_p != shown.b_or_p || record.c_or_q != shown.c_or_q) {
    // The old curve goes in the background colour, also in afterimage mode.
    draw_curve(app, shown, colour::background, slot.prev_form);
    // The erasure also wiped axis pixels under the old curve; the axes come back before the new
    // curve is drawn over them.
    draw_axes(app);
    // `shown` refers into the slot, so the next call erases nothing until the record changes
    // again.
    shown = record;
  }
  // Drawn even when nothing changed, which lets redraw_slots restore curves that other drawing has
  // covered.
  draw_curve(app, record, info.colour, slot.form);
  print_equation(app, record, info.list_row, info.colour, ListMode::with_header, slot.form);
}

// Where curves cross, the slot later in the order lies on top.
void redraw_slots(App& app) {
  for (const Slot slot : core::redraw_order) refresh_slot(app, slot);
}

}  // namespace graph
