// The click wait. Each poll repaints its feedback even when the pointer has not moved; the
// texts are the same as on the previous poll, so the screen does not change visibly, and a text
// that shows state (the step width, the registration warnings, the form preview) is always up
// to date. Nothing waits for a button to be released: a button still down when the next wait
// starts ends it on its first poll, which is how holding △ keeps stepping a coefficient.
#include "app/click_wait.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/app.hpp"
#include "graph/form_change.hpp"
#include "input/help_texts.hpp"
#include "input/hit_map.hpp"
#include "panels/coefficient_panel.hpp"

namespace app {
namespace {

using panels::PanelHighlight;

struct CoefficientTarget {
  std::string_view code;
  PanelHighlight element;
};

constexpr std::array<CoefficientTarget, 9> coefficient_targets = {{
    {"an", PanelHighlight::a_letter},
    {"ad", PanelHighlight::a_down},
    {"au", PanelHighlight::a_up},
    {"bn", PanelHighlight::b_letter},
    {"bd", PanelHighlight::b_down},
    {"bu", PanelHighlight::b_up},
    {"cn", PanelHighlight::c_letter},
    {"cd", PanelHighlight::c_down},
    {"cu", PanelHighlight::c_up},
}};

std::optional<PanelHighlight> coefficient_element(std::string_view code) {
  for (const CoefficientTarget& target : coefficient_targets) {
    if (target.code == code) return target.element;
  }
  return std::nullopt;
}

// A menu switch: while it is on, its button shows the release hint instead of its own text.
struct SwitchButton {
  std::string_view code;
  std::int16_t core::State::*on;
};

constexpr std::array<SwitchButton, 4> switch_buttons = {{
    {"ch", &core::State::vertex_on},
    {"gl", &core::State::grid_on},
    {"ai", &core::State::afterimage_on},
    {"tr", &core::State::challenge_on},
}};

// The other buttons that always show their own text (the menu highlight is left alone).
constexpr std::array<std::string_view, 8> plain_buttons = {"de", "re", "ka", "quit",
                                                           "c1", "c2", "c3", "id"};

// A recall box shows its text only while its slot is in use; otherwise nothing changes.
struct RecallButton {
  std::string_view code;
  std::int16_t core::State::*count;
};

constexpr std::array<RecallButton, 3> recall_buttons = {{
    {"chmido", &core::State::green_count},
    {"chmizu", &core::State::lightblue_count},
    {"chaka", &core::State::red_count},
}};

// Help mode: highlight and help text of the element under the pointer. Buttons outside the
// coefficient panel leave whatever highlight is on screen.
void help_mode_feedback(App& app, std::string_view code) {
  if (const auto element = coefficient_element(code)) {
    panels::show_panel_highlight(app, *element);
    input::show_help_text(app, code);
    return;
  }
  for (const SwitchButton& button : switch_buttons) {
    if (button.code != code) continue;
    if (app.s.*button.on == 0) {
      input::show_help_text(app, code);
    } else {
      input::show_release_hint(app);
    }
    return;
  }
  for (std::string_view button : plain_buttons) {
    if (button != code) continue;
    input::show_help_text(app, code);
    if (code == "ka") graph::preview_form_change(app);
    return;
  }
  for (const RecallButton& button : recall_buttons) {
    if (button.code != code) continue;
    if (app.s.*button.count != 0) input::show_help_text(app, code);
    return;
  }
  panels::show_panel_highlight(app, PanelHighlight::none);
  input::show_intro_text(app);
}

// A challenge problem is on screen: highlight only, the help area belongs to the challenge.
void challenge_feedback(App& app, std::string_view code) {
  panels::show_panel_highlight(app, coefficient_element(code).value_or(PanelHighlight::none));
}

}  // namespace

void wait_for_click(App& app) {
  auto& s = app.s;
  auto& m = app.m;
  m.mouse.show_pointer();
  do {
    if (s.help_key_pressed == 1) {
      // The HELP key left the text cursor at row 20, column 1.
      m.screen.locate(20, 1);
      m.screen.print(std::string(14, ' '), platform::LineEnd::yes);
      s.help_key_pressed = 0;
    }
    int row = 0;
    int column = 0;
    int left = 0;
    int right = 0;
    m.mouse.read_pointer(row, column, left, right);
    s.pointer_y = static_cast<std::int16_t>(row);
    s.pointer_x = static_cast<std::int16_t>(column);
    const std::string code = input::hit_map(s.pointer_y, s.pointer_x);
    if (s.challenge_tries == 0) {
      help_mode_feedback(app, code);
    } else {
      challenge_feedback(app, code);
    }
    m.screen.set_text_colour(7);
    s.click_kind = static_cast<std::int16_t>(2 * (left != 0 ? 1 : 0) + (right != 0 ? 1 : 0));
  } while (s.click_kind == 0);
  m.mouse.hide_pointer();
}

}  // namespace app
