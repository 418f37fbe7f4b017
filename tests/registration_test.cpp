// Registration and recall through the buttons: the slot curves and list rows, the redraw that
// keeps the freshly registered curve in its colour, recall with a change of form (also from a
// straight line, which has no vertex form) and the silent recall of an unused slot.
#include "app/registration.hpp"

#include <gtest/gtest.h>

#include <string>

#include "buttons.hpp"
#include "core/coefficients.hpp"
#include "session_fixture.hpp"

namespace {

using namespace buttons;

using core::Coefficients;
using core::Form;
using session::clicks;
using session::command;
using session::repeat;
using session::Session;

// The graph area, where the curves are.
int graph_pixels(const Session& s, int colour) {
  return s.count_pixels(colour, 3, 3, 399, 396);
}

TEST(Registration, SameFunctionInGreenAndRedListsBothWithRedOnTop) {
  Session s("register_green_red", command(register_green) + command(register_red));
  EXPECT_EQ(s.text(15, 52, 28), "ｙ＝  1.0ｘ²+  0.0ｘ+   0.0");
  EXPECT_EQ(s.text(17, 52, 28), "ｙ＝  1.0ｘ²+  0.0ｘ+   0.0");
  EXPECT_EQ(s.screen().cell(15, 52).colour, 2);
  EXPECT_EQ(s.screen().cell(17, 52).colour, 4);
  EXPECT_EQ(s.text(7, 52, 8), "登録関数");
  EXPECT_EQ(s.text(7, 62, 2), "緑");
  EXPECT_EQ(s.text(7, 68, 2), "赤");
  EXPECT_EQ(s.text(7, 65, 2), "  ") << "light blue was never used";
  EXPECT_EQ(s.text(7, 71, 8), "に合体！");
  EXPECT_GT(graph_pixels(s, 4), 0);
  EXPECT_EQ(graph_pixels(s, 2), 0) << "the red curve lies over the green one";
  EXPECT_EQ(graph_pixels(s, 6), 0) << "and both over the yellow one";
  EXPECT_EQ(s.state().slot_change_count, 2);
  EXPECT_EQ(s.machine().mouse.x(), 570);
  EXPECT_EQ(s.machine().mouse.y(), 80);
  ASSERT_TRUE(s.find_effect(tunes::register_beep_tones()));
  EXPECT_TRUE(s.find_effect(tunes::register_beep_tones(),
                            *s.find_effect(tunes::register_beep_tones()) + 1));
}

TEST(Registration, TwiceInGreenLeavesOnlyTheSecond) {
  // y = x² then y = 1.5x²; at x = 2 (column 240) they lie at rows 120 and 80.
  Session s("register_green_twice",
            command(register_green) + clicks(a_up) + command(register_green));
  EXPECT_EQ(s.state().slot(core::Slot::green).count, 2);
  EXPECT_EQ(s.state().slot_change_count, 2);
  EXPECT_EQ(s.state().slot(core::Slot::green).record, (Coefficients{1.5f, 0, 0}));
  EXPECT_EQ(s.text(15, 52, 28), "ｙ＝  1.5ｘ²+  0.0ｘ+   0.0");
  EXPECT_EQ(s.colour_runs(240, 3, 190, 2), 1);
  EXPECT_EQ(s.screen().pixel(240, 80), 2);
  EXPECT_NE(s.screen().pixel(240, 120), 2);
}

TEST(Registration, FullRedrawRightAfterLeavesTheYellowCurveOut) {
  // 頂点 on and off: the screen is cleared and rebuilt by the full redraw.
  Session s("register_then_redraw",
            command(register_green) + command(vertex_button) + command(vertex_button));
  EXPECT_EQ(s.state().vertex_on, 0);
  EXPECT_GT(graph_pixels(s, 2), 0);
  EXPECT_EQ(graph_pixels(s, 6), 0);
}

TEST(Recall, SlotKeptInTheVertexFormSwitchesTheScreen) {
  // y = 1.5(x - 0)² + 0 kept in light blue in the vertex form, then back to the standard form
  // with y = 1.5x² + 0.5x + 0 on screen.
  Session s("recall_switches_form", command(form_button) + clicks(a_up) +
                                        command(register_lightblue) + command(form_button) +
                                        clicks(b_up) + command(recall_lightblue));
  EXPECT_EQ(s.state().current_form, Form::vertex);
  EXPECT_EQ(s.state().current_fn, (Coefficients{1.5f, 0, 0}));
  EXPECT_EQ(s.screen().palette(0), 0x070);
  EXPECT_EQ(s.text(5, 52, 8), "ｐ の 値");
  EXPECT_EQ(s.text(6, 52, 8), "ｑ の 値");
  EXPECT_EQ(s.text(2, 52, 28), "ｙ＝  1.5(ｘ-  0.0)²+   0.0");
  EXPECT_EQ(s.text(5, 72, 6), "   0.0");
  EXPECT_EQ(s.state().slot(core::Slot::lightblue).count, 2);
  EXPECT_EQ(s.state().transform_kind, core::TransformKind::none);
  EXPECT_TRUE(s.find_effect(tunes::falling_sweep_tones()));
  EXPECT_GT(graph_pixels(s, 6), 0) << "the recalled function is the yellow one";
}

TEST(Recall, FromAStraightLineSwitchesWithoutTheExplanation) {
  // The same slot, recalled while y = 0x² + 1x + 0 (no vertex form) is on screen in the
  // standard form: the screen changes its form without converting the line.
  Session s("recall_from_line", command(form_button) + clicks(a_up) + command(register_lightblue) +
                                    command(form_button) + clicks(a_down, 3) + clicks(b_up, 2) +
                                    "wait 300\nstate line\n" + command(recall_lightblue));
  EXPECT_NE(s.read_dump("line.state").find("current_fn=0,1,0\n"), std::string::npos);
  EXPECT_EQ(s.state().current_form, Form::vertex);
  EXPECT_EQ(s.state().current_fn, s.state().slot(core::Slot::lightblue).record);
  EXPECT_EQ(s.state().current_fn, (Coefficients{1.5f, 0, 0}));
  EXPECT_EQ(s.screen().palette(0), 0x070);
  EXPECT_EQ(s.text(5, 52, 8), "ｐ の 値");
  EXPECT_EQ(s.text(2, 52, 28), "ｙ＝  1.5(ｘ-  0.0)²+   0.0");
  EXPECT_EQ(s.machine().mouse.limits(), (platform::Rect{0, 0, 639, 399}))
      << "no explanation page is waiting";
  const auto recall_sweep = s.find_effect(tunes::falling_sweep_tones());
  ASSERT_TRUE(recall_sweep);
  EXPECT_TRUE(s.find_effect(tunes::form_beep_tones(), *recall_sweep));
  EXPECT_GT(graph_pixels(s, 6), 0);
}

TEST(Recall, UnusedSlotIsSilentAndChangesNothing) {
  Session s("recall_unused", command(recall_red) + "state after\n");
  EXPECT_TRUE(s.tones().empty());
  EXPECT_EQ(s.state().current_fn, (Coefficients{1, 0, 0}));
  EXPECT_EQ(s.state().slot(core::Slot::red).count, 0);
}

// Registration refused while a challenge problem is on screen (set up here directly).
TEST(Registration, NothingDuringAChallenge) {
  session::Bench bench;
  platform::HeadlessHost& host = bench.host();
  App& app = bench.app();
  app.s.challenge_prize = 10;
  const core::State before = app.s;
  app::register_slot(app, app::Slot::green);
  EXPECT_EQ(app.s.slot(core::Slot::green).record, before.slot(core::Slot::green).record);
  EXPECT_EQ(app.s.slot(core::Slot::green).count, 0);
  EXPECT_EQ(app.s.slot_change_count, 0);
  EXPECT_TRUE(host.played().empty());
}

}  // namespace
