// The audio trace of the T key: the rules of the sweep point by point, its words for a screen
// reader, and scripted sessions in which the pupil presses T and hears the curve.
#include "graph/audio_trace.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "buttons.hpp"
#include "session/recorder.hpp"
#include "session_fixture.hpp"

namespace {

using core::Coefficients;
using core::Form;
using graph::TraceTone;
using session::clicks;
using session::command;
using session::Session;

double pitch(double y) {
  return 440 * std::pow(2.0, y / 10);
}

// The tones of the point at `x`: the points follow the reference tone and its rest, 25 ms each.
std::vector<TraceTone> tones_at(const std::vector<TraceTone>& trace, float x) {
  const int wanted = static_cast<int>(std::lround((x + 10) * 4));
  std::vector<TraceTone> out;
  double ms = 0;
  for (std::size_t i = 2; i < trace.size(); ++i) {
    const int point = static_cast<int>(std::floor(ms / 25 + 1e-9));
    if (point == wanted) out.push_back(trace[i]);
    ms += trace[i].milliseconds;
  }
  return out;
}

void expect_tones(const std::vector<TraceTone>& got, const std::vector<TraceTone>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].frequency_hz, want[i].frequency_hz, 1e-9) << "tone " << i;
    EXPECT_EQ(got[i].milliseconds, want[i].milliseconds) << "tone " << i;
  }
}

