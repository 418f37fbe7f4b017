// Mute and volume: what is heard changes, the program's timeline does not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buttons.hpp"
#include "session_fixture.hpp"

namespace {

// A stretch with many sounds: steps, the grid arpeggio, a challenge problem with its sweep and
// a HELP press, ending with screens and a state dump.
const std::string sound_lesson =
    "clock 10:46:07.000\n" + session::clicks(buttons::a_up, 3) +
    session::command(buttons::grid_button) + session::command(buttons::challenge_button) +
    "wait 500\nkey help\nwait 2500\n" + session::clicks(buttons::b_down, 4) +
    "wait 1000\nshot end\nstate end\nsound end\n";

void expect_same_timeline(const session::Session& a, const session::Session& b) {
  ASSERT_EQ(a.tones().size(), b.tones().size());
  for (std::size_t i = 0; i < a.tones().size(); ++i) {
    EXPECT_EQ(a.tones()[i].start_seconds, b.tones()[i].start_seconds) << i;
    EXPECT_EQ(a.tones()[i].frequency_hz, b.tones()[i].frequency_hz) << i;
    EXPECT_EQ(a.tones()[i].seconds, b.tones()[i].seconds) << i;
  }
  EXPECT_EQ(a.read_dump("end.sound"), b.read_dump("end.sound"));
  EXPECT_EQ(a.read_dump("end.state"), b.read_dump("end.state"));
  EXPECT_EQ(a.read_dump("end.png"), b.read_dump("end.png"));
}

TEST(Volume, MutedFromTheStartKeepsEveryToneAndItsTime) {
  session::Session plain("volume_plain", sound_lesson);
  session::Session muted("volume_muted", sound_lesson,
                         [](app::RunOptions& o, platform::HeadlessHost&) { o.muted = true; });
  ASSERT_EQ(muted.status(), 0) << muted.end_message();
  ASSERT_GT(plain.tones().size(), 20u);
  expect_same_timeline(plain, muted);
  for (const auto& t : plain.tones()) EXPECT_EQ(t.gain, 1.0);
  for (const auto& t : muted.tones()) EXPECT_EQ(t.gain, 0.0);
}

TEST(Volume, MKeyMutesAndUnmutesWithoutChangingTheTimeline) {
  // M before the first sound and again in the middle; the other run presses another key at the
  // same moments, as a key press ends a timed wait in both.
  const auto with_key = [](const std::string& key) {
    return "key " + key + "\nwait 10\n" + sound_lesson.substr(0, sound_lesson.find("key help")) +
           "key " + key + "\n" + sound_lesson.substr(sound_lesson.find("key help"));
  };
  session::Session plain("volume_any_key", with_key("any"));
  session::Session toggled("volume_m_key", with_key("m"));
  expect_same_timeline(plain, toggled);
  // Muted up to the second M, heard after it.
  const auto& tones = toggled.tones();
  std::size_t muted_count = 0;
  while (muted_count < tones.size() && tones[muted_count].gain == 0.0) ++muted_count;
  EXPECT_GT(muted_count, 5u);
  ASSERT_LT(muted_count, tones.size());
  for (std::size_t i = muted_count; i < tones.size(); ++i) EXPECT_EQ(tones[i].gain, 1.0) << i;
  // Each change shows its level in the title (and over the picture) for three seconds.
  const auto& statuses = toggled.host().statuses();
  ASSERT_EQ(statuses.size(), 2u);
  EXPECT_EQ(statuses[0].text, "消音 (M)");
  EXPECT_EQ(statuses[1].text, "音量 4/8");
  EXPECT_EQ(statuses[0].seconds, 3.0);
}

TEST(Volume, PlusAndMinusStepWithinTheRange) {
  std::string script = session::command(buttons::a_up);
  script += session::repeat("key plus", 6) + session::command(buttons::a_up);
  script += session::repeat("key minus", 12) + session::command(buttons::a_up);
  script += "key plus\n" + session::command(buttons::a_up);
  session::Session s("volume_steps", script);
  std::vector<double> gains;
  for (const auto& t : s.tones()) {
    if (gains.empty() || gains.back() != t.gain) gains.push_back(t.gain);
  }
  // 4/8 is the start loudness; +6 stops at 8/8, -12 at 0/8, then one step up.
  EXPECT_EQ(gains, (std::vector<double>{1.0, 2.0, 0.0, 0.25}));
  const auto& statuses = s.host().statuses();
  ASSERT_EQ(statuses.size(), 19u);
  EXPECT_EQ(statuses[2].text, "音量 7/8");
  EXPECT_EQ(statuses[5].text, "音量 8/8");
  EXPECT_EQ(statuses[17].text, "音量 0/8");
  EXPECT_EQ(statuses[18].text, "音量 1/8");
  // The pupil's steps are all there.
  EXPECT_EQ(s.state().current_fn.a, 3.0f);
}

}  // namespace
