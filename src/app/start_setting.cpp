// The starting state of a lesson: reading the words of an address or a command line, and
// setting them at start-up.
#include "app/start_setting.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/app.hpp"
#include "core/colours.hpp"
#include "core/slots.hpp"
#include "graph/curve.hpp"
#include "graph/equation.hpp"
#include "graph/graph_area.hpp"
#include "machine/screen/number_picture.hpp"
#include "panels/menu_panel.hpp"
#include "texts/text_id.hpp"

namespace app {
namespace {

using core::Coefficients;
using core::Form;
using texts::TextId;

// These limits apply after a number has been read and rounded, so a value outside them is moved to
// the nearest limit and reported, not refused. The readers below turn words into a StartSetting
// without touching the program. apply_start_setting then copies it into the state, and
// show_start_setting draws what depends on it, so it has to come after.
constexpr float coefficient_minimum = -100.0f;
constexpr float coefficient_maximum = 100.0f;
constexpr float step_minimum = 0.1f;
constexpr float step_maximum = 10.0f;
constexpr std::size_t class_word_longest = 12;

struct SlotName {
  std::string_view name;
  core::Slot slot;
};
constexpr std::array<SlotName, 3> slot_names = {{
    {"green", core::Slot::green},
    {"lightblue", core::Slot::lightblue},
    {"red", core::Slot::red},
}};

constexpr std::array<std::string_view, 3> switch_names = {"grid", "afterimage", "vertex"};

// The text with spaces left out, "y =" in front taken off, x in lower case, and ² and the
// minus sign written as ^2 and -.
std::string normalised(std::string_view text) {
  // Spaces go first so that "y =" can be recognised at the end as "y=". For example "Y = −X² + 3"
  // becomes "y=-x^2+3" in the loop and "-x^2+3" on return.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("\xC2\xB2")) {  // ²
      out += "^2";
      // The two signs are several bytes long in UTF-8. The loop's own step passes one byte, so
      // only the remaining ones are skipped here: one for ², two for the minus sign.
      ++i;
    } else if (rest.starts_with("\xE2\x88\x92")) {  // − (minus sign)
      out += '-';
      i += 2;
    } else if (text[i] == ' ' || text[i] == '\t') {
      continue;
    } else if (text[i] == 'X') {
      out += 'x';
    } else if (text[i] == 'Y') {
      out += 'y';
    } else {
      out += text[i];
    }
  }
  if (out.starts_with("y=")) out.erase(0, 2);
  return out;
}

// Reads a plain decimal number ("2", "0.5", ".5", "12.25") at `at`; nothing when none is there.
std::optional<float> read_number(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  std::size_t i = at;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  std::size_t digits = i - start;
  if (i < text.size() && text[i] == '.') {
    ++i;
    const std::size_t fraction_start = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    digits += i - fraction_start;
  }
  // The point is not counted as a digit, so "." alone is no number while "5." is read as 5. On
  // refusal `at` has not moved, and the caller can try something else at the same place.
  if (digits == 0 || digits > 12) return std::nullopt;
  const std::string number(text.substr(start, i - start));
  at = i;
  return static_cast<float>(std::strtod(number.c_str(), nullptr));
}

// A sign at `at`: -1 for "-", 1 for "+" or none (when `required`, none is no sign).
std::optional<float> read_sign(std::string_view text, std::size_t& at, bool required) {
  // The sign is passed in the same expression that compares it, so `at` then stands on what
  // follows.
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) return text[at++] == '-' ? -1 : 1;
  if (required) return std::nullopt;
  return 1.0f;
}

bool read_literal(std::string_view text, std::size_t& at, std::string_view literal) {
  if (!text.substr(at).starts_with(literal)) return false;
  at += literal.size();
  return true;
}

// The factor in front of x, x^2 or a bracket: a number with an optional "*", or none (1).
std::optional<float> read_factor(std::string_view text, std::size_t& at) {
  std::size_t i = at;
  const auto number = read_number(text, i);
  if (!number) return 1.0f;
  // Without a "*", a number must be followed by x, a bracket or the end of the text. "2(x" and
  // "2*(x" both give 2, while "2+" is refused.
  if (!read_literal(text, i, "*") && i < text.size() && text[i] != 'x' && text[i] != '(') {
    return std::nullopt;
  }
  at = i;
  return number;
}

