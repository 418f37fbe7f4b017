// The beeper's sample stream: tones back to back to the sample whatever the device's buffer
// size, also when the program hands each tone over only once the one before has sounded.
#include "machine/sound/tone_scheduler.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using platform::Tone;
using platform::ToneScheduler;

constexpr int rate = 48000;
constexpr double tick = 1.0 / 18.2;

// Where each tone should begin and end on the sample timeline when all follow one another from
// sample 0: at the running total of their lengths, rounded down.
std::vector<std::int64_t> expected_bounds(const std::vector<Tone>& tones) {
  std::vector<std::int64_t> bounds{0};
  double total = 0;
  for (const Tone& t : tones) {
    total += t.seconds;
    bounds.push_back(static_cast<std::int64_t>(std::floor(total * rate + 1e-6)));
  }
  return bounds;
}

struct Rendered {
  std::vector<float> samples;
  std::vector<std::int64_t> tone;  // the tone sounding at each sample, -1 when idle
  // For each tone, how many samples of it were still to render when it was reported sounded.
  std::vector<std::int64_t> left_when_reported;
};

enum class HandOver { all_at_once, after_each_has_sounded };

// Plays `tones` through a scheduler, pulling buffers of the given sizes in turn, as a device
// thread would. In foreground hand-over the next tone is pushed only once pending() is 0 again,
// between two buffers, as a program in foreground mode does.
Rendered play(const std::vector<Tone>& tones, const std::vector<int>& buffer_sizes, int look_ahead,
              HandOver hand_over) {
  ToneScheduler scheduler(rate, look_ahead);
  Rendered r;
  const std::vector<std::int64_t> bounds = expected_bounds(tones);
  std::size_t next = 0;
  auto hand_over_tones = [&] {
    if (hand_over == HandOver::all_at_once) {
      for (; next < tones.size(); ++next) scheduler.push(tones[next]);
      return;
    }
    while (next < tones.size() && scheduler.pending() == 0) {
      if (next > 0) r.left_when_reported.push_back(bounds[next] - scheduler.rendered());
      scheduler.push(tones[next++]);
    }
  };
  hand_over_tones();
  const std::int64_t total = bounds.back() + rate / 100;  // and 10 ms to fade out
  for (std::size_t n = 0; scheduler.rendered() < total; ++n) {
    const int size = buffer_sizes[n % buffer_sizes.size()];
    std::vector<float> out(static_cast<std::size_t>(size));
    std::vector<std::int64_t> tone(static_cast<std::size_t>(size));
    scheduler.render(out, tone);
    r.samples.insert(r.samples.end(), out.begin(), out.end());
    r.tone.insert(r.tone.end(), tone.begin(), tone.end());
    hand_over_tones();
  }
  EXPECT_TRUE(scheduler.silent());
  EXPECT_EQ(scheduler.pending(), 0);
  return r;
}

struct Case {
  std::string name;
  std::vector<Tone> tones;
};

std::vector<Tone> sweep(int first, int step, int count, double ticks) {
  std::vector<Tone> tones;
  for (int i = 0; i < count; ++i) {
    tones.push_back({static_cast<double>(first + step * i), ticks * tick});
  }
  return tones;
}

const Case cases[] = {
    {"grid_arpeggio", {{200, tick}, {400, tick}, {600, tick}, {800, 2 * tick}}},
    {"falling_sweep", sweep(600, -50, 11, 0.2)},
    {"rising_chirp", sweep(100, 100, 11, 0.1)},
    {"two_tone_beep", {{300, tick}, {600, 2 * tick}}},
    // A music note is its sounding part and its silent part; a rest lies between two notes.
    {"notes_with_rests", {{523.25, 0.109375}, {0, 0.015625}, {392, 0.109375}, {0, 0.015625}}},
};

const std::vector<std::vector<int>> buffer_plans = {{512}, {511}, {1}, {333, 97, 1024}, {4096}};

class ToneSchedulerTest : public testing::TestWithParam<std::tuple<Case, HandOver>> {};

