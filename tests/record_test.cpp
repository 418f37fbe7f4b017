// Recording: the input of a session written as a script replays to the same screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>

#include "app/state_dump.hpp"
#include "session/recorder.hpp"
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
  const auto [original, recorded] =
      session::record_session("record_original", pupil, "recorded-session.script");
  ASSERT_NE(recorded.find("clock 12:00:00.000"), std::string::npos);
  ASSERT_NE(recorded.find("key help"), std::string::npos);
  session::Session replay("record_replay", recorded);

  EXPECT_EQ(app::dump_state(replay.state()), app::dump_state(original->state()));
  EXPECT_TRUE(composed(replay) == composed(*original));
  session::expect_same_tones(replay, *original);
  // The session did something worth replaying: it ends in a challenge problem.
  EXPECT_NE(original->state().challenge_prize, 0);
}

namespace {

// A window as the recorder meets it, without the window: real-time behaviour (idle polls block
// until input, no millisecond per read) with the input of a script, and a sound card that runs
// behind, so that every sound takes `lag` longer than its nominal length.
class SlowSoundWindowHost : public platform::Host {
 public:
  SlowSoundWindowHost(platform::HeadlessHost& input, double lag) : input_(input), lag_(lag) {}

  double now_seconds() override { return input_.now_seconds(); }
  double time_of_day_seconds() override { return input_.time_of_day_seconds(); }
  void wait_until(double t) override { input_.wait_until(t); }
  std::optional<platform::HostEventKind> next_event() override { return input_.next_event(); }
  platform::PointerState read_pointer() override { return input_.read_pointer(); }
  void warp_pointer(int x, int y) override { input_.warp_pointer(x, y); }
  bool wants_frames() const override { return false; }
  bool virtual_clock() const override { return false; }
  void present(std::span<const std::uint32_t>) override {}
  // Tones sound back to back, each reported sounded `lag` after its end.
  void play(const platform::Tone& tone) override {
    end_ = std::max(end_, now_seconds()) + tone.seconds;
    ends_.push_back(end_ + lag_);
  }
  int tones_pending() override {
    while (!ends_.empty() && ends_.front() <= now_seconds()) ends_.pop_front();
    return static_cast<int>(ends_.size());
  }

 private:
  platform::HeadlessHost& input_;
  double lag_;
  double end_ = 0;
  std::deque<double> ends_;
};

}  // namespace

TEST(Record, ARecordingMadeWithASlowSoundCardReplaysToTheSameScreens) {
  // What a hand does, in wall-clock time: steps, a registration, △ held 1.5 s so that it repeats
  // (its steps' sounds take longer than their nominal 82 ms on this sound card), the grid, 挑戦
  // held 0.8 s.
  const std::string hand =
      "move 300 300\nwait 400\nclick 550 56\nwait 500\nclick 440 231\nwait 600\n"
      "move 550 56\nwait 200\npress left\nwait 1500\nrelease\nwait 800\n"
      "click 580 312\nwait 900\nmove 580 342\nwait 200\npress left\nwait 800\nrelease\n"
      "wait 1500\n";
  auto parsed = platform::parse_script(hand);
  ASSERT_TRUE(std::holds_alternative<std::vector<platform::ScriptCommand>>(parsed));
  platform::HeadlessHost input(std::get<std::vector<platform::ScriptCommand>>(std::move(parsed)),
                               std::filesystem::path(WAKUWAKU_BUILD_DATA_DIR).parent_path() /
                                   "session-output" / "record_slow_sound");
  SlowSoundWindowHost window(input, 0.03);
  const auto recording =
      std::filesystem::path(WAKUWAKU_BUILD_DATA_DIR).parent_path() / "recorded-slow-sound.script";
  std::vector<std::uint32_t> live_screen;
  std::string live_state;
  {
    platform::Recorder recorder(recording.string(), 12 * 3600.0);
    app::RunOptions options;
    options.data_folders = {WAKUWAKU_BUILD_DATA_DIR};
    options.recorder = &recorder;
    app::Program live(window, std::move(options));
    live.run();
    live.machine().compose(live_screen, false);
    live_state = app::dump_state(live.app().s);
  }
  std::ifstream in(recording);
  std::stringstream text;
  text << in.rdbuf();
  session::Session replay("record_slow_sound_replay", text.str());
  EXPECT_EQ(app::dump_state(replay.state()), live_state) << text.str();
  EXPECT_TRUE(composed(replay) == live_screen);
  // The session did what it was meant to: the held △ stepped a more than once (value tones of
  // 1.5 ticks: one for the click, at least two for the held press), and 挑戦 posed a problem.
  const auto value_tones = std::count_if(replay.tones().begin(), replay.tones().end(), [](auto& t) {
    return t.frequency_hz > 1000 && t.frequency_hz < 1500 &&
           std::fabs(t.seconds - 1.5 / 18.2) < 1e-6;
  });
  EXPECT_GE(value_tones, 3);
  EXPECT_NE(replay.state().challenge_prize, 0);
}