// a(x - p)^2 + q, the a, the bracket's number and q each optional.
std::optional<StartFunction> read_vertex_form(std::string_view text) {
  std::size_t at = 0;
  // This optional is never empty because the sign is not required, so it is used below without a
  // test.
  const auto sign = read_sign(text, at, false);
  const auto a = read_factor(text, at);
  if (!a || !read_literal(text, at, "(x")) return std::nullopt;
  float p = 0.0f;
  if (!read_literal(text, at, ")")) {
    const auto inner_sign = read_sign(text, at, true);
    const auto inner = inner_sign ? read_number(text, at) : std::nullopt;
    if (!inner || !read_literal(text, at, ")")) return std::nullopt;
    // The bracket holds x - p, so p has the opposite sign of what is written. In "-2(x-3)^2+4" the
    // inner sign is -1 and the number 3, which gives p = 3 and the function {-2, 3, 4}.
    p = -(*inner_sign * *inner);
  }
  if (!read_literal(text, at, "^2")) return std::nullopt;
  float q = 0.0f;
  if (at < text.size()) {
    const auto q_sign = read_sign(text, at, true);
    const auto value = q_sign ? read_number(text, at) : std::nullopt;
    // q must be the last thing in the text; anything after it refuses the whole function.
    if (!value || at != text.size()) return std::nullopt;
    q = *q_sign * *value;
  }
  // Adding 0.0f turns a negative zero into a plain one: "(x+0)^2" gives p = -(1 * 0), which is -0.
  return StartFunction{{*sign * *a, p + 0.0f, q}, Form::vertex};
}

// ax^2 + bx + c: terms in any order, each at most once.
std::optional<StartFunction> read_standard_form(std::string_view text) {
  std::array<std::optional<float>, 3> terms{};
  std::size_t at = 0;
  while (at < text.size()) {
    // Only the first term may go without a sign. This also refuses "x2", where a number follows x
    // directly.
    const auto sign = read_sign(text, at, at != 0);
    if (!sign) return std::nullopt;
    std::size_t i = at;
    const auto number = read_number(text, i);
    if (number && i < text.size() && text[i] == '*') ++i;
    std::size_t power = 0;
    // x^2 has to be tried before x, which would match its beginning and leave "^2" behind.
    if (read_literal(text, i, "x^2")) {
      power = 2;
    } else if (read_literal(text, i, "x")) {
      power = 1;
    } else if (!number) {
      return std::nullopt;
    }
    // A bare number takes no "*".
    if (power == 0 && text[i - 1] == '*') return std::nullopt;
    // The highest power comes first, in the order of the coefficients: "1-3x+2x^2" fills the
    // places 2, 1 and 0 and gives {2, -3, 1}.
    auto& term = terms[2 - power];
    // A power that is already filled refuses the text, so "x+x" is not added up to 2x.
    if (term) return std::nullopt;
    term = *sign * (number ? *number : 1.0f);
    at = i;
  }
  if (!terms[0] && !terms[1] && !terms[2]) return std::nullopt;
  return StartFunction{{terms[0].value_or(0.0f), terms[1].value_or(0.0f), terms[2].value_or(0.0f)},
                       Form::standard};
}

// A rounded number as a teacher writes it: "100", "-0.5", "0.1".
std::string shown_number(float v) {
  const std::string pictured = platform::format_picture(v, "#####.#");
  std::string shown = pictured.substr(pictured.find_first_not_of(' '));
  if (shown.ends_with(".0")) shown.resize(shown.size() - 2);
  return shown;
}

// Rounds to one decimal and holds to [minimum, maximum]; says so in `problems` when it held.
float rounded_and_held(float v, float minimum, float maximum, const StartWord& word,
                       const platform::TextCatalogue& texts, std::vector<StartProblem>& problems) {
  const float rounded = core::round_tenth(v);
  const float held = std::clamp(rounded, minimum, maximum);
  // Rounding alone is not reported. A step of 10.04 becomes 10.0 silently, while 0.04 rounds to
  // 0.0, is raised to 0.1 and is reported.
  if (held != rounded) {
    problems.push_back(
        {StartProblemKind::held,
         texts.fill(TextId::start_problem,
                    {word.written, texts.fill(TextId::start_held,
                                              {shown_number(rounded), shown_number(minimum),
                                               shown_number(maximum), shown_number(held)})})});
  }
  return held;
}

