// The window host's pointer latch: a click whose press and release both arrive between two
// reads of the program is still seen once, where it was pressed; positions stay on the screen.
#include "hosts/window/pointer_latch.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using platform::PointerButton;
using platform::PointerLatch;
using platform::PointerState;

// What the device does between reads: a move to (x, y), a press or release of one button,
// focus loss (release_all), or a read whose result is checked.
struct Step {
  enum class Kind { move, press, release, focus_lost, read } kind;
  // Only a move uses x and y; the position a read must report is in `expected`.
  int x = 0;
  int y = 0;
  // Used by press and release alone; other kinds leave the default, which the test ignores.
  PointerButton button = PointerButton::left;
  PointerState expected{};
};

Step move(int x, int y) {
  return {Step::Kind::move, x, y};
}
// The two zeros only fill the places of x and y: a press carries no position, so it counts where
// the moves before it left the pointer.
Step press(PointerButton b) {
  return {Step::Kind::press, 0, 0, b};
}
Step release(PointerButton b) {
  return {Step::Kind::release, 0, 0, b};
}
Step focus_lost() {
  return {Step::Kind::focus_lost};
}
Step read(int x, int y, bool left, bool right) {
  // The inner braces fill `expected` in the order x, y, left, right; the button before them is a
  // filler.
  return {Step::Kind::read, 0, 0, PointerButton::left, {x, y, left, right}};
}

struct LatchCase {
  std::string name;
  // Run in order on one latch, so a read's expected result depends on all steps before it, earlier
  // reads included.
  std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LatchCase; without it a failure would show the parameter as raw bytes.
void PrintTo(const LatchCase& c, std::ostream* os) {
  *os << c.name;
}

class PointerLatchTest : public testing::TestWithParam<LatchCase> {};

TEST_P(PointerLatchTest, ReportsWhatTheProgramMustSee) {
  // A new latch for each case, so no button or position carries over from another.
  PointerLatch latch;
  // Counts reads, not steps, from 1, so a failure names the read within its case.
  int read_number = 0;
  for (const Step& step : GetParam().steps) {
    switch (step.kind) {
      case Step::Kind::move:
        latch.move(step.x, step.y);
        break;
      case Step::Kind::press:
        latch.press(step.button);
        break;
      case Step::Kind::release:
        latch.release(step.button);
        break;
      case Step::Kind::focus_lost:
        latch.release_all();
        break;
      case Step::Kind::read:
        ++read_number;
        // Reading changes the latch: a quick click at (10, 20) followed by a move to (30, 40)
        // gives (10, 20) down, then (30, 40) up. Call it once per step.
        EXPECT_EQ(latch.read(), step.expected) << "read " << read_number;
        break;
    }
  }
}

constexpr auto left = PointerButton::left;
constexpr auto right = PointerButton::right;

// A second click after a read press needs three reads: up, down, up. Reporting down at once would
// look like one long hold. Positions clamp per axis: (-5, 400) reads as (0, 399). The lambda turns
// case names into test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Sequences, PointerLatchTest,
    testing::Values(LatchCase{"starts_at_the_centre", {read(320, 200, false, false)}},
                    LatchCase{"clamps_to_the_screen",
                              {move(-5, 400), read(0, 399, false, false), move(700, -1),
                               read(639, 0, false, false)}},
                    LatchCase{"quick_click_is_seen_once_where_pressed",
                              {move(10, 20), press(left), release(left), move(30, 40),
                               read(10, 20, true, false), read(30, 40, false, false)}},
                    LatchCase{
                        "held_button_stays_down_and_follows_the_pointer",
                        {move(10, 20), press(right), move(50, 60), read(10, 20, false, true),
                         read(50, 60, false, true), release(right), read(50, 60, false, false)}},
                    LatchCase{"two_buttons_pressed_between_reads_are_seen_together",
                              {move(5, 5), press(left), release(left), press(right), release(right),
                               read(5, 5, true, true), read(5, 5, false, false)}},
                    LatchCase{"focus_loss_keeps_the_unread_press_but_lifts_the_buttons",
                              {move(8, 9), press(left), focus_lost(), read(8, 9, true, false),
                               read(8, 9, false, false)}},
                    LatchCase{"a_second_click_after_a_read_press_is_read_up_first",
                              {move(10, 20), press(left), read(10, 20, true, false), release(left),
                               press(left), release(left), read(10, 20, false, false),
                               read(10, 20, true, false), read(10, 20, false, false)}},
                    LatchCase{"a_press_is_reported_once_only",
                              {press(left), read(320, 200, true, false), release(left),
                               read(320, 200, false, false), read(320, 200, false, false)}}),
    [](const testing::TestParamInfo<LatchCase>& case_info) { return case_info.param.name; });

}  // namespace
