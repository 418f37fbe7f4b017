// Recording: the input of a session written as a script replays to the same screens.
#include <gtest/gtest.h>

#include <fstream>

#include "app/state_dump.hpp"
#include "platform/recorder.hpp"
#include "session_fixture.hpp"

namespace {

std::vector<std::uint32_t> composed(session::Session& s) {
  std::vector<std::uint32_t> frame;
  s.machine().compose(frame, false);
  return frame;
}

}  // namespace

TEST(Record, ReplayOfARecordingGivesTheSameScreenAndState) {
  // A pupil's session: hover, steps, a held button, the value dial, the HELP key and a grid.
  const std::string pupil =
      "move 300 300\nwait 40\nmove 520 56\nwait 30\n"
      "click 520 56\nwait 20\nclick 550 72\nwait 20\n"
      "move 550 88\npress left\nwait 15\nrelease\nwait 20\n"
      "click 490 56\nwait 300\nclick 540 280\nwait 200\nclick 570 280\nwait 100\n"
      "key help\nwait 2500\nclick 580 310\nwait 300\nclick 560 340\nwait 800\n";
  const auto recording =
      std::filesystem::path(WAKUWAKU_BUILD_DATA_DIR).parent_path() / "recorded-session.script";
  std::unique_ptr<platform::Recorder> recorder;
  session::Session original(
      "record_original", pupil, [&](app::RunOptions& options, platform::HeadlessHost& host) {
        recorder =
            std::make_unique<platform::Recorder>(recording.string(), host.time_of_day_seconds());
        options.recorder = recorder.get();
      });
  recorder.reset();

  std::ifstream in(recording);
  std::stringstream text;
  text << in.rdbuf();
  ASSERT_NE(text.str().find("clock 12:00:00.000"), std::string::npos);
  ASSERT_NE(text.str().find("key help"), std::string::npos);
  session::Session replay("record_replay", text.str());

  EXPECT_EQ(app::dump_state(replay.state()), app::dump_state(original.state()));
  EXPECT_TRUE(composed(replay) == composed(original));
  ASSERT_EQ(replay.tones().size(), original.tones().size());
  for (std::size_t i = 0; i < original.tones().size(); ++i) {
    EXPECT_EQ(replay.tones()[i].frequency_hz, original.tones()[i].frequency_hz) << i;
    EXPECT_NEAR(replay.tones()[i].start_seconds, original.tones()[i].start_seconds, 1e-6) << i;
  }
  // The session did something worth replaying: it ends in a challenge problem.
  EXPECT_NE(original.state().challenge_prize, 0);
}