void say_bad(std::vector<StartProblem>& problems, const platform::TextCatalogue& texts,
             const StartWord& word, TextId reason) {
  problems.push_back(
      {StartProblemKind::bad, texts.fill(TextId::start_problem, {word.written, texts(reason)})});
}

// Accepts 1 to 12 ASCII letters, digits, hyphens and underscores. The ranges are spelled out, so
// the result does not depend on the locale.
bool is_class_word(std::string_view word) {
  if (word.empty() || word.size() > class_word_longest) return false;
  return std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '_';
  });
}

// The -1 for any other character is what percent_decoded tests to tell a real escape from a stray
// percent sign.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%2B" becomes 2 * 16 + 11 = 43, a plus sign. A percent sign without two hex digits after it is
// copied as it stands, and "+" stays a plus instead of becoming a space, so "x^2+1" can be written
// directly. Decoding goes byte by byte, so an escaped ² comes out as the two bytes that normalised
// looks for.
std::string percent_decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 &&
        hex_digit(text[i + 2]) >= 0) {
      out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Reads one function word into `target`, rounded and held.
void read_function_word(const StartWord& word, const platform::TextCatalogue& texts,
                        std::optional<StartFunction>& target, std::vector<StartProblem>& problems) {
  // A word without a value is reported in the same way as one that cannot be read. In both cases
  // `target` keeps what an earlier word gave it.
  const auto function = word.value ? read_function(*word.value) : std::nullopt;
  if (!function) {
    say_bad(problems, texts, word, TextId::start_not_function);
    return;
  }
  // The coefficients are held one by one, so a single word can add up to three problems and still
  // set the function.
  StartFunction held = *function;
  for (float Coefficients::*field :
       {&Coefficients::a, &Coefficients::b_or_p, &Coefficients::c_or_q}) {
    held.fn.*field = rounded_and_held(held.fn.*field, coefficient_minimum, coefficient_maximum,
                                      word, texts, problems);
  }
  target = held;
}

}  // namespace

bool StartSetting::empty() const {
  return !function && std::none_of(slots.begin(), slots.end(), [](const auto& s) { return s; }) &&
         !grid && !afterimage && !vertex && !step_width && class_word.empty();
}

bool is_start_switch(std::string_view name) {
  return std::find(switch_names.begin(), switch_names.end(), name) != switch_names.end();
}

// Names are compared exactly, in lower case: "Green" is not a start word.
bool is_start_word(std::string_view name) {
  return name == "y" || name == "step" || name == "class" || is_start_switch(name) ||
         std::any_of(slot_names.begin(), slot_names.end(),
                     [name](const SlotName& s) { return s.name == name; });
}

std::optional<StartFunction> read_function(std::string_view text) {
  const std::string plain = normalised(text);
  if (plain.empty()) return std::nullopt;
  // A bracket alone decides the form, and there is no second try: "(x^2)+1" is refused as a vertex
  // form although it has no square bracket term. The coefficients are returned as written;
  // read_function_word does the rounding and holding.
  if (plain.find('(') != std::string::npos) return read_vertex_form(plain);
  return read_standard_form(plain);
}

StartReading read_start_words(const std::vector<StartWord>& words,
                              const platform::TextCatalogue& texts, bool unknown_names_silent) {
  StartReading reading;
  StartSetting& setting = reading.setting;
  auto& problems = reading.problems;
  // A bad word is reported and the rest are still read. When a name comes twice, the later usable
  // word replaces the earlier one.
  for (const StartWord& word : words) {
    const auto slot = std::find_if(slot_names.begin(), slot_names.end(),
                                   [&word](const SlotName& s) { return s.name == word.name; });
    if (word.name == "y") {
      read_function_word(word, texts, setting.function, problems);
    } else if (slot != slot_names.end()) {
      read_function_word(word, texts, setting.slots[core::slot_index(slot->slot)], problems);
    } else if (is_start_switch(word.name)) {
      // A switch without a value counts as on, so "grid" and "grid=1" mean the same, "grid=0" is
      // off and "grid=yes" is reported.
      bool on = true;
      if (word.value && *word.value != "1") {
        if (*word.value != "0") {
          say_bad(problems, texts, word, TextId::start_not_switch);
          continue;
        }
        on = false;
      }
      (word.name == "grid"     ? setting.grid
       : word.name == "vertex" ? setting.vertex
                               : setting.afterimage) = on;
    } else if (word.name == "step") {
      std::size_t at = 0;
      const std::string value = word.value ? normalised(*word.value) : std::string();
      const auto number = read_number(value, at);
      // The number must fill the whole value. As read_number takes no sign, "-1" is reported here
      // and never reaches the holding to the minimum.
      if (!number || at != value.size()) {
        say_bad(problems, texts, word, TextId::start_not_step);
        continue;
      }
      setting.step_width =
          rounded_and_held(*number, step_minimum, step_maximum, word, texts, problems);
    } else if (word.name == "class") {
      if (!word.value || !is_class_word(*word.value)) {
        say_bad(problems, texts, word, TextId::start_not_class_word);
        continue;
      }
      setting.class_word = *word.value;
    } else if (!unknown_names_silent) {
      say_bad(problems, texts, word, TextId::start_unknown);
    }
  }
  return reading;
}

