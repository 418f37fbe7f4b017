// Scripted sessions of the main loop: the coefficient steps and the value dial, the menu
// commands 頂点 変化幅 残像 もどる 終了, quitting with both buttons and the HELP key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buttons.hpp"
#include "session_fixture.hpp"

namespace {

using namespace buttons;

using session::clicks;
using session::command;
using session::hold;
using session::repeat;
using session::Session;

std::string click(std::string_view position) {
  return session::clicks(position);
}

const std::string blank_dial_row(29, ' ');

TEST(CoefficientSteps, DownOfAThreeTimesFromOne) {
  Session s("a_down_three", clicks(a_down, 3));
  EXPECT_EQ(s.state().current_fn, (core::Coefficients{-0.5f, 0, 0}));
  EXPECT_EQ(s.frequencies(1.5f), (std::vector<int>{1025, 1000, 975}));
  EXPECT_EQ(s.text(4, 72, 6), "  -0.5");
  EXPECT_EQ(s.text(2, 52, 28), "ｙ＝ -0.5ｘ²+  0.0ｘ+   0.0");
}

TEST(CoefficientSteps, HeldUpRepeatsOncePerPass) {
  Session s("a_up_held", hold(a_up, 1500) + "wait 200\n");
  const std::vector<int> tones = s.frequencies(1.5f);
  ASSERT_GE(tones.size(), 3u);
  for (std::size_t k = 0; k < tones.size(); ++k) {
    EXPECT_EQ(tones[k], 1075 + 25 * static_cast<int>(k)) << "step " << k;
  }
  EXPECT_EQ(s.state().current_fn.a, 1.0f + 0.5f * static_cast<float>(tones.size()));
}

// One press is one step however long it lasts, up to the repeat delay; held longer, the step
// repeats once per pass of the main loop until the release.
TEST(CoefficientSteps, StepsByTheLengthOfThePress) {
  struct Case {
    std::string press;
    int min_steps;
    int max_steps;
  };
  const std::vector<Case> cases = {
      {clicks(a_up), 1, 1},         // down for one read
      {hold(a_up, 100), 1, 1},      // an ordinary click
      {hold(a_up, 499), 1, 1},      // just short of the delay
      {hold(a_up, 501), 2, 2},      // just beyond it: one repeat
      {hold(a_up, 1500), 5, 1000},  // a second of repeats
  };
  for (const Case& c : cases) {
    Session s("a_up_press_length", c.press + "wait 300\n");
    const auto steps = static_cast<int>(s.frequencies(1.5f).size());
    EXPECT_GE(steps, c.min_steps) << c.press;
    EXPECT_LE(steps, c.max_steps) << c.press;
    EXPECT_EQ(s.state().current_fn.a, 1.0f + 0.5f * static_cast<float>(steps)) << c.press;
  }
}

// Where a held press repeats: only on the button where it went down, and only until the pointer
// leaves it; a press that began off every button never becomes a click.
TEST(Presses, AHeldPressRepeatsOnlyOnItsOwnButton) {
  const std::string on_a_up = std::string("move ") + a_up + "\npress left\nwait 1000\n";
  Session let_go("press_let_go", on_a_up + "release\nwait 300\n");
  Session slid("press_slid_off_and_back", on_a_up + "move 300 300\nwait 300\nmove " + a_up +
                                              "\nwait 1000\nrelease\nwait 300\n");
  ASSERT_GE(let_go.frequencies(1.5f).size(), 3u);
  EXPECT_EQ(slid.frequencies(1.5f), let_go.frequencies(1.5f)) << "coming back does not repeat";
  EXPECT_EQ(slid.state().current_fn, let_go.state().current_fn);
  Session from_graph("press_from_graph", std::string("move 300 300\npress left\nwait 200\nmove ") +
                                             a_up + "\nwait 1500\nrelease\nwait 300\n");
  EXPECT_TRUE(from_graph.frequencies(1.5f).empty());
  EXPECT_EQ(from_graph.state().current_fn, (core::Coefficients{1, 0, 0}));
}

// The keyboard's button keys follow the same rule: tapped, one step; held, a repeat.
TEST(Presses, KeysTappedStepOnceAndHeldRepeat) {
  const std::string on_a_up = std::string("move ") + a_up + "\nwait 100\n";
  for (const std::string_view tap :
       {"key space\n", "key enter\n", "keydown space\nwait 300\nkeyup space\n"}) {
    Session s("key_tap", on_a_up + std::string(tap) + "wait 300\n");
    EXPECT_EQ(s.frequencies(1.5f), (std::vector<int>{1075})) << tap;
  }
  Session held("key_held", on_a_up + "keydown enter\nwait 1500\nkeyup enter\nwait 300\n");
  EXPECT_GE(held.frequencies(1.5f).size(), 5u);
  // Shift+Enter is the right button: the exact values of 型変更, once.
  Session right("key_shift_enter", std::string("move ") + form_button +
                                       "\nwait 100\nkey shift+enter\nwait 500\ntext exact\n");
  EXPECT_EQ(right.dump_text("exact.txt", 24, 56, 6), "了　解");
}

// Both buttons quit also when the second goes down while the first is held.
TEST(Presses, BothButtonsOneAfterTheOtherQuit) {
  Session s("both_one_after_other", std::string("move 300 300\npress left\nwait 150\n") +
                                        "press both\nwait 100\nrelease\nwait 300\n" +
                                        click(vertex_button) + "wait 300\n");
  EXPECT_EQ(s.status(), 0);
  EXPECT_EQ(s.state().vertex_on, 0);
  EXPECT_EQ(s.text(2, 52, 28), std::string(28, ' '));
}

// A press and its release that both come while the program pauses (the 1-s 「残念ながら頂点は
// なし」 after 頂点 with a = 0) are kept until the program reads the pointer, as the window keeps a
// quick click, and the press rule decides: made late in the pause it steps a once, made early
// (older than the repeat delay when read) it is dropped.
TEST(Presses, APressInsideAPauseIsKeptForTheRule) {
  const std::string no_vertex = clicks(a_down, 2) + "wait 300\n" + click(vertex_button);
  struct Case {
    int press_after_ms;
    float a;
  };
  for (const Case c : {Case{800, 0.5f}, Case{200, 0.0f}}) {
    Session s("press_in_pause", no_vertex + "move " + a_up + "\nwait " +
                                    std::to_string(c.press_after_ms) +
                                    "\npress left\nwait 100\nrelease\nwait 1500\n");
    EXPECT_EQ(s.state().current_fn.a, c.a) << "pressed " << c.press_after_ms << " ms into it";
  }
}

// A double click as a hand makes it (80 ms down, the second press 150 ms after the first, on
// 変化幅 250 ms) on a button that opens a dialog: the second press was aimed at the screen before
// and acts on nothing in the dialog, although the dialog has moved the pointer onto one of its
// buttons. 移動 waits with nothing chosen, the letter a keeps 1.0 and the step width 0.5 after
// 決定.
TEST(Presses, ADoubleClickDoesNotActInTheDialogItOpens) {
  const auto double_click = [](const std::string& at, int gap_ms) {
    return "move " + at + "\npress left\nwait 80\nrelease\nwait " + std::to_string(gap_ms - 80) +
           "\npress left\nwait 80\nrelease\nwait 1500\n";
  };
  Session move("double_move",
               double_click(move_button, 150) + "state open\n" + click(cancel) + "wait 1000\n");
  EXPECT_NE(move.read_dump("open.state").find("\nmove_dialog_open=1\ntransform_kind=0\n"),
            std::string::npos)
      << move.read_dump("open.state");
  EXPECT_EQ(move.state().current_fn, (core::Coefficients{1, 0, 0}));
  Session letter("double_letter", double_click(a_letter, 150) + click(dial_accept) + "wait 1000\n");
  EXPECT_EQ(letter.state().current_fn.a, 1.0f);
  Session width("double_step_width",
                double_click(step_width_button, 250) + click(dial_accept) + "wait 1000\n");
  EXPECT_EQ(width.state().step_width, 0.5f);
  // Space tapped twice as quickly is one press too.
  Session keys("double_space", "move " + a_letter + "\nwait 100\nkey space\nwait 150\nkey space\n" +
                                   "wait 1500\n" + click(dial_accept) + "wait 1000\n");
  EXPECT_EQ(keys.state().current_fn.a, 1.0f);
}

// A wait costs what happens in it, not its length: while nothing happens the clock skips to the
// next line, and the click after a long wait is read at the very millisecond it is read when the
// pointer moves every 10 ms of the wait.
TEST(Waits, ALongWaitSkipsToWhatHappensNext) {
  const std::string then_click = click(a_up) + "wait 300\n";
  Session still("long_wait", "wait 100000\n" + then_click);
  std::string moving;
  for (int i = 0; i < 5000; ++i) moving += "move 300 300\nwait 10\nmove 301 300\nwait 10\n";
  Session moved("long_wait_moving", moving + then_click);
  EXPECT_LT(still.host().pointer_reads(), 100);
  ASSERT_EQ(still.host().played().size(), 1u);
  ASSERT_EQ(moved.host().played().size(), 1u);
  EXPECT_EQ(std::llround(still.host().played()[0].start_seconds * 1000),
            std::llround(moved.host().played()[0].start_seconds * 1000));
  EXPECT_GT(still.host().played()[0].start_seconds, 100.0);
  EXPECT_EQ(still.state().current_fn.a, 1.5f);
}

// A jump of the pointer straight from one button onto another far from it (Tab, Shift+Tab, or the
// mouse between two reads) leaves the help rows as the pointer would have left them coming along
// the panel: over 終了's text the letter a's rows 11-13 come under the introduction on rows 9-10,
// in every language.
TEST(HelpTexts, AJumpShowsWhatComingAlongThePanelShows) {
  const std::string on_quit = "move 580 372\nwait 100\n";
  const std::string along = on_quit + "move 300 300\nwait 100\nmove " + a_letter + "\nwait 100\n";
  for (const texts::Language language : {texts::Language::japanese, texts::Language::english}) {
    const auto in_language = [language](app::RunOptions& options, platform::HeadlessHost&) {
      options.language = language;
    };
    Session walked("help_along", along + "text help\n", in_language);
    const std::vector<std::string> jumps = {
        on_quit + "key tab\nwait 100\n",  // the last button to the first
        "move " + a_letter + "\nwait 100\nkey shift+tab\nwait 100\nkey tab\nwait 100\n",  // round
        on_quit + "move " + a_letter + "\nwait 100\n",  // the mouse in one read
    };
    for (const std::string& jump : jumps) {
      Session jumped("help_jump", jump + "text help\n", in_language);
      ASSERT_EQ(jumped.state().pointer_x, walked.state().pointer_x) << jump;
      for (int row = 9; row <= 13; ++row) {
        EXPECT_EQ(jumped.dump_text("help.txt", row, 52, 28),
                  walked.dump_text("help.txt", row, 52, 28))
            << "row " << row << " after " << jump;
      }
    }
  }
}

TEST(CoefficientSteps, IgnoredClicks) {
  // A right click on ▽ and a left click in the graph change nothing.
  Session s("ignored_clicks", "click 520 56 right\nclick 100 100\nwait 100\n");
  EXPECT_EQ(s.state().current_fn, (core::Coefficients{1, 0, 0}));
  EXPECT_TRUE(s.frequencies(1.5f).empty());
}

TEST(ValueDial, StepWidthOfPointThreeKeepsCoefficientsAtOneDecimal) {
  Session s("step_width_0.3", clicks(a_down, 2) + command(step_width_button) +
                                  clicks(dial_down, 2) + "wait 100\ncolours open\n" +
                                  click(dial_accept) + "wait 300\n" + clicks(a_up, 3));
  EXPECT_FLOAT_EQ(s.state().step_width, 0.3f);
  EXPECT_EQ(s.state().current_fn.a, 0.9f);
  EXPECT_EQ(s.text(4, 72, 6), "   0.9");
  EXPECT_EQ(s.dump_colour("open.colours", 20, 63), 4) << "変化幅 is highlighted while open";
  EXPECT_EQ(s.state().step_entry_active, 0);
  EXPECT_EQ(s.screen().cell(20, 63).colour, 2);
  EXPECT_EQ(s.text(18, 52, 29), blank_dial_row);
  EXPECT_TRUE(s.find_effect(tunes::dialog_chirp_tones()));
  EXPECT_TRUE(s.find_effect(tunes::accept_beep_tones()));
}

TEST(ValueDial, HeldAtTheBoundWithTheToneOfTheValueBeyondIt) {
  // Step width 10 (held at the top), a = 91, step width 8.8, a = 99.8, step width 0.5 (held at
  // the bottom, then four steps up); then the dial of a: one △ gives 100.3, held at 100.
  const std::string script =
      command(step_width_button) + hold(dial_up, 12000) + click(dial_accept) + "wait 300\n" +
      clicks(a_up, 9) + command(step_width_button) + clicks(dial_down, 12) + click(dial_accept) +
      "wait 300\n" + click(a_up) + command(step_width_button) + hold(dial_down, 12000) +
      clicks(dial_up, 4) + click(dial_accept) + "wait 300\n" + "state before\n" +
      command(a_letter) + click(dial_up) + "wait 200\ntext held\n" + click(dial_accept) +
      "wait 300\n";
  Session s("dial_bound", script);
  EXPECT_NE(s.read_dump("before.state").find("current_fn=99.8000031,0,0\n"), std::string::npos);
  EXPECT_NE(s.read_dump("before.state").find("step_width=0.5\n"), std::string::npos);
  EXPECT_EQ(s.state().current_fn.a, 100.0f);
  EXPECT_EQ(s.frequencies(0.1f).back(), 12130);
  EXPECT_EQ(s.dump_text("held.txt", 18, 52, 11), "ａの値100.0");
  EXPECT_EQ(s.text(4, 72, 6), " 100.0");
}

TEST(ValueDial, ValueBeyondTheMaximumComesDownStepByStep) {
  // Step width 10 and a stepped to 111 with △; on the dial of a, ▽ gives 101, not the bound.
  Session s("dial_beyond", command(step_width_button) + hold(dial_up, 12000) + click(dial_accept) +
                               "wait 300\n" + clicks(a_up, 11) + command(a_letter) +
                               click(dial_down) + click(dial_accept) + "wait 300\n");
  EXPECT_EQ(s.state().current_fn.a, 101.0f);
  EXPECT_EQ(s.text(4, 72, 6), " 101.0");
}

TEST(ValueDial, CancelLeavesTheValueAndABlankRow) {
  Session s("dial_cancel", command(a_letter) + clicks(dial_up, 3) + "wait 200\ntext open\n" +
                               click(dial_cancel) + "wait 300\n");
  EXPECT_EQ(s.state().current_fn.a, 1.0f);
  EXPECT_EQ(s.dump_text("open.txt", 18, 52, 11), "ａの値  2.5");
  EXPECT_EQ(s.text(18, 52, 29), blank_dial_row);
  EXPECT_EQ(s.text(4, 72, 6), "   1.0");
  EXPECT_TRUE(s.find_effect(tunes::falling_sweep_tones()));
  EXPECT_EQ(s.machine().mouse.limits(), (platform::Rect{0, 0, 639, 399}));
  EXPECT_TRUE(s.machine().mouse.shown()) << "the next click wait shows the pointer";
}

TEST(Afterimage, FiveEditsLeaveFiveBlueCurves) {
  // c steps move the parabola up by 0.5 (10 pixels) each; column 220 is x = 1.
  Session s("afterimage_on", command(afterimage_button) + clicks(c_up, 5) + "wait 200\n");
  EXPECT_EQ(s.state().afterimage_on, 1);
  EXPECT_TRUE(s.find_effect(tunes::afterimage_on_sweep_tones()));
  EXPECT_EQ(s.colour_runs(220, 100, 190, 1), 5);
  EXPECT_EQ(s.colour_runs(220, 100, 190, 6), 1);
  EXPECT_EQ(s.screen().cell(22, 63).colour, 4);
}

TEST(Afterimage, SwitchedOffOutsideAChallengeRemovesTheGhosts) {
  Session s("afterimage_off", command(afterimage_button) + clicks(c_up, 2) +
                                  command(afterimage_button) + "wait 300\n");
  EXPECT_EQ(s.state().afterimage_on, 0);
  EXPECT_TRUE(s.find_effect(tunes::afterimage_off_sweep_tones()));
  EXPECT_EQ(s.count_pixels(1, 3, 3, 399, 396), 0);
  EXPECT_EQ(s.colour_runs(220, 100, 190, 6), 1);
  EXPECT_EQ(s.screen().cell(22, 63).colour, 2);
}

TEST(VertexDisplay, OnShowsReadOutAndMarker) {
  Session s("vertex_on", click(vertex_button) + "wait 300\n");
  EXPECT_EQ(s.state().vertex_on, 1);
  EXPECT_TRUE(s.find_effect(tunes::rising_chirp_tones()));
  EXPECT_EQ(s.text(2, 2, 12), "頂点の座標は");
  EXPECT_GT(s.count_pixels(3, 195, 195, 205, 205), 0);
  EXPECT_EQ(s.screen().cell(20, 56).colour, 4);
  EXPECT_EQ(s.machine().mouse.x(), 570);
  EXPECT_EQ(s.machine().mouse.y(), 80);
}

TEST(VertexDisplay, ReadOutInVertexFormAndNoVertexForAZero) {
  // y = 1(x - 2)² - 3, then a stepped down to 0: the message stands for a second, then rows 2
  // and 3 are blank.
  Session s("vertex_read_out", command(buttons::form_button) + clicks(buttons::b_up, 4) +
                                   clicks(buttons::c_down, 6) + click(vertex_button) +
                                   "wait 300\ntext coordinates\n" + clicks(a_down, 2) +
                                   "wait 300\ntext none\ncolours none\n" + "wait 1500\n");
  EXPECT_EQ(s.dump_text("coordinates.txt", 3, 2, 27), "（  2.000000, -3.000000）  ");
  EXPECT_EQ(s.dump_text("none.txt", 2, 2, 35), "残念ながら頂点はなし。     でしょ！");
  EXPECT_EQ(s.dump_colour("none.colours", 2, 29), 5);
  EXPECT_EQ(s.dump_text("none.txt", 3, 2, 27), std::string(27, ' '));
  EXPECT_EQ(s.text(2, 2, 36), std::string(36, ' '));
  EXPECT_EQ(s.state().current_fn, (core::Coefficients{0, 2, -3}));
}

TEST(VertexDisplay, OffRebuildsTheScreenWithoutTheTrace) {
  Session s("vertex_off",
            click(vertex_button) + click(a_down) + click(vertex_button) + "wait 300\n");
  EXPECT_EQ(s.state().vertex_on, 0);
  EXPECT_TRUE(s.find_effect(tunes::quick_falling_sweep_tones()));
  EXPECT_EQ(s.text(2, 2, 24), std::string(24, ' '));
  EXPECT_EQ(s.text(3, 2, 24), std::string(24, ' '));
  EXPECT_EQ(s.count_pixels(3, 3, 3, 399, 396), 0);
  EXPECT_EQ(s.screen().cell(20, 56).colour, 2);
  EXPECT_EQ(s.state().current_fn.a, 0.5f);
}

TEST(Reset, ReturnsToTheStartValues) {
  Session s("reset", click(a_down) + click(c_up) + command(step_width_button) + click(dial_up) +
                         click(dial_accept) + "wait 300\n" + click(reset_button) + "wait 300\n");
  EXPECT_EQ(s.state().current_fn, (core::Coefficients{1, 0, 0}));
  EXPECT_EQ(s.state().step_width, 0.5f);
  EXPECT_TRUE(s.find_effect(tunes::falling_sweep_tones()));
  EXPECT_EQ(s.text(2, 52, 28), "ｙ＝  1.0ｘ²+  0.0ｘ+   0.0");
  EXPECT_EQ(s.machine().mouse.x(), 570);
  EXPECT_EQ(s.machine().mouse.y(), 80);
}

struct QuitCase {
  const char* name;
  const char* click;
};

class Quit : public testing::TestWithParam<QuitCase> {};

TEST_P(Quit, EndsAtOnceWithABlankScreen) {
  // The click on 頂点 after the quit must never be carried out.
  Session s(GetParam().name,
            std::string(GetParam().click) + "\nwait 300\n" + click(vertex_button) + "wait 300\n");
  EXPECT_EQ(s.status(), 0);
  EXPECT_EQ(s.end_message(), "");
  EXPECT_EQ(s.state().vertex_on, 0);
  EXPECT_EQ(s.count_pixels(0, 0, 0, 639, 399), 640 * 400);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.text(row, 1, 80), std::string(80, ' '));
}

