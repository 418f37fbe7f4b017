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

// Whether two buttons touch, so that the pointer goes from one to the other without passing a
// spot where there is no button.
bool touching(const Button& a, const Button& b) {
  return a.area.x0 <= b.area.x1 + 1 && b.area.x0 <= a.area.x1 + 1 && a.area.y0 <= b.area.y1 + 1 &&
         b.area.y0 <= a.area.y1 + 1;
}

// Help mode: highlight and help text of the button under the pointer. Buttons outside the
// coefficient panel leave whatever highlight is on screen. `before` is the button under the
// pointer at the read before (nullptr where there was none).
void help_mode_feedback(App& app, const Button* button, const Button* before) {
  if (button == nullptr) {
    panels::show_panel_highlight(app, Command::none);
    help::show_intro_text(app);
    return;
  }
  // A jump straight onto a button far from the one before (Tab, or the mouse between two reads)
  // passed no spot without a button: the help rows get the introduction such a spot would have
  // shown on the way, so that a text that owns only some of the rows (a coefficient's) sits
  // under the introduction, as when the pointer comes along the panel.
  if (before != nullptr && before != button && !touching(*before, *button)) {
    help::show_intro_text(app);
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
  const Button* before = nullptr;  // the button under the pointer at the last read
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
      help_mode_feedback(app, button, before);
    } else {
      challenge_feedback(app, button);
    }
    before = button;
    m.screen.set_text_colour(7);
    s.click_kind = static_cast<core::ClickKind>(2 * (left != 0 ? 1 : 0) + (right != 0 ? 1 : 0));
  } while (s.click_kind == core::ClickKind::none);
  m.mouse.hide_pointer();
}

}  // namespace app
