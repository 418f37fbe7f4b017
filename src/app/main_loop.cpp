// The main loop: wait for a click, map its position to a command code and carry the command
// out. Nothing waits for a button to be released, so a held button repeats its command once per
// pass.
#include "app/main_loop.hpp"

#include <array>
#include <string_view>

#include "app/click_wait.hpp"
#include "app/commands.hpp"
#include "app/registration.hpp"
#include "app/startup.hpp"
#include "core/app.hpp"
#include "input/hit_map.hpp"
#include "panels/working_screen.hpp"

namespace app {
namespace {

struct LeftClickCommand {
  std::string_view code;
  void (*run)(App&);
};

// Tested in this order; a code in no row ("xx" included) does nothing.
constexpr std::array left_click_commands = {
    LeftClickCommand{"ad", edit_current_coefficient},
    LeftClickCommand{"au", edit_current_coefficient},
    LeftClickCommand{"bd", edit_current_coefficient},
    LeftClickCommand{"bu", edit_current_coefficient},
    LeftClickCommand{"cd", edit_current_coefficient},
    LeftClickCommand{"cu", edit_current_coefficient},
    LeftClickCommand{"an", edit_current_coefficient},
    LeftClickCommand{"bn", edit_current_coefficient},
    LeftClickCommand{"cn", edit_current_coefficient},
    LeftClickCommand{"c1", [](App& a) { register_slot(a, Slot::green); }},
    LeftClickCommand{"chmido", [](App& a) { recall_slot(a, Slot::green); }},
    LeftClickCommand{"c2", [](App& a) { register_slot(a, Slot::lightblue); }},
    LeftClickCommand{"chmizu", [](App& a) { recall_slot(a, Slot::lightblue); }},
    LeftClickCommand{"c3", [](App& a) { register_slot(a, Slot::red); }},
    LeftClickCommand{"chaka", [](App& a) { recall_slot(a, Slot::red); }},
    LeftClickCommand{"ch", toggle_vertex_display},
    LeftClickCommand{"de", enter_step_width},
    LeftClickCommand{"gl", switch_grid},
    LeftClickCommand{"re", reset_to_start},
    LeftClickCommand{"ai", toggle_afterimage},
    LeftClickCommand{"tr", challenge_command},
    LeftClickCommand{"ka", change_form_command},
    LeftClickCommand{"id", move_command},
    LeftClickCommand{"quit", quit_program},
};

void run_left_click_command(App& app) {
  for (const LeftClickCommand& command : left_click_commands) {
    if (command.code == app.s.command_code) return command.run(app);
  }
}

}  // namespace

[[noreturn]] void main_loop(App& app) {
  auto& s = app.s;
  for (;;) {
    wait_for_click(app);
    s.command_code = input::hit_map(s.pointer_y, s.pointer_x);
    switch (s.click_kind) {
      case 1:
        // The right button only opens the exact values of 型変更.
        if (s.command_code == "ka") explain_form_command(app);
        break;
      case 2:
        run_left_click_command(app);
        break;
      case 3:
        // Both buttons quit wherever the pointer is.
        panels::clear_screen(app);
        quit_program(app);
      default:
        break;
    }
  }
}

}  // namespace app
