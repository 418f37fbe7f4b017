// The click wait. Each poll repaints its feedback even when the pointer has not moved; the
// texts are the same as on the previous poll, so the screen does not change visibly, and a text
// that shows state (the step width, the registration warnings, the form preview) is always up
// to date. Nothing waits for a button to be released: a button still down when the next wait
// starts ends it on its first poll, which is how holding △ keeps stepping a coefficient.
#include "app/click_wait.hpp"

#include <cstdint>
#include <string>

#include "app/buttons.hpp"
#include "core/app.hpp"
#include "help/help_texts.hpp"
#include "panels/coefficient_panel.hpp"

namespace app {
namespace {

// Help mode: highlight and help text of the button under the pointer. Buttons outside the
// coefficient panel leave whatever highlight is on screen.
void help_mode_feedback(App& app, const Button* button) {
  if (button == nullptr) {
    panels::show_panel_highlight(app, Command::none);
    help::show_intro_text(app);
    return;
  }
  if (button->highlight) panels::show_panel_highlight(app, button->command);
  switch (button->shown) {
    case HelpShown::always:
      show_button_help(app, *button);
      break;
    case HelpShown::while_off:
      if (app.s.*button->switch_on == 0) {
        show_button_help(app, *button);
      } else {
        help::show_release_hint(app);
      }
      break;
    case HelpShown::while_slot_used:
      if (app.s.slot(button->slot).count != 0) show_button_help(app, *button);
      break;
  }
}

// A challenge problem is on screen: highlight only, the help area belongs to the challenge.
void challenge_feedback(App& app, const Button* button) {
  panels::show_panel_highlight(
      app, button != nullptr && button->highlight ? button->command : Command::none);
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
    const Button* button = button_at(s.pointer_x, s.pointer_y);
    if (s.challenge_tries == 0) {
      help_mode_feedback(app, button);
    } else {
      challenge_feedback(app, button);
    }
    m.screen.set_text_colour(7);
    s.click_kind = static_cast<core::ClickKind>(2 * (left != 0 ? 1 : 0) + (right != 0 ? 1 : 0));
  } while (s.click_kind == core::ClickKind::none);
  m.mouse.hide_pointer();
}

}  // namespace app