TEST_P(ToneSchedulerTest, EveryToneLastsItsOwnLengthWithNoGapBetweenTones) {
  const auto& [c, hand_over] = GetParam();
  const std::vector<std::int64_t> bounds = expected_bounds(c.tones);
  for (const std::vector<int>& plan : buffer_plans) {
    SCOPED_TRACE("buffers of " + std::to_string(plan.front()) + (plan.size() > 1 ? "..." : ""));
    const int look_ahead = *std::max_element(plan.begin(), plan.end());
    const Rendered r = play(c.tones, plan, look_ahead, hand_over);
    for (std::size_t k = 0; k < c.tones.size(); ++k) {
      const auto first = static_cast<std::size_t>(bounds[k]);
      const auto last = static_cast<std::size_t>(bounds[k + 1] - 1);
      ASSERT_LT(last + 1, r.tone.size());
      const auto number = static_cast<std::int64_t>(k);
      // Its first and last sample, and the samples just outside belong to its neighbours.
      EXPECT_EQ(r.tone[first], number) << "first sample of tone " << k;
      EXPECT_EQ(r.tone[last], number) << "last sample of tone " << k;
      if (first > 0) {
        EXPECT_EQ(r.tone[first - 1], number - 1) << "before tone " << k;
      }
      EXPECT_EQ(r.tone[last + 1], k + 1 < c.tones.size() ? number + 1 : -1) << "after tone " << k;
    }
    // No idle sample anywhere between the first tone's start and the last one's end, and sound
    // wherever an audible tone sounds (past the first fade-in sample).
    for (std::size_t n = 0; n < static_cast<std::size_t>(bounds.back()); ++n) {
      ASSERT_GE(r.tone[n], 0) << "idle sample " << n;
      const Tone& t = c.tones[static_cast<std::size_t>(r.tone[n])];
      if (t.frequency_hz > 0 && n > 0 && r.tone[n - 1] == r.tone[n]) {
        ASSERT_NE(r.samples[n], 0.0f) << "silent sample " << n << " in tone " << r.tone[n];
      }
    }
    // A tone is reported sounded no earlier than one look-ahead before its end.
    for (std::int64_t left : r.left_when_reported) {
      EXPECT_LE(left, look_ahead);
      EXPECT_GE(left, 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Effects, ToneSchedulerTest,
    testing::Combine(testing::ValuesIn(cases),
                     testing::Values(HandOver::all_at_once, HandOver::after_each_has_sounded)),
    [](const testing::TestParamInfo<std::tuple<Case, HandOver>>& case_info) {
      return std::get<0>(case_info.param).name +
             (std::get<1>(case_info.param) == HandOver::all_at_once ? "_queued" : "_foreground");
    });

TEST(ToneScheduler, AToneForAnIdleVoiceStartsWithTheNextBufferAndFadesOutAfterwards) {
  ToneScheduler scheduler(rate, 512);
  std::vector<float> out(512);
  std::vector<std::int64_t> tone(512);
  scheduler.render(out, tone);
  EXPECT_EQ(tone.front(), -1);
  EXPECT_TRUE(scheduler.silent());
  scheduler.push({1000, 0.005});      // 240 samples
  EXPECT_EQ(scheduler.pending(), 0);  // it fits in the next buffer: reported at once
  scheduler.render(out, tone);
  EXPECT_EQ(tone[0], 0);
  EXPECT_EQ(tone[239], 0);
  EXPECT_EQ(tone[240], -1);
  EXPECT_NE(out[239], 0.0f);
  // The ramp down of a millisecond and a half, then silence.
  EXPECT_NE(out[240], 0.0f);
  EXPECT_EQ(out[240 + 72], 0.0f);
  EXPECT_EQ(out[511], 0.0f);
  EXPECT_TRUE(scheduler.silent());
}

TEST(ToneScheduler, ALongToneIsPendingUntilItsRestFitsInTheLookAhead) {
  ToneScheduler scheduler(rate, 512);
  scheduler.push({440, 0.1});  // 4800 samples
  std::vector<float> out(512);
  int buffers = 0;
  while (scheduler.pending() > 0) {
    scheduler.render(out);
    ++buffers;
  }
  // 4800 - 512 * 8 = 704 samples left after 8 buffers; after 9, 192 are left.
  EXPECT_EQ(buffers, 9);
  EXPECT_FALSE(scheduler.silent());
}

}  // namespace
