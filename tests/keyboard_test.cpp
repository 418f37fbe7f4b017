// The keyboard pointer: a whole lesson with the keyboard alone, the keys against the mouse they
// stand for, the driver's limits in a dialog, the order Tab visits the buttons in, and the
// script's key lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/buttons.hpp"
#include "app/state_dump.hpp"
#include "machine/input/pointer_keys.hpp"
#include "session/recorder.hpp"
#include "session/script.hpp"
#include "session_fixture.hpp"

namespace {

using core::Command;

// `times` presses of a key, each followed by `wait_ms` (none when 0).
std::string keys(const std::string& name, int times, int wait_ms = 0) {
  std::string line = "key " + name + "\n";
  if (wait_ms > 0) line += "wait " + std::to_string(wait_ms) + "\n";
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

// One value of a state dump ("name.state").
std::string state_value(const session::Session& s, const std::string& file,
                        const std::string& name) {
  std::istringstream lines(s.read_dump(file));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(name + "=", 0) == 0) return line.substr(name.size() + 1);
  }
  return "(missing)";
}

// The centre of a button as Tab reaches it.
platform::PointerPosition centre_of(core::Command command) {
  const auto table = app::button_table();
  const auto rectangles = app::button_rectangles();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].command != command) continue;
    const platform::Rect& r = rectangles[i];
    return {(r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2};
  }
  return {-1, -1};
}

