// Registration and recall of functions in the three colour slots.
#include "app/registration.hpp"

#include "core/app.hpp"
#include "core/colours.hpp"
#include "core/result.hpp"
#include "graph/curve.hpp"
#include "graph/equation.hpp"
#include "graph/form_change.hpp"
#include "graph/graph_area.hpp"
#include "panels/coefficient_panel.hpp"
#include "panels/working_screen.hpp"
#include "pointing/pointer.hpp"
#include "tunes/effects.hpp"

namespace app {

using core::Form;
using graph::refresh_slot;

namespace {

// A slot's colour as a word for the ear.
texts::TextId spoken_name(Slot slot) {
  switch (slot) {
    case Slot::green:
      return texts::TextId::spoken_slot_green;
    case Slot::lightblue:
      return texts::TextId::spoken_slot_lightblue;
    case Slot::red:
      break;
  }
  return texts::TextId::spoken_slot_red;
}

// "緑に登録しました。ｙ＝ ..." and the like: what happened to the slot, then its function.
void say_slot_result(App& app, Slot slot, texts::TextId sentence) {
  const core::SlotState& r = app.s.slot(slot);
  const std::string done = app.m.text.fill(sentence, {app.m.text(spoken_name(slot))});
  core::say_result(
      app, core::joined_result(app, done, graph::equation_text(app.m.text, r.record, r.form)));
}

}  // namespace

void register_slot(App& app, Slot slot) {
  auto& s = app.s;
  if (s.challenge_prize != 0) return;
  tunes::play_register_beep(app.m);
  core::SlotState& r = s.slot(slot);
  core::count_up(r.count);
  r.record = s.current_fn;
  r.prev_form = r.form;
  r.form = s.current_form;
  refresh_slot(app, slot);
  // Erasing the old curve may have cut the others; this slot goes on top once more.
  for (const Slot other : core::redraw_order) {
    if (other != slot) refresh_slot(app, other);
  }
  refresh_slot(app, slot);
  pointing::park_pointer(app);
  s.slot_change_count = s.slot_count_total();
  say_slot_result(app, slot, texts::TextId::result_registered);
}

void recall_slot(App& app, Slot slot) {
  auto& s = app.s;
  core::SlotState& r = s.slot(slot);
  if (r.count == 0) return;
  tunes::play_falling_sweep(app.m);
  graph::erase_curve(app, s.current_fn, s.current_form);
  graph::draw_axes(app);
  s.transform_kind = core::TransformKind::none;
  if (s.current_form != r.form) {
    // The raised counter keeps the full redraw from drawing the yellow function, which the
    // copy below replaces anyway.
    core::count_up(s.slot_change_count);
    const bool straight_line =
        s.current_form == Form::standard && s.current_fn.a == 0.0f && s.current_fn.b_or_p != 0.0f;
    if (straight_line) {
      // A straight line has no vertex form, and the toggle would refuse and stay standard.
      // The function is replaced at once, so only the screen's form changes.
      graph::switch_form_only(app);
    } else {
      graph::toggle_form(app);
    }
    panels::full_redraw(app, s.current_fn);
  }
  s.current_fn = r.record;
  if (s.vertex_on != 0) graph::show_vertex(app, s.current_fn);
  panels::print_coefficient_values(app, s.current_fn);
  graph::print_equation(app, s.current_fn, 2, core::colour::yellow, graph::ListMode::equation_only,
                        s.current_form);
  graph::redraw_slots(app);
  graph::draw_curve(app, s.current_fn, core::colour::yellow, s.current_form);
  core::count_up(r.count);
  say_slot_result(app, slot, texts::TextId::result_recalled);
}

}  // namespace app
