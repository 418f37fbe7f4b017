// Text form of the shared state, for scripted sessions and bug reports.
#include <cstdio>

#include "core/state.hpp"

namespace core {
namespace {

// Turns the shared state into lines of name=value in a fixed order and changes nothing in it.
// Singles go through one number format, and a record or a set of points is three such numbers
// joined by commas. The small helpers inside dump_state all end in the one that appends to the
// result string. The picture buffer and the ends of the text fields are left out.
std::string number(float v) {
  char buffer[32];
  // Nine significant digits are enough to read back the identical single, so 0.1 appears as
  // 0.100000001. The longest such text fits easily in the 32 characters.
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
  return buffer;
}

// The text does not tell the form, which has its own line in the dump; an empty slot reads
// 10,10,10.
std::string record(const Coefficients& r) {
  return number(r.a) + "," + number(r.b_or_p) + "," + number(r.c_or_q);
}

}  // namespace

std::string dump_state(const State& s) {
  std::string out;
  auto line = [&](const char* name, const std::string& value) {
    out += name;
    out += '=';
    out += value;
    out += '\n';
  };
  auto integer = [&](const char* name, long value) { line(name, std::to_string(value)); };
  // A scoped enum does not turn into a number by itself, hence the cast: 0 is standard, 1 is
  // vertex.
  auto form = [&](const char* name, Form f) { integer(name, static_cast<int>(f)); };
  line("current_fn", record(s.current_fn));
  line("pre_toggle_fn", record(s.pre_toggle_fn));
  line("green_slot", record(s.green_slot));
  line("lightblue_slot", record(s.lightblue_slot));
  line("red_slot", record(s.red_slot));
  line("green_shown", record(s.green_shown));
  line("lightblue_shown", record(s.lightblue_shown));
  line("red_shown", record(s.red_shown));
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
  form("green_form", s.green_form);
  form("lightblue_form", s.lightblue_form);
  form("red_form", s.red_form);
  form("green_prev_form", s.green_prev_form);
  form("lightblue_prev_form", s.lightblue_prev_form);
  form("red_prev_form", s.red_prev_form);
  integer("green_count", s.green_count);
  integer("lightblue_count", s.lightblue_count);
  integer("red_count", s.red_count);
  integer("slot_change_count", s.slot_change_count);
  integer("slot_change_mark", s.slot_change_mark);
  integer("slot_total_mark", s.slot_total_mark);
  integer("vertex_on", s.vertex_on);
  integer("afterimage_on", s.afterimage_on);
  integer("grid_on", s.grid_on);
  integer("step_entry_active", s.step_entry_active);
  integer("move_dialog_open", s.move_dialog_open);
  integer("transform_kind", s.transform_kind);
  line("shift_x", number(s.shift_x));
  line("shift_y", number(s.shift_y));
  integer("challenge_on", s.challenge_on);
  integer("challenge_tries", s.challenge_tries);
  integer("challenge_solved", s.challenge_solved);
  integer("challenge_moves", s.challenge_moves);
  integer("series_completed", s.series_completed);
  auto points = [&](const char* name, const std::array<float, 5>& values) {
    // Entries 0 and 1 are no target points, so they stay out of the dump.
    line(name, number(values[2]) + "," + number(values[3]) + "," + number(values[4]));
  };
  points("target_x", s.target_x);
  points("target_px", s.target_px);
  points("target_py", s.target_py);
  std::string caught;
  // Starts at 1 because entry 0 holds no icon; the comma goes before each value but the first, so
  // none trails.
  for (std::size_t i = 1; i <= 10; ++i) {
    if (i > 1) caught += ',';
    caught += std::to_string(s.caught_pictures[i]);
  }
  line("caught_pictures", caught);
  // A 24-bit state fits even a 32-bit long, so it cannot print as negative.
  integer("random_state", static_cast<long>(s.random_state));
  integer("help_key_pressed", s.help_key_pressed);
  integer("click_kind", s.click_kind);
  integer("pointer_x", s.pointer_x);
  integer("pointer_y", s.pointer_y);
  line("command_code", s.command_code);
  return out;
}

}  // namespace core
