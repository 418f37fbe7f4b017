// Start-up in its order: screen mode and clear, shared state, HELP trap, background colour,
// mouse check and set-up, first screen, HELP trap on, main loop.
#include "app/startup.hpp"

#include "app/buttons.hpp"
#include "app/describe_key.hpp"
#include "app/main_loop.hpp"
#include "app/start_setting.hpp"
#include "app/trace_key.hpp"
#include "core/app.hpp"
#include "core/colours.hpp"
#include "core/screen_frame.hpp"
#include "machine/seam/program_end.hpp"
#include "machine/seam/types.hpp"
#include "panels/working_screen.hpp"
#include "texts/text_id.hpp"

namespace app {

[[noreturn]] void start_program(App& app, const StartSetting& start) {
  auto& m = app.m;
  auto& s = app.s;
  // 1-2: the 640 x 400 graphics screen, cleared with its text.
  m.screen.select_mode();
  m.screen.clear();
  // 3-7: the shared state.
  s.current_fn = {1, 0, 0};
  s.empty_marker = core::empty_slot_value;
  core::empty_slots(s);
  s.preview_fn = s.current_fn;
  s.step_width = 0.5f;
  s.origin_px = 200;
  s.origin_py = 200;
  s.unit_px = 20;
  s.x_axis_end = 400;
  s.y_axis_end = 399;
  // 8: the HELP key trap, still off.
  m.keyboard.define_help_trap([&app] { help_key_handler(app); });
  m.keyboard.trap_off();
  // The window's close button ends the program like the quit command.
  m.on_quit_request = [&app] { quit_program(app); };
  // 9: dark blue background.
  m.screen.set_palette(core::colour::background, core::colour::standard_form_background);
  // A lesson's starting state, if one was given, replaces the start values.
  apply_start_setting(app, start);
  // 10: without a mouse driver the program tells so and ends before drawing anything.
  if (m.mouse.driver_check() != -1) {
    m.screen.print(m.text(texts::TextId::no_mouse_driver), platform::LineEnd::yes);
    m.screen.print(m.text(texts::TextId::forced_end), platform::LineEnd::yes);
    platform::end_program(1);
  }
  // 11-12: the mouse, confined to the screen.
  m.mouse.reset();
  m.mouse.limit_pointer(core::whole_screen);
  // The buttons the keyboard pointer's Tab visits: every button of the screen takes a click.
  m.pointer_keys.set_buttons(button_rectangles());
  // The labels of the buttons that print their own, for every redraw of the control side.
  app.button_labels = button_labels();
  // A recall box is drawn only while its slot holds a function; until then Tab passes it by.
  m.pointer_keys.set_skip_rule([&app](const platform::Rect& r) {
    const Button* button = button_at((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
    return button != nullptr && button->shown == HelpShown::while_slot_used &&
           app.s.slot(button->slot).count == 0;
  });
  // 13: the first screen.
  panels::full_redraw(app, s.current_fn);
  show_start_setting(app, start);
  // 14-15: HELP on, then the main loop. The trace and describe keys work from here on too.
  m.keyboard.trap_on();
  m.keyboard.define_trace_trap([&app] { trace_key_handler(app); });
  m.keyboard.define_describe_trap([&app] { describe_key_handler(app); });
  main_loop(app);
}

}  // namespace app
