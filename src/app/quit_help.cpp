// The program's only way out after start-up, and the HELP-key handler that shows the challenge
// target for two seconds between any two steps of whatever is running.
#include <string>

#include "app/startup.hpp"
#include "challenge/challenge.hpp"
#include "core/app.hpp"
#include "core/colours.hpp"
#include "core/screen_frame.hpp"
#include "graph/equation.hpp"
#include "machine/seam/program_end.hpp"

namespace app {
namespace {

// The challenge target on row 1 in red, read in the current form.
void print_challenge_target(App& app) {
  graph::print_equation(app, app.s.challenge_target, 1, core::colour::red,
                        graph::ListMode::equation_only, app.s.current_form);
}

}  // namespace

void help_key_handler(App& app) {
  auto& m = app.m;
  // Presses while the target is shown are discarded, not queued.
  m.keyboard.trap_off();
  app.s.help_key_pressed = 1;
  m.mouse.hide_pointer();
  // The interrupted step may be between setting a colour and printing in it; it gets its colour
  // back. The cursor is left at row 20, column 1, where the click wait blanks what it needs to.
  const int interrupted_colour = m.screen.text_colour();
  print_challenge_target(app);
  m.timed_wait(2.0);
  m.screen.locate(1, 52);
  m.screen.print(std::string(28, ' '), platform::LineEnd::yes);
  challenge::print_class_word(app);
  m.screen.set_text_colour(interrupted_colour);
  m.screen.locate(20, 1);
  m.keyboard.trap_on();
  m.mouse.show_pointer();
}

[[noreturn]] void quit_program(App& app) {
  // Drawing the axes and the dialogs narrow the clip rectangle; the clear must reach every pixel.
  app.m.screen.set_clip(core::whole_screen);
  app.m.screen.clear();
  app.m.pause(0);  // the blank screen is shown before the program ends
  platform::end_program(0);
}

}  // namespace app
