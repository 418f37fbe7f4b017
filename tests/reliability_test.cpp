// Faults a wild pupil finds: what an overflowing number leaves on the screen, and counters that
// run for hours.
#include <gtest/gtest.h>

#include <string>

#include "buttons.hpp"
#include "challenge/challenge.hpp"
#include "machine/seam/program_end.hpp"
#include "session_fixture.hpp"

namespace {

using namespace buttons;
using session::clicks;
using session::command;
using session::hold;
using session::Session;

constexpr const char* recall_green = "495 104";

// a dialled down to the dial's minimum of -100 prints "%-100.0" across columns 72-79 and makes
// row 2's equation wrap onto row 3; one step up must leave no trace of it.
TEST(OverflowingNumbers, AShorterValueLeavesNoTailOfTheLongerOne) {
  Session s("overflow_tail", command(a_letter) + hold(dial_down, 30000) + command(dial_accept) +
                                 "text overflowing\n" + command(a_up));
  ASSERT_EQ(s.status(), 0) << s.end_message();
  // The overflowing print itself stands as it was printed.
  EXPECT_EQ(s.dump_text("overflowing.txt", 4, 72, 8), " %-100.0");
  EXPECT_EQ(s.state().current_fn.a, -99.5f);
  EXPECT_EQ(s.text(4, 72, 9), " -99.5   ");
  // Row 2 ends with the equation's last digit; nothing after it, nothing wrapped onto row 3.
  EXPECT_EQ(s.text(2, 74, 7), "   0.0 ");
  EXPECT_EQ(s.text(3, 1, 2), "  ");
}

// Holding 緑 recalls the green function once per loop; its use count must not wrap to negative
// numbers and back to 0, where the slot would read as never filled.
TEST(Counters, UseCountsStopAtTheLimitAndRecallGoesOnWorking) {
  Session s("counter_limit",
            command(a_up) + command(register_green) + hold(recall_green, 3000) + command(a_up) +
                command(recall_green),
            [](app::RunOptions& options, platform::HeadlessHost&) {
              options.before_start = [](App& app) { app.s.slot(core::Slot::green).count = 32760; };
            });
  ASSERT_EQ(s.status(), 0) << s.end_message();
  const core::SlotState& green = s.state().slot(core::Slot::green);
  EXPECT_EQ(green.count, 32767);
  EXPECT_EQ(s.state().current_fn, green.record) << "the last click on 緑 recalled it";
  EXPECT_EQ(green.record.a, 1.5f);
}

TEST(Counters, ChallengeMovesStopAtTheLimit) {
  Session s("moves_limit", "");
  App& app = s.app();
  app.s.challenge_prize = 4;
  app.s.challenge_moves = 32765;
  for (int i = 0; i < 4; ++i) {
    try {
      challenge::refresh_challenge_marks(app);
    } catch (const platform::ProgramEnd&) {
      // The session has ended; only the count matters here.
    }
  }
  EXPECT_EQ(app.s.challenge_moves, 32767);
}

}  // namespace
