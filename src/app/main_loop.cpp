// The main loop: wait for a click, find the button where it was and carry out that button's
// action for the mouse buttons pressed. Nothing waits for a button to be released, so a held
// button repeats its command once per pass.
#include "app/main_loop.hpp"

#include "app/buttons.hpp"
#include "app/click_wait.hpp"
#include "app/startup.hpp"
#include "core/app.hpp"
#include "panels/working_screen.hpp"

namespace app {

[[noreturn]] void main_loop(App& app) {
  auto& s = app.s;
  for (;;) {
    wait_for_click(app);
    s.command = hit_map(s.pointer_y, s.pointer_x);
    const Button* button = find_button(s.command);
    switch (s.click_kind) {
      case core::ClickKind::right:
        // The right button only opens the exact values of 型変更.
        if (button != nullptr && button->right != nullptr) button->right(app);
        break;
      case core::ClickKind::left:
        if (button != nullptr && button->left != nullptr) button->left(app);
        break;
      case core::ClickKind::both:
        // Both buttons quit wherever the pointer is.
        panels::clear_screen(app);
        quit_program(app);
      case core::ClickKind::none:
        break;
    }
  }
}

}  // namespace app