std::vector<StartWord> address_words(std::string_view query) {
  if (query.starts_with("?")) query.remove_prefix(1);
  std::vector<StartWord> words;
  while (!query.empty()) {
    // Without a further "&" the search gives npos, and the minimum turns that into the rest of the
    // query.
    const std::size_t end = std::min(query.find('&'), query.size());
    const std::string_view part = query.substr(0, end);
    query.remove_prefix(std::min(end + 1, query.size()));
    if (part.empty()) continue;
    // Splitting comes before decoding, so an escaped "&" or "=" stays part of its name or value.
    // Only the first "=" separates: "y=y=x^2" has the value "y=x^2". Without one, the whole part
    // is the name and the value stays unset, which read_start_words tells apart from an empty
    // value.
    const std::size_t equals = part.find('=');
    StartWord word;
    word.name = percent_decoded(part.substr(0, equals));
    if (equals != std::string_view::npos) word.value = percent_decoded(part.substr(equals + 1));
    word.written = word.value ? word.name + "=" + *word.value : word.name;
    words.push_back(std::move(word));
  }
  return words;
}

void apply_start_setting(App& app, const StartSetting& setting) {
  auto& s = app.s;
  if (setting.step_width) s.step_width = *setting.step_width;
  s.class_word = setting.class_word;
  if (setting.function) {
    s.current_fn = setting.function->fn;
    s.preview_fn = s.current_fn;
    s.current_form = setting.function->form;
    // The background colour shows which form is in use, so it has to change together with
    // current_form.
    app.m.screen.set_palette(core::colour::background, s.current_form == Form::standard
                                                           ? core::colour::standard_form_background
                                                           : core::colour::vertex_form_background);
  }
  for (const core::SlotInfo& info : core::slot_table) {
    const auto& start = setting.slots[core::slot_index(info.slot)];
    if (!start) continue;
    core::SlotState& slot = s.slot(info.slot);
    slot.record = start->fn;
    slot.form = start->form;
    // register_slot keeps the form of the replaced function here. A slot filled at the start has
    // no earlier one, so both forms are the same.
    slot.prev_form = start->form;
    // recall_slot ignores a slot whose count is 0, so without this the function could not be
    // brought back.
    core::count_up(slot.count);
  }
  // The slots were filled before the first edit: that edit erases the yellow curve as usual.
  s.slot_change_count = s.slot_count_total();
  s.slot_change_mark = s.slot_change_count;
  s.slot_total_mark = s.slot_change_count;
  s.grid_on = setting.grid ? 1 : 0;
  s.afterimage_on = setting.afterimage ? 1 : 0;
}

void show_start_setting(App& app, const StartSetting& setting) {
  auto& s = app.s;
  if (setting.empty()) return;
  // What the first screen leaves out, drawn as the grid and registration buttons draw it, the
  // yellow curve on top.
  if (s.grid_on != 0) graph::draw_grid(app);
  // The grid is drawn before the axes and curves because its lines paint over what is already
  // there.
  graph::draw_axes(app);
  graph::redraw_slots(app);
  graph::draw_curve(app, s.current_fn, core::colour::yellow, s.current_form);
  // The vertex switch is set only here, as apply_start_setting leaves it alone. The marker is
  // drawn for current_fn, which must already hold the starting function.
  if (setting.vertex) {
    s.vertex_on = 1;
    graph::show_vertex(app, s.current_fn);
  }
  panels::draw_menu_panel(app);
}

}  // namespace app