INSTANTIATE_TEST_SUITE_P(BothButtonsAndQuitButton, Quit,
                         testing::Values(QuitCase{"quit_both_buttons", "click 100 100 both"},
                                         QuitCase{"quit_button", "click 580 372"}));

const std::string target_equation = "ｙ＝  0.0ｘ²+  0.0ｘ+   0.0";

TEST(HelpKey, DuringTheDialShowsTheTargetAndLeavesTheDialWorking) {
  Session s("help_dial", command(step_width_button) +
                             "key help\nwait 500\ntext during\nwait 2000\ntext after\n" +
                             click(dial_down) + click(dial_accept) + "wait 300\n");
  EXPECT_EQ(s.dump_text("during.txt", 1, 52, 28), target_equation);
  EXPECT_EQ(s.dump_text("after.txt", 1, 52, 28), std::string(28, ' '));
  EXPECT_FLOAT_EQ(s.state().step_width, 0.4f);
  EXPECT_EQ(s.text(18, 52, 29), blank_dial_row);
}

TEST(HelpKey, DuringASoundTheSoundWaitsAndThenGoesOn) {
  Session s("help_sound", click(afterimage_button) + "wait 250\nkey help\nwait 3000\n");
  const auto sweep = tunes::afterimage_on_sweep_tones();
  const auto start = s.find_effect(sweep);
  ASSERT_TRUE(start);
  double longest_gap = 0;
  for (std::size_t i = *start + 1; i < *start + sweep.size(); ++i) {
    longest_gap =
        std::max(longest_gap, s.tones()[i].start_seconds - s.tones()[i - 1].start_seconds);
  }
  EXPECT_GE(longest_gap, 2.0) << "the handler ran between two tones of the sweep";
  EXPECT_EQ(s.state().afterimage_on, 1);
  EXPECT_EQ(s.text(1, 52, 28), std::string(28, ' '));
}

TEST(HelpKey, SecondPressDuringTheTwoSecondsIsIgnored) {
  Session s("help_twice",
            "wait 100\nkey help\nwait 1000\nkey help\nwait 1500\ntext after\n"
            "key help\nwait 300\ntext again\n");
  EXPECT_EQ(s.dump_text("after.txt", 1, 52, 28), std::string(28, ' '));
  EXPECT_EQ(s.dump_text("again.txt", 1, 52, 28), target_equation);
}

}  // namespace