TEST(AudioTraceRules, PointByPoint) {
  struct Case {
    const char* what;
    Coefficients fn;
    Form form;
    float x;
    std::vector<TraceTone> tones;
  };
  const TraceTone rest{0, 25};
  const std::vector<Case> cases = {
      {"vertex on the axis: the vertex marker, not the tick",
       {1, 0, 0},
       Form::standard,
       0,
       {{440, 12.5}, {880, 12.5}}},
      {"vertex halfway between two points: the lower one",
       {1, 0.125f, 0},
       Form::vertex,
       0,
       {{pitch(0.015625), 12.5}, {pitch(0.015625) * 2, 12.5}}},
      {"... and the upper one is a plain tone",
       {1, 0.125f, 0},
       Form::vertex,
       0.25f,
       {{pitch(0.015625), 25}}},
      {"halfway below zero: the lower one",
       {1, -0.125f, 0},
       Form::vertex,
       -0.25f,
       {{pitch(0.015625), 12.5}, {pitch(0.015625) * 2, 12.5}}},
      {"vertex at a sign change: the vertex marker",
       {1, 0, -0.01f},
       Form::standard,
       0,
       {{pitch(-0.01f), 12.5}, {pitch(-0.01f) * 2, 12.5}}},
      {"the sign change after the vertex: a tick",
       {1, 0, -0.01f},
       Form::standard,
       0.25f,
       {{1760, 10}, {pitch(0.0625f + -0.01f), 15}}},
      {"no sign change: a plain tone",
       {1, 0, -0.01f},
       Form::standard,
       -0.25f,
       {{pitch(0.0625f + -0.01f), 25}}},
      {"sign change onto a point above the graph: a rest", {0, 100, 20}, Form::standard, 0, {rest}},
      {"the point before it is a plain tone",
       {0, 100, 20},
       Form::standard,
       -0.25f,
       {{pitch(-5), 25}}},
      {"sign change from a point below the graph: a tick",
       {0, 100, 5},
       Form::standard,
       0,
       {{1760, 10}, {pitch(5), 15}}},
      {"a point exactly on the axis: a tick",
       {0, 1, 0},
       Form::standard,
       0,
       {{1760, 10}, {440, 15}}},
      {"the point after a zero: no second tick",
       {0, 1, 0},
       Form::standard,
       0.25f,
       {{pitch(0.25), 25}}},
      {"the first point is never marked", {0, 1, 10}, Form::standard, -10, {{440, 25}}},
      {"y = 10 is on the graph", {0, 0, 10}, Form::standard, 5, {{880, 25}}},
      {"y = -10 is on the graph", {0, 0, -10}, Form::standard, 5, {{220, 25}}},
      {"y = 10.25 is not", {0, 0, 10.25f}, Form::standard, 5, {rest}},
      {"vertex x = 10 is inside", {1, 10, 0}, Form::vertex, 10, {{440, 12.5}, {880, 12.5}}},
      {"vertex x = 11 is outside: no marker", {1, 11, 0}, Form::vertex, 10, {{pitch(1), 25}}},
      {"vertex y = 11 is outside: a rest", {1, 0, 11}, Form::vertex, 0, {rest}},
      {"the point nearest the vertex off the graph: a rest",
       {100, 0.125f, 9.9f},
       Form::vertex,
       0,
       {rest}},
      {"the vertex form is evaluated as the plotter does",
       {2, -1, 3},
       Form::vertex,
       0.5f,
       {{pitch(7.5), 25}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    expect_tones(tones_at(graph::audio_trace(c.fn, c.form), c.x), c.tones);
  }
}

TEST(AudioTraceRules, ReferenceThenEightyOnePointsOf25Ms) {
  const Coefficients functions[] = {
      {1, 0, 0}, {0, 100, 20}, {1, 0, -0.01f}, {0, 0, 20}, {-3, 1, 2}};
  for (const Coefficients& fn : functions) {
    const std::vector<TraceTone> trace = graph::audio_trace(fn, Form::standard);
    ASSERT_GE(trace.size(), 83u);
    EXPECT_EQ(trace[0], (TraceTone{440, 50}));
    EXPECT_EQ(trace[1], (TraceTone{0, 50}));
    double ms = 0;
    for (std::size_t i = 2; i < trace.size(); ++i) {
      // No tone runs across the boundary between two points.
      EXPECT_LE(std::floor((ms + trace[i].milliseconds - 1e-9) / 25), std::floor(ms / 25));
      ms += trace[i].milliseconds;
    }
    EXPECT_EQ(ms, 81 * 25);
  }
}

TEST(AudioTraceWords, VertexAndRoots) {
  struct Case {
    Coefficients fn;
    Form form;
    const char* text;
  };
  const Case cases[] = {
      {{1, 0, 0}, Form::standard, "頂点 (0, 0)、x 軸との交点 x = 0"},
      {{1, 2, -3}, Form::vertex, "頂点 (2, -3)、x 軸との交点 x = 0.27, 3.73"},
      {{2, 3, 1}, Form::standard, "頂点 (-0.75, -0.13)、x 軸との交点 x = -1, -0.5"},
      {{1, 0, 1}, Form::standard, "頂点 (0, 1)、x 軸との交点なし"},
      {{-0.5f, 0, 2}, Form::standard, "頂点 (0, 2)、x 軸との交点 x = -2, 2"},
      {{0, 3, 1}, Form::standard, "頂点なし、x 軸との交点 x = -0.33"},
      {{0, 0, 20}, Form::standard, "頂点なし、x 軸との交点なし"},
      {{0, 0, 0}, Form::standard, "頂点なし、x 軸と重なる"},
      {{0, 4, 0}, Form::vertex, "頂点なし、x 軸と重なる"},
      {{0, 4, -1}, Form::vertex, "頂点なし、x 軸との交点なし"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(graph::trace_announcement(platform::TextCatalogue{}, c.fn, c.form), c.text);
  }
}

// ---------------------------------------------------------------------------------------------
// Scripted sessions.

// What a point of the sweep is: a rest, a plain tone, a tick then the tone, or the vertex trill.
enum class Mark { rest, plain, tick, vertex };

// The dump lines ("start_ms frequency_hz duration_ms") of a trace that starts at `start_ms`,
// for y = f(x) at x = -10, -9.75, ... 10 with the mark that each point should get.
template <typename F, typename M>
std::vector<std::string> expected_lines(double start_ms, F f, M mark) {
  std::vector<std::pair<double, double>> tones{{440, 50}, {0, 50}};
  for (int i = 0; i <= 80; ++i) {
    const double x = -10 + 0.25 * i;
    const double y = f(x);
    switch (mark(x)) {
      case Mark::rest:
        tones.push_back({0, 25});
        break;
      case Mark::plain:
        tones.push_back({pitch(y), 25});
        break;
      case Mark::tick:
        tones.push_back({1760, 10});
        tones.push_back({pitch(y), 15});
        break;
      case Mark::vertex:
        tones.push_back({pitch(y), 12.5});
        tones.push_back({pitch(y) * 2, 12.5});
        break;
    }
  }
  std::vector<std::string> out;
  double at = start_ms;
  for (const auto& [hz, ms] : tones) {
    out.push_back(std::to_string(std::llround(at)) + " " + std::to_string(std::llround(hz)) + " " +
                  std::to_string(std::llround(ms)));
    at += ms;
  }
  return out;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Every dump of the screen and the state, before the T press and after the trace.
std::string dumps(const std::string& when) {
  return "shot " + when + "\ntext " + when + "\ncolours " + when + "\nstate " + when + "\nsound " +
         when + "\n";
}
std::string press_trace() {
  return dumps("before") + "key trace\nwait 2400\n" + dumps("after");
}

// The tones the trace added between the two sound dumps, as dump lines, and its exact start.
struct Heard {
  std::vector<std::string> lines;
  double start_ms = 0;
};
Heard heard(const Session& s) {
  const std::vector<std::string> before = lines_of(s.read_dump("before.sound"));
  const std::vector<std::string> after = lines_of(s.read_dump("after.sound"));
  Heard h;
  if (after.size() <= before.size()) return h;
  h.lines.assign(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end());
  h.start_ms = s.tones()[before.size()].start_seconds * 1000;
  return h;
}

void expect_screens_unchanged(const Session& s) {
  for (const char* file : {".png", ".txt", ".colours", ".state"}) {
    const std::string before = s.read_dump(std::string("before") + file);
    EXPECT_FALSE(before.empty()) << file;
    EXPECT_TRUE(before == s.read_dump(std::string("after") + file)) << file << " changed";
  }
}

// Marks of a parabola whose only root is its vertex at x = 0: rests beyond |y| = 10.
Mark parabola_mark(double x) {
  if (x * x > 10) return Mark::rest;
  return x == 0 ? Mark::vertex : Mark::plain;
}

TEST(AudioTraceSession, ParabolaAtStartUp) {
  Session s("trace_parabola", "wait 500\n" + press_trace());
  EXPECT_EQ(s.status(), 0) << s.end_message();
  const Heard h = heard(s);
  EXPECT_EQ(h.lines, expected_lines(
                         h.start_ms, [](double x) { return x * x; }, parabola_mark));
  expect_screens_unchanged(s);
  EXPECT_EQ(s.machine().sound.settings().mode, platform::MusicMode::foreground);
  ASSERT_EQ(s.host().announced().size(), 1u);
  EXPECT_EQ(s.host().announced()[0], "頂点 (0, 0)、x 軸との交点 x = 0");
}

TEST(AudioTraceSession, SecondPressWhileItPlaysIsDiscarded) {
  // The second press falls 1 s into the trace: it neither restarts it nor queues a second one.
  Session s("trace_twice", "wait 500\n" + dumps("before") +
                               "key trace\nwait 1000\nkey trace\nwait 4000\n" + dumps("after"));
  const Heard h = heard(s);
  EXPECT_EQ(h.lines, expected_lines(
                         h.start_ms, [](double x) { return x * x; }, parabola_mark));
  EXPECT_EQ(s.host().announced().size(), 1u);
  expect_screens_unchanged(s);
}

TEST(AudioTraceSession, StraightLineHasOneTickAndNoVertex) {
  // y = 0x² + 3x + 1 from the start function: a down twice, b up six times, c up twice.
  Session s("trace_line", clicks(buttons::a_down, 2) + clicks(buttons::b_up, 6) +
                              clicks(buttons::c_up, 2) + "wait 300\n" + press_trace());
  ASSERT_EQ(s.state().current_fn, (Coefficients{0, 3, 1}));
  const Heard h = heard(s);
  EXPECT_EQ(h.lines, expected_lines(
                         h.start_ms, [](double x) { return 3 * x + 1; },
                         [](double x) {
                           if (std::fabs(3 * x + 1) > 10) return Mark::rest;
                           return x == -0.25 ? Mark::tick : Mark::plain;
                         }));
  expect_screens_unchanged(s);
  ASSERT_EQ(s.host().announced().size(), 1u);
  EXPECT_EQ(s.host().announced()[0], "頂点なし、x 軸との交点 x = -0.33");
}

TEST(AudioTraceSession, FunctionAboveTheGraphIsAllRests) {
  // y = x² + 11: the vertex too lies above the graph.
  Session s("trace_above", clicks(buttons::c_up, 22) + "wait 300\n" + press_trace());
  ASSERT_EQ(s.state().current_fn, (Coefficients{1, 0, 11}));
  const Heard h = heard(s);
  EXPECT_EQ(h.lines,
            expected_lines(
                h.start_ms, [](double) { return 0.0; }, [](double) { return Mark::rest; }));
  expect_screens_unchanged(s);
}

TEST(AudioTraceSession, VertexFormAfterATranslation) {
  // y = 1(x - 0)² + 0 by 2 along X and -3 along Y: y = 1(x - 2)² - 3, roots 2 ± √3.
  const std::string move_dialog = clicks(buttons::move_button) + "wait 1000\n";
  const std::string script = command(buttons::form_button) + move_dialog +
                             command(buttons::x_translation) + clicks(buttons::dial_up, 2) +
                             command(buttons::dial_accept) + move_dialog +
                             command(buttons::y_translation) + clicks(buttons::dial_down, 3) +
                             command(buttons::dial_accept) + "wait 500\n" + press_trace();
  Session s("trace_vertex_form", script);
  ASSERT_EQ(s.state().current_fn, (Coefficients{1, 2, -3}));
  ASSERT_EQ(s.state().current_form, Form::vertex);
  const Heard h = heard(s);
  EXPECT_EQ(h.lines, expected_lines(
                         h.start_ms, [](double x) { return (x - 2) * (x - 2) - 3; },
                         [](double x) {
                           if ((x - 2) * (x - 2) - 3 > 10) return Mark::rest;
                           if (x == 2) return Mark::vertex;
                           return x == 0.5 || x == 3.75 ? Mark::tick : Mark::plain;
                         }));
  expect_screens_unchanged(s);
  ASSERT_EQ(s.host().announced().size(), 1u);
  EXPECT_EQ(s.host().announced()[0], "頂点 (2, -3)、x 軸との交点 x = 0.27, 3.73");
}

TEST(AudioTraceSession, InsideTheValueDialWhichThenGoesOn) {
  // The step width dial is open; after the trace ▽ and 決定 set the step width to 0.4.
  Session s("trace_dial", command(buttons::step_width_button) + press_trace() +
                              clicks(buttons::dial_down) + clicks(buttons::dial_accept) +
                              "wait 300\n");
  const Heard h = heard(s);
  EXPECT_EQ(h.lines, expected_lines(
                         h.start_ms, [](double x) { return x * x; }, parabola_mark));
  expect_screens_unchanged(s);
  EXPECT_NE(s.read_dump("before.state").find("step_entry_active=1\n"), std::string::npos);
  EXPECT_FLOAT_EQ(s.state().step_width, 0.4f);
  EXPECT_EQ(s.state().step_entry_active, 0);
  EXPECT_EQ(s.frequencies(0.1f), (std::vector<int>{2140}));  // the dial tone of ▽
}

// A challenge problem at a fixed time (target y = 1.5x² - 6x - 5) caught by stepping a up once,
// b down twelve times and c down ten times; the fruit jingle then plays in background.
std::string catch_with_jingle() {
  return "clock 10:46:07.000\n" + clicks(buttons::challenge_button) + "wait 1000\n" +
         clicks(buttons::a_up) + clicks(buttons::b_down, 12) + clicks(buttons::c_down, 10) +
         "wait 600\n";
}

TEST(AudioTraceSession, IgnoredWhileAJingleIsQueuedThenPlaysInForegroundAndKeepsTheMode) {
  const std::string rest_of_jingle = "wait 6000\nshot end\ntext end\nsound end\ncolours end\n";
  Session without("trace_jingle_unpressed", catch_with_jingle() + rest_of_jingle);
  // Pressed during the jingle; later, with everything sounded, pressed again, and the pointer
  // is put on the letter a while the trace plays.
  Session s("trace_jingle",
            catch_with_jingle() + "key trace\n" + rest_of_jingle + "key trace\nwait 100\nmove " +
                std::string(buttons::a_letter) + "\nwait 900\ncolours during\n" +
                "wait 1115\ncolours last_tone\nwait 900\ncolours after\n" + "sound traced\n");
  EXPECT_TRUE(s.read_dump("end.sound").find(" 523 55\n") != std::string::npos) << "the jingle";
  EXPECT_TRUE(s.read_dump("end.sound") == without.read_dump("end.sound"))
      << "the press during the jingle added or delayed a tone";
  EXPECT_TRUE(s.read_dump("end.png") == without.read_dump("end.png"));
  EXPECT_TRUE(s.read_dump("end.txt") == without.read_dump("end.txt"));
  ASSERT_EQ(s.host().announced().size(), 1u) << "only the second press traces";

  // The second press plays in foreground although the jingle left the background mode: the
  // program is held until the last tone has sounded, so the pointer's new place is not
  // highlighted before.
  const std::vector<std::string> before = lines_of(s.read_dump("end.sound"));
  const std::vector<std::string> after = lines_of(s.read_dump("traced.sound"));
  ASSERT_GT(after.size(), before.size());
  const double start_ms = s.tones()[before.size()].start_seconds * 1000;
  EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<std::ptrdiff_t>(before.size()),
                                     after.end()),
            expected_lines(
                start_ms, [](double x) { return x * x; }, parabola_mark));
  EXPECT_TRUE(s.read_dump("during.colours") == s.read_dump("end.colours"));
  // The trace lasts 2125 ms; 2115 ms after the press its last tone is still sounding.
  EXPECT_TRUE(s.read_dump("last_tone.colours") == s.read_dump("end.colours"));
  EXPECT_FALSE(s.read_dump("after.colours") == s.read_dump("end.colours"));
  EXPECT_EQ(s.machine().sound.settings().mode, platform::MusicMode::background);
}

}  // namespace

namespace {

TEST(AudioTraceRecord, TheKeyIsRecordedAndReplaysTheSameTones) {
  const auto [original, recorded] = session::record_session(
      "trace_record_original",
      clicks(buttons::c_up, 2) + "wait 300\nkey trace\nwait 2500\n" + clicks(buttons::a_down),
      "recorded-trace.script");
  ASSERT_NE(recorded.find("key trace\n"), std::string::npos);
  Session replay("trace_record_replay", recorded);
  ASSERT_EQ(replay.host().announced().size(), 1u);
  session::expect_same_tones(replay, *original);
}

}  // namespace