std::string position_of(core::Command command) {
  const platform::PointerPosition p = centre_of(command);
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

// The Tab presses (Shift+Tab where `back`) that bring the keyboard pointer from `from` to the
// button of `to`, by the keyboard pointer's own rule over the button table: the recall boxes of
// slots that hold no function in `state` are passed by. 0 where it never gets there.
int presses(platform::PointerPosition from, core::Command to, bool back, const core::State& state) {
  platform::PointerKeys keys;
  keys.set_buttons(app::button_rectangles());
  keys.set_skip_rule([&state](const platform::Rect& r) {
    const app::Button* button = app::button_at((r.x0 + r.x1) / 2, (r.y0 + r.y1) / 2);
    return button != nullptr && button->shown == app::HelpShown::while_slot_used &&
           state.slot(button->slot).count == 0;
  });
  const platform::Rect screen{0, 0, 639, 399};
  platform::PointerPosition at = from;
  for (int n = 1; n <= static_cast<int>(app::button_table().size()) + 1; ++n) {
    keys.key({platform::Key::tab, true, back, false});
    at = keys.take_moves(at.x, at.y, screen).value_or(at);
    if (app::hit_map(at.y, at.x) == to) return n;
  }
  return 0;
}

// The key lines that take the pointer from where `script` leaves it (run to its end) to the
// button of `to`.
std::string tabs_to(const std::string& script, core::Command to, bool back = false) {
  // A folder of its own for each test, which ctest may run beside the others.
  const std::string name = std::string("keyboard_probe_") +
                           testing::UnitTest::GetInstance()->current_test_info()->name();
  session::Session s(name, script + "wait 10\nstate probe\n");
  const platform::PointerPosition at{std::stoi(state_value(s, "probe.state", "mouse_x")),
                                     std::stoi(state_value(s, "probe.state", "mouse_y"))};
  const int n = presses(at, to, back, s.state());
  EXPECT_GT(n, 0) << "Tab never reaches " << app::command_code(to);
  return keys(back ? "shift+tab" : "tab", n);
}

TEST(KeyboardPointer, TabVisitsEveryButtonInReadingOrderAndShiftTabGoesBack) {
  // The table's rows stand in Tab order.
  std::vector<std::string> order;
  for (const app::Button& button : app::button_table()) order.emplace_back(button.code);
  const auto c_letter =
      static_cast<std::size_t>(std::find(order.begin(), order.end(), "cn") - order.begin());
  ASSERT_LT(c_letter, order.size());
  platform::PointerKeys keys;
  keys.set_buttons(app::button_rectangles());
  const platform::Rect screen{0, 0, 639, 399};
  // From the park position (row 80, column 570, no button) the next button is the c letter.
  int x = 570;
  int y = 80;
  std::vector<std::string> visited;
  for (std::size_t i = 0; i < order.size() + 1; ++i) {
    keys.key({platform::Key::tab, true, false, false});
    const auto to = keys.take_moves(x, y, screen);
    ASSERT_TRUE(to.has_value());
    x = to->x;
    y = to->y;
    visited.push_back(std::string(app::command_code(app::hit_map(y, x))));
  }
  const auto from = order.begin() + static_cast<std::ptrdiff_t>(c_letter);
  std::vector<std::string> expected(from, order.end());
  expected.insert(expected.end(), order.begin(), from + 1);
  EXPECT_EQ(visited, expected);
  // Back: every button again, in the reverse order.
  std::vector<std::string> back;
  for (std::size_t i = 0; i < order.size(); ++i) {
    keys.key({platform::Key::tab, true, true, false});
    const auto to = keys.take_moves(x, y, screen);
    x = to->x;
    y = to->y;
    back.push_back(std::string(app::command_code(app::hit_map(y, x))));
  }
  std::vector<std::string> reversed;
  for (std::size_t i = 0; i < order.size(); ++i) {
    reversed.push_back(order[(c_letter + 2 * order.size() - 1 - i) % order.size()]);
  }
  EXPECT_EQ(back, reversed);
}

// A recall box is drawn only while its slot holds a function, and only then does Tab stop on
// it: from the start position Shift+Tab goes to △ of c, over the three empty boxes; once red
// holds a function, to the red box, and the two empty ones are still passed by.
TEST(KeyboardPointer, TabPassesTheRecallBoxesWhileTheirSlotIsEmpty) {
  const std::string back_from_start = "move 320 200\nwait 100\n" + keys("shift+tab", 1, 100);
  const std::string script = back_from_start + "state empty\n" + "click 440 263\nwait 1000\n" +
                             back_from_start + "state red\n" + keys("shift+tab", 1, 100) +
                             "state before_red\n";
  session::Session s("keyboard_recall_boxes", script);
  ASSERT_EQ(s.status(), 0) << s.end_message();
  EXPECT_EQ(
      state_value(s, "empty.state", "pointer_x") + "," + state_value(s, "empty.state", "pointer_y"),
      position_of(Command::c_up));
  EXPECT_EQ(state_value(s, "red.state", "red_count"), "1");
  EXPECT_EQ(
      state_value(s, "red.state", "pointer_x") + "," + state_value(s, "red.state", "pointer_y"),
      position_of(Command::recall_red));
  EXPECT_EQ(state_value(s, "before_red.state", "pointer_x") + "," +
                state_value(s, "before_red.state", "pointer_y"),
            position_of(Command::c_up));
}

TEST(KeyboardPointer, TabSkipsButtonsOutsideTheLimitsAndStaysWithoutAny) {
  platform::PointerKeys keys;
  keys.set_buttons(app::button_rectangles());
  // The menu panel only: Tab goes round its nine cells.
  const platform::Rect menu{430, 297, 611, 387};
  keys.key({platform::Key::tab, true, false, false});
  auto to = keys.take_moves(500, 310, menu);
  ASSERT_TRUE(to.has_value());
  EXPECT_EQ(app::command_code(app::hit_map(to->y, to->x)), "gl");
  // A strip without any button centre: the pointer stays.
  const platform::Rect strip{0, 0, 400, 399};
  keys.key({platform::Key::tab, true, false, false});
  to = keys.take_moves(100, 100, strip);
  ASSERT_TRUE(to.has_value());
  EXPECT_EQ(*to, (platform::PointerPosition{100, 100}));
}

// A lesson with the keyboard alone, in the order a class might go: step the coefficients to
// y = 2x² + 3x + 1, look at the exact values, change the form, register the function in red,
// move it three to the right, then catch a challenge problem.
// The Tab presses of each step are counted over the button table from where the step before left
// the pointer.
TEST(KeyboardPointer, AWholeLessonWithTheKeyboardAlone) {
  // Steps: Shift+Tab from the middle of the screen to △ of a (the recall boxes are passed by
  // while nothing is registered).
  std::string script = "move 320 200\nwait 100\n";
  script += tabs_to(script, Command::a_up, true);
  script += keys("space", 2, 200);
  script += tabs_to(script, Command::b_up) + keys("space", 6, 200);
  script += tabs_to(script, Command::c_up) + keys("space", 2, 200) + "state steps\n";
  // 型変更: the right button (Shift+Enter) for the exact values, closed with Space, then Space
  // for the change itself.
  script += tabs_to(script, Command::change_form) + "wait 300\n" + keys("shift+enter", 1, 500) +
            "text exact\n";
  script += keys("space", 1, 500);
  script += tabs_to(script, Command::change_form, true) + keys("space", 1, 500);
  script += "state form\n";
  // Registration in red, from where the change of form parked the pointer.
  script += tabs_to(script, Command::register_red) + keys("space", 1, 500) + "state registered\n";
  // 移動: up into the X translation, down and right onto △ of the dial, three steps, 決定. The
  // red recall box is a stop of Tab now that red holds a function.
  script += tabs_to(script, Command::move) + keys("space", 1, 1200) + keys("up", 3) +
            keys("space", 1, 500);
  script += keys("down", 1) + keys("right", 4) + keys("space", 3, 300) + keys("right", 4);
  script += keys("space", 1, 500) + "state moved\n";
  // 挑戦 at a fixed time of day: a = 1.5, p = -6, q = -5 in the vertex form.
  script += tabs_to(script, Command::challenge) + "clock 10:46:07.000\n" + keys("space", 1, 1000) +
            "state problem\n";
  script += tabs_to(script, Command::a_up) + keys("space", 1, 300);
  script += tabs_to(script, Command::b_down) + keys("space", 12, 300);
  script += tabs_to(script, Command::c_down) + keys("space", 10, 300) + "wait 3000\n";
  session::Session s("keyboard_lesson", script);
  ASSERT_EQ(s.status(), 0) << s.end_message();

  EXPECT_EQ(state_value(s, "steps.state", "current_fn"), "2,3,1");
  EXPECT_EQ(state_value(s, "steps.state", "command_code"), "cu");
  EXPECT_NE(s.read_dump("exact.txt").find("p=  -0.750000"), std::string::npos);
  EXPECT_NE(s.read_dump("exact.txt").find("q=  -0.125000"), std::string::npos);
  EXPECT_EQ(state_value(s, "form.state", "current_form"), "1");
  EXPECT_EQ(state_value(s, "form.state", "current_fn"), "2,-0.800000012,-0.100000001");
  EXPECT_EQ(state_value(s, "registered.state", "command_code"), "c3");
  EXPECT_EQ(state_value(s, "registered.state", "slot_change_count"), "1");
  EXPECT_EQ(state_value(s, "moved.state", "transform_kind"), "1");
  EXPECT_EQ(state_value(s, "moved.state", "current_fn"), "2,2.20000005,-0.100000001");
  EXPECT_EQ(state_value(s, "problem.state", "challenge_target"), "1.5,-6,-5");
  EXPECT_EQ(state_value(s, "problem.state", "current_fn"), "1,0,0");
  // The catch: one problem solved, its snack collected, the next problem posed.
  EXPECT_EQ(s.state().challenge_solved, 1);
  EXPECT_NE(s.state().caught_pictures[1], 0);
  EXPECT_NE(s.state().challenge_prize, 0);
}

// Holding Space on a button is holding the left button there: the same steps, the same tones.
TEST(KeyboardPointer, HeldSpaceRepeatsLikeAHeldMouseButton) {
  const std::string from_middle = "move 320 200\nwait 100\n";
  const std::string to_a_up =
      from_middle + tabs_to(from_middle, Command::a_up, true) + "wait 100\n";
  session::Session by_key("keyboard_hold", to_a_up + "keydown space\nwait 700\nkeyup space\n");
  session::Session by_mouse("mouse_hold", to_a_up + "press left\nwait 700\nrelease\n");
  ASSERT_EQ(by_key.status(), 0);
  EXPECT_GT(by_key.state().current_fn.a, 2.0f);
  EXPECT_EQ(by_key.state().current_fn, by_mouse.state().current_fn);
  ASSERT_EQ(by_key.tones().size(), by_mouse.tones().size());
  for (std::size_t i = 0; i < by_key.tones().size(); ++i) {
    EXPECT_EQ(by_key.tones()[i].frequency_hz, by_mouse.tones()[i].frequency_hz) << i;
    EXPECT_EQ(by_key.tones()[i].start_seconds, by_mouse.tones()[i].start_seconds) << i;
  }
}

// The arrows move 8 pixels, with Shift 1, and the move dialog's limits hold them as a mouse.
TEST(KeyboardPointer, ArrowsStepAndTheDialogLimitsHoldThem) {
  std::string script = "move 300 300\nwait 10\n" + keys("right", 2) + keys("shift+down", 3) +
                       "wait 10\nstate stepped\n";
  // 移動 opens the dialog (x 416-629, y 160-192); the arrows cannot leave it.
  script += "click 460 342\nwait 1200\n" + keys("left", 40) + keys("up", 10) +
            "wait 10\nstate corner\n" + keys("right", 40) + keys("down", 10) +
            "wait 10\nstate far_corner\n";
  session::Session s("keyboard_arrows", script);
  EXPECT_EQ(state_value(s, "stepped.state", "mouse_x"), "316");
  EXPECT_EQ(state_value(s, "stepped.state", "mouse_y"), "303");
  EXPECT_EQ(state_value(s, "corner.state", "mouse_x"), "416");
  EXPECT_EQ(state_value(s, "corner.state", "mouse_y"), "160");
  EXPECT_EQ(state_value(s, "far_corner.state", "mouse_x"), "629");
  EXPECT_EQ(state_value(s, "far_corner.state", "mouse_y"), "192");
}

// In a dialog Tab goes through the dialog's own buttons.
TEST(KeyboardPointer, TabGoesThroughTheButtonsOfEachDialog) {
  // The value dial of 変化幅: ▽ △ 決定 取消 and round again.
  std::string script = session::command("520 312") + "wait 200\n";
  for (int i = 1; i <= 4; ++i) script += "key tab\nwait 20\nstate dial" + std::to_string(i) + "\n";
  script += "key tab\nkey tab\nwait 20\nkey space\nwait 500\n";  // 取消
  // The move dialog: from Y平行移動 (where the pointer enters) Shift+Tab reaches 原点対称.
  script += "click 460 342\nwait 1200\nkey shift+tab\nwait 20\nstate move\nkey space\nwait 1000\n";
  script += "state reflected\n";
  // After もどる, the explanation of a straight line: its one button, 了　解.
  script += session::command("520 372") + session::clicks("520 56", 2) +
            session::clicks("550 71", 2) + session::command("460 372") +
            "wait 1000\nkey tab\nwait 20\nstate explanation\n" + "key space\nwait 500\n";
  session::Session s("keyboard_dialogs", script);
  ASSERT_EQ(s.status(), 0) << s.end_message();
  const std::vector<std::string> dial_x = {"539", "569", "609", "519"};
  for (int i = 1; i <= 4; ++i) {
    const std::string dump = "dial" + std::to_string(i) + ".state";
    EXPECT_EQ(state_value(s, dump, "mouse_x"), dial_x[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(state_value(s, dump, "mouse_y"), "280") << i;
  }
  EXPECT_EQ(state_value(s, "move.state", "mouse_x"), "593");
  EXPECT_EQ(state_value(s, "move.state", "mouse_y"), "168");
  EXPECT_EQ(state_value(s, "reflected.state", "current_fn"), "-1,0,-0");
  EXPECT_EQ(state_value(s, "explanation.state", "mouse_x"), "296");
  EXPECT_EQ(state_value(s, "explanation.state", "mouse_y"), "314");
  // Closed with Space: the function is the straight line still, and Tab has the screen's
  // buttons again.
  EXPECT_EQ(s.state().current_fn, (core::Coefficients{0, 1, 0}));
  EXPECT_EQ(s.machine().pointer_keys.buttons().size(), app::button_table().size());
}

// A demonstration made with the keyboard is recorded as the pointer's moves and buttons, and
// its replay shows the same screen.
TEST(KeyboardPointer, ARecordingOfKeysReplaysToTheSameScreen) {
  const std::string pupil = keys("shift+tab", 7) + keys("space", 2, 100) + keys("tab", 4) +
                            "keydown space\nwait 400\nkeyup space\nwait 100\n" + keys("tab", 11) +
                            keys("space", 1, 500) + keys("tab", 1) + keys("space", 2, 300) +
                            keys("tab", 1) + keys("space", 1, 500);
  const auto [original, recorded] =
      session::record_session("keyboard_record", pupil, "recorded-keys.script");
  session::Session replay("keyboard_replay", recorded);
  EXPECT_NE(original->state().current_fn, (core::Coefficients{1, 0, 0}));
  EXPECT_EQ(app::dump_state(replay.state()), app::dump_state(original->state()));
  std::vector<std::uint32_t> a;
  std::vector<std::uint32_t> b;
  original->machine().compose(a, false);
  replay.machine().compose(b, false);
  EXPECT_TRUE(a == b);
}

// Escape held with Space is both buttons: the quit, wherever the pointer is.
TEST(KeyboardPointer, EscapeWithSpaceQuits) {
  session::Session s("keyboard_quit",
                     "move 200 200\nwait 10\nkeydown escape\nkey space\n"
                     "wait 5000\nstate never\n");
  EXPECT_EQ(s.status(), 0) << s.end_message();
  EXPECT_EQ(s.read_dump("never.state"), "");  // the program ended before this line
  // Escape alone, or Space alone, does not quit.
  session::Session alone("keyboard_no_quit",
                         "move 200 200\nwait 10\nkey escape\nwait 100\n"
                         "key space\nwait 100\nstate still\n");
  EXPECT_NE(alone.read_dump("still.state"), "");
}

TEST(KeyboardScript, KeyLinesAndTheirErrors) {
  const auto parsed = platform::parse_script(
      "key tab\nkey shift+tab\nkeydown space\nkeyup space\n"
      "key shift+enter\nkey f12\nkey printscreen\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<platform::ScriptCommand>>(parsed));
  const auto& commands = std::get<std::vector<platform::ScriptCommand>>(parsed);
  ASSERT_EQ(commands.size(), 7u);
  EXPECT_EQ(commands[1].key, platform::Key::tab);
  EXPECT_TRUE(commands[1].shift);
  EXPECT_EQ(commands[2].phase, platform::KeyPhase::down);
  EXPECT_EQ(commands[3].phase, platform::KeyPhase::up);
  EXPECT_EQ(commands[5].key, platform::Key::save_screen);
  EXPECT_EQ(commands[6].key, platform::Key::save_screen);
  for (const char* bad :
       {"key", "key tabb", "key shift+", "keydown help", "key tab tab", "keyup", "key ctrl+tab"}) {
    const auto result = platform::parse_script(bad);
    ASSERT_TRUE(std::holds_alternative<platform::ScriptError>(result)) << bad;
    EXPECT_NE(std::get<platform::ScriptError>(result).message.find("line 1"), std::string::npos);
  }
}

}  // namespace
