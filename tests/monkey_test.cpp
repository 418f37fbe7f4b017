// The monkey pupil's fixed slice: seeded random sessions under the checker (see monkey.hpp).
//
// The slice is small enough for every test run, also under the sanitizers. The long run uses
// the same test with more events: scripts/monkey.sh (or WAKUWAKU_MONKEY_EVENTS and
// WAKUWAKU_MONKEY_SEED set for this test).
#include "monkey.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

long from_environment(const char* name, long fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return fallback;
  return std::strtol(value, nullptr, 10);
}

TEST(Monkey, RandomSessionsKeepStateAndScreenInAgreement) {
  const long events = from_environment("WAKUWAKU_MONKEY_EVENTS", 4000);
  const auto seed = static_cast<std::uint32_t>(from_environment("WAKUWAKU_MONKEY_SEED", 1));
  // WAKUWAKU_MONKEY_TRACE=FILE writes the generated input as a script (one seed replays with
  // wakuwaku-parabola --headless --script FILE).
  std::ofstream trace_file;
  if (const char* trace = std::getenv("WAKUWAKU_MONKEY_TRACE")) trace_file.open(trace);
  const monkey::Totals totals =
      monkey::run(seed, events, trace_file.is_open() ? &trace_file : nullptr);
  std::printf(
      "monkey: seeds from %u: %ld events, %ld sessions, %ld quits, %ld checks, %ld challenges "
      "started, %ld run-time errors, %zu failures\n",
      seed, totals.events, totals.sessions, totals.quits, totals.checks, totals.challenges_started,
      totals.run_time_errors, totals.failures.size());
  std::string all;
  for (const std::string& f : totals.failures) all += f + "\n";
  EXPECT_TRUE(totals.failures.empty()) << all;
  EXPECT_GT(totals.checks, 0);
}

// Seeds whose sessions once found a fault, each with enough events to reach it again.
TEST(Monkey, FixedSeedsOfEarlierFindings) {
  struct Case {
    std::uint32_t seed;
    long events;
    const char* finding;
  };
  const Case cases[] = {
      // The exact-value panel with numbers too long for their pictures ran over the menu label.
      {9001318, 1500, "event 393: the menu label at row 22, column 56 is in colour 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("seed ") + std::to_string(c.seed) + ", once: " + c.finding);
    const monkey::Totals totals = monkey::run(c.seed, c.events, nullptr);
    std::string all;
    for (const std::string& f : totals.failures) all += f + "\n";
    EXPECT_TRUE(totals.failures.empty()) << all;
    EXPECT_GT(totals.checks, 0);
  }
}

}  // namespace
