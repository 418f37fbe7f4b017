// Text form of the shared state, for scripted sessions and bug reports.
#include "app/state_dump.hpp"

#include <cstdio>

#include "app/buttons.hpp"

namespace app {
namespace {

using core::Coefficients;
using core::Form;
using core::State;

// Nine significant digits are enough to read a float back to the same value. Short values stay
// short: 0.5f gives "0.5", while 0.1f gives "0.100000001".
std::string number(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  return buffer;
}

std::string record(const Coefficients& r) {
  return number(r.a) + "," + number(r.b_or_p) + "," + number(r.c_or_q);
}

}  // namespace

std::string dump_state(const State& s) {
  std::string out;
  // Appends to `out` by reference, so the order of the calls below is the order of the lines.
  // Values go in unescaped: one holding a newline would split its entry.
  auto line = [&](const char* name, const std::string& value) {
    out += name;
    out += '=';
    out += value;
    out += '\n';
  };
  auto integer = [&](const char* name, long value) { line(name, std::to_string(value)); };
  auto form = [&](const char* name, Form f) { integer(name, static_cast<int>(f)); };
  line("current_fn", record(s.current_fn));
  line("pre_toggle_fn", record(s.pre_toggle_fn));
  // Each slot field for the three slots in turn, named after the slot (green_slot, ...).
  auto per_slot = [&](std::string_view field, auto value) {
    // One field is written for the whole slot table before the next field starts. The joined name
    // is a temporary that lives until `line` returns, so its `c_str()` stays valid during the
    // call.
    for (const core::SlotInfo& info : core::slot_table) {
      line((std::string(info.name) + "_" + std::string(field)).c_str(), value(s.slot(info.slot)));
    }
  };
  per_slot("slot", [](const core::SlotState& slot) { return record(slot.record); });
  per_slot("shown", [](const core::SlotState& slot) { return record(slot.shown); });
  line("empty_marker", record(s.empty_marker));
  line("challenge_target", record(s.challenge_target));
  line("preview_fn", record(s.preview_fn));
  line("step_width", number(s.step_width));
  integer("origin_px", s.origin_px);
  integer("origin_py", s.origin_py);
  integer("unit_px", s.unit_px);
  integer("x_axis_end", s.x_axis_end);
  integer("y_axis_end", s.y_axis_end);
  form("current_form", s.current_form);
  // `per_slot` needs the value as a string, whereas `form` writes a whole line itself; both give
  // the enumerator's number, so renumbering `Form` changes the dump.
  auto form_text = [](Form f) { return std::to_string(static_cast<int>(f)); };
  per_slot("form", [&](const core::SlotState& slot) { return form_text(slot.form); });
  per_slot("prev_form", [&](const core::SlotState& slot) { return form_text(slot.prev_form); });
  per_slot("count", [](const core::SlotState& slot) { return std::to_string(slot.count); });
  integer("slot_change_count", s.slot_change_count);
  integer("slot_change_mark", s.slot_change_mark);
  integer("slot_total_mark", s.slot_total_mark);
  integer("vertex_on", s.vertex_on);
  integer("afterimage_on", s.afterimage_on);
  integer("grid_on", s.grid_on);
  integer("step_entry_active", s.step_entry_active);
  integer("move_dialog_open", s.move_dialog_open);
  integer("transform_kind", static_cast<int>(s.transform_kind));
  line("shift_x", number(s.shift_x));
  line("shift_y", number(s.shift_y));
  // The value is the prize number, not 0 or 1: 0 while no problem is on screen, otherwise 4 to 9
  // as drawn by `random_prize`.
  integer("challenge_on", s.challenge_prize);
  integer("challenge_tries", s.challenge_tries);
  integer("challenge_solved", s.challenge_solved);
  integer("challenge_moves", s.challenge_moves);
  integer("series_completed", s.series_completed);
  // The problem layout fills indices 2 to 4 (boy, girl, prize), so 0 and 1 are left out.
  auto points = [&](const char* name, const std::array<float, 5>& values) {
    line(name, number(values[2]) + "," + number(values[3]) + "," + number(values[4]));
  };
  points("target_x", s.target_x);
  points("target_px", s.target_px);
  points("target_py", s.target_py);
  std::string caught;
  // Catches are stored from index 1, the tenth at 10. Ten numbers are written whatever
  // `challenge_solved` is, so the line keeps its length.
  for (std::size_t i = 1; i <= 10; ++i) {
    if (i > 1) caught += ',';
    caught += std::to_string(s.caught_pictures[i]);
  }
  line("caught_pictures", caught);
  // The generator keeps its state within 24 bits, so it fits even a 32-bit long.
  integer("random_state", static_cast<long>(s.random_state));
  integer("help_key_pressed", s.help_key_pressed);
  integer("click_kind", static_cast<int>(s.click_kind));
  integer("pointer_x", s.pointer_x);
  integer("pointer_y", s.pointer_y);
  line("command_code", std::string(command_code(s.command)));
  return out;
}

}  // namespace app
