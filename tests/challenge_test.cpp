// The challenge game: the random generator, the layout of a problem, the catch rules, a problem
// set up by the 挑戦 click at a fixed clock, the hint marks, the change of form during a
// challenge, the fifth and the tenth catch, and the cup ceremony with the certificate.
//
// The catches are reached in-process: the tests set the shared state, put the target into the
// pupil's function and call the operations, on the headless host with its virtual clock. A
// probe on the HELP trap, pressed by the script every few milliseconds, samples what the screen
// shows while the long steps (the fanfare, the certificate) run.
#include "challenge/challenge.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/commands.hpp"
#include "app/state_dump.hpp"
#include "buttons.hpp"
#include "challenge/ceremony.hpp"
#include "core/app.hpp"
#include "core/coefficients.hpp"
#include "graph/form_change.hpp"
#include "machine/platform.hpp"
#include "machine/sound/music.hpp"
#include "panels/working_screen.hpp"
#include "pictures/pictures.hpp"
#include "session/headless_host.hpp"
#include "session_fixture.hpp"
#include "tunes/effects.hpp"

namespace {

using core::Coefficients;
using core::Form;
using platform::ScriptCommand;

// 10:46:07.000, the start of a seed window (seed 4000): everything drawn in the next 1.5 seconds
// reads the same seed.
constexpr double window_start = 38767.0;

// ---------------------------------------------------------------------------------------------
// The generator and the layout, as pure functions. Expected values come from an independent
// model of the procedure in single precision.

TEST(ChallengeRandom, DrawsForGivenStatesAndClocks) {
  struct Case {
    std::uint32_t state;
    double time_of_day;
    double seed;
    std::uint32_t reseeded;
    std::uint32_t next;
    float coefficient;
    std::int16_t prize;
  };
  const Case cases[] = {
      {327680, 38767.0, 4000, 44800, 10523075, 1.5f, 7},
      {327680, 0.0, -21845, 9803008, 16375747, 7.0f, 9},
      {16777215, 86399.9, 35755, 3506687, 709830, -7.0f, 4},
      {12345, 50000.25, 11488, 3196473, 15101976, 6.0f, 9},
      // Seed 0: the double 0 has no bits to give, only the low byte stays.
      {255, 32767.0, 0, 255, 6772678, -1.5f, 6},
      // Just before the seed's zero the floor gives -1.
      {1000000, 32766.9, -1, 12578880, 7851523, -0.5f, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << c.state << " at " << c.time_of_day);
    EXPECT_EQ(challenge::clock_seed(c.time_of_day), c.seed);
    EXPECT_EQ(challenge::reseed_random(c.state, c.seed), c.reseeded);
    EXPECT_EQ(challenge::advance_random(c.reseeded), c.next);
    std::uint32_t state = c.state;
    EXPECT_EQ(challenge::random_coefficient(state, c.time_of_day), c.coefficient);
    EXPECT_EQ(state, c.next);
    state = c.state;
    EXPECT_EQ(challenge::random_prize(state, c.time_of_day), c.prize);
  }
  // Without reseeding the sequence from the start state.
  std::uint32_t state = challenge::random_start_state;
  for (std::uint32_t expected : {1547971u, 5541498u, 7297877u}) {
    challenge::next_random(state);
    EXPECT_EQ(state, expected);
  }
}

TEST(ChallengeRandom, ValuesAtTheEndsOfTheRange) {
  const float lowest = challenge::random_fraction(0);
  const float highest = challenge::random_fraction(0xFFFFFF);
  EXPECT_EQ(challenge::coefficient_from_fraction(lowest), -7.5f);
  EXPECT_EQ(challenge::coefficient_from_fraction(highest), 7.0f);
  EXPECT_EQ(challenge::prize_from_fraction(lowest), 4);
  // r x 6 + 4 rounds to 10 here in single precision; the prizes end at 9.
  EXPECT_EQ(challenge::prize_from_fraction(highest), 9);
}

TEST(ChallengeLayout, TargetRowsStrictlyInsideTheBand) {
  struct Case {
    float py;
    bool usable;
  };
  for (const Case c : {Case{8.0f, false}, Case{8.000001f, true}, Case{373.99997f, true},
                       Case{374.0f, false}, Case{-40.0f, false}, Case{200.0f, true}}) {
    EXPECT_EQ(challenge::target_row_usable(c.py), c.usable) << c.py;
  }
}

TEST(ChallengeLayout, FollowsTheDrawingOrderAndTheTryCounter) {
  struct Case {
    const char* what;
    std::uint32_t state;
    double time_of_day;
    Form form;
    Coefficients target;
    std::array<float, 3> x;
    std::int16_t tries;
    std::uint32_t final_state;
  };
  const Case cases[] = {
      {"first target",
       327680,
       38767.0,
       Form::standard,
       {1.5f, -6, -5},
       {4.5f, 4, -1.5f},
       1,
       6800652},
      {"first target, vertex form",
       327680,
       38767.0,
       Form::vertex,
       {1.5f, -6, -5},
       {-6, -5.5f, -5},
       1,
       2994027},
      {"first target equal to y = x², drawn again",
       198,
       46.75,
       Form::standard,
       {0.5f, -1.5f, 4},
       {3.5f, 1, 5},
       1,
       14106936},
      {"drawn again, vertex form",
       198,
       46.75,
       Form::vertex,
       {0.5f, -1.5f, 4},
       {1, -1.5f, 0},
       1,
       8840813},
      {"points drawn again after three shared x",
       70855,
       4053.25,
       Form::standard,
       {-5.5f, -7.5f, -5.5f},
       {-1, -0.5f, -1.5f},
       4,
       6936111},
      {"first target given up after ten checks",
       70855,
       4053.25,
       Form::vertex,
       {5.5f, 1, 3},
       {1, 1.5f, 0},
       7,
       8816619},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::uint32_t state = c.state;
    const auto layout = challenge::lay_out_problem(
        state, [&c] { return c.time_of_day; }, [] { FAIL() << "the clock had to move"; }, {1, 0, 0},
        c.form, 0);
    EXPECT_EQ(layout.target, c.target);
    for (std::size_t k = 2; k <= 4; ++k) {
      EXPECT_EQ(layout.x[k], c.x[k - 2]) << k;
      EXPECT_EQ(layout.px[k], 200.0f + 20.0f * c.x[k - 2]) << k;
      EXPECT_EQ(layout.py[k], 200.0f - 20.0f * core::eval_fn(c.target, c.x[k - 2], c.form));
    }
    EXPECT_EQ(layout.tries, c.tries);
    EXPECT_EQ(state, c.final_state);
  }
}

TEST(ChallengeLayout, LeavesACircleOfDrawsWhenTheClockMoves) {
  // At seed 27907 (20:43:48) a state with the low byte 136 keeps drawing the same circle of
  // values in the standard form while the clock stands still.
  double time_of_day = 74628.25;
  int waits = 0;
  std::uint32_t state = 136;
  const auto layout = challenge::lay_out_problem(
      state, [&] { return time_of_day; },
      [&] {
        ++waits;
        time_of_day += 1.5;
      },
      {1, 0, 0}, Form::standard, 0);
  EXPECT_GE(waits, 1);
  const auto& x = layout.x;
  EXPECT_NE((x[2] - x[3]) * (x[2] - x[4]) * (x[3] - x[4]), 0.0f);
  for (std::size_t k = 2; k <= 4; ++k) EXPECT_TRUE(challenge::target_row_usable(layout.py[k]));
}

TEST(ChallengeCatch, Rules) {
  struct Case {
    Coefficients current;
    Coefficients target;
    Form form;
    bool caught;
  };
  const Case cases[] = {
      {{1.5f, -6, -5}, {1.5f, -6, -5}, Form::standard, true},
      {{1.5f, -6, -5}, {1.5f, -6, -5}, Form::vertex, true},
      {{1.5f, -6, -5.1f}, {1.5f, -6, -5}, Form::standard, false},
      // One unit in the last place apart is not the same single value.
      {{0.3f, 0, 0}, {std::nextafter(0.3f, 1.0f), 0, 0}, Form::standard, false},
      // The same horizontal line y = 2 in the vertex form, whatever p is.
      {{0, 3, 2}, {0, -5, 2}, Form::vertex, true},
      {{0, 3, 2}, {0, -5, 2}, Form::standard, false},
      {{0, 3, 2}, {0, -5, 2.5f}, Form::vertex, false},
      {{1, 3, 2}, {1, -5, 2}, Form::vertex, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(challenge::is_caught(c.current, c.target, c.form), c.caught)
        << c.current.a << "," << c.current.b_or_p << "," << c.current.c_or_q << " form "
        << static_cast<int>(c.form);
  }
}

// ---------------------------------------------------------------------------------------------
// Helpers for the screen and the sound.

// A picture's pixels as its block holds them (width x height, row by row).
struct PictureImage {
  int width = 0;
  int height = 0;
  std::vector<int> pixels;
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

PictureImage picture_image(int number) {
  session::Bench bench;
  platform::Platform& machine = bench.machine();
  App& scratch = bench.app();
  machine.screen.select_mode();
  pictures::load_picture(scratch, number);
  pictures::put_picture(scratch, 0, 0, platform::PutMode::copy);
  PictureImage image{scratch.s.picture_buffer[0], scratch.s.picture_buffer[1], {}};
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(machine.screen.pixel(x, y));
  }
  return image;
}

// Pixels of the picture (drawn with top-left (x0, y0)) whose colour bits are missing on screen.
int missing_picture_bits(const platform::Screen& screen, const PictureImage& image, int x0,
                         int y0) {
  int missing = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int bits = image.at(x, y);
      if ((screen.pixel(x0 + x, y0 + y) & bits) != bits) ++missing;
    }
  }
  return missing;
}

// Pixels that differ from the picture XOR-drawn with top-left (x0, y0) on a ground of colour
// `ground`.
int xor_mismatches(const platform::Screen& screen, const PictureImage& image, int x0, int y0,
                   int ground) {
  int wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      wrong += screen.pixel(x0 + x, y0 + y) != (ground ^ image.at(x, y));
    }
  }
  return wrong;
}

// Top-left corner of a centred picture on a target point.
int corner(float v) {
  return static_cast<int>(std::floor(v - 7.0f + 0.5f));
}

// The parts music strings hand to the sound sink, from the player's start settings.
std::vector<platform::Tone> music_parts(const std::vector<std::string_view>& strings) {
  platform::MusicSettings settings{};
  std::vector<platform::MusicCommand> commands;
  for (std::string_view s : strings) EXPECT_EQ(platform::parse_music(s, settings, commands), "");
  std::vector<platform::Tone> parts;
  for (const auto& c : commands) {
    if (c.kind != platform::MusicCommand::Kind::tone) continue;
    parts.push_back({platform::playable_frequency(c.tone.frequency_hz), c.tone.sound_seconds});
    if (c.tone.silent_seconds > 0) parts.push_back({0, c.tone.silent_seconds});
  }
  return parts;
}

std::vector<platform::Tone> effect_parts(const std::vector<tunes::EffectTone>& tones) {
  std::vector<platform::Tone> parts;
  for (const auto& t : tones) {
    parts.push_back({static_cast<double>(t.frequency_hz),
                     static_cast<double>(t.ticks) / platform::ticks_per_second});
  }
  return parts;
}

// Where the parts were played as one run, searching from `from`.
std::optional<std::size_t> find_run(const std::vector<platform::PlayedTone>& played,
                                    const std::vector<platform::Tone>& parts,
                                    std::size_t from = 0) {
  for (std::size_t i = from; i + parts.size() <= played.size(); ++i) {
    bool match = true;
    for (std::size_t k = 0; k < parts.size() && match; ++k) {
      match = std::fabs(played[i + k].frequency_hz - parts[k].frequency_hz) < 1e-6 &&
              std::fabs(played[i + k].seconds - parts[k].seconds) < 1e-9;
    }
    if (match) return i;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// In-process games on the headless host.

// What the HELP-trap probe saw at one moment.
struct Sample {
  double t = 0;
  int background = 0;
  platform::TextCell thanks;  // row 16, column 33
  bool last_certificate_line = false;
  bool first_certificate_line = false;
};

// The first screen at a fixed clock; with `probe_seconds` the script presses HELP that often
// for `probe_for` seconds and a probe on the trap samples the screen.
class Game {
 public:
  explicit Game(double time_of_day, double probe_seconds = 0, double probe_for = 0)
      : bench_(script(time_of_day, probe_seconds, probe_for)),
        host_(bench_.host()),
        machine_(bench_.machine()),
        app_(bench_.app()) {
    machine_.screen.select_mode();
    machine_.screen.set_palette(0, 0x005);
    panels::full_redraw(app_, app_.s.current_fn);
    if (probe_seconds > 0) {
      machine_.keyboard.define_help_trap([this] { samples.push_back(sample()); });
      machine_.keyboard.trap_on();
    }
  }

  App& app() { return app_; }
  core::State& state() { return app_.s; }
  const platform::Screen& screen() const { return machine_.screen; }
  const std::vector<platform::PlayedTone>& played() const { return host_.played(); }
  double now() { return machine_.now(); }

  std::string text(int row, int column, int columns) const {
    std::string out;
    for (int c = column; c < column + columns; ++c) {
      const platform::TextCell& cell = screen().cell(row, c);
      if (!cell.continuation) platform::append_utf8(out, cell.character);
    }
    return out;
  }

  // Puts the target into the pupil's function and checks the catch.
  void catch_target() {
    app_.s.current_fn = app_.s.challenge_target;
    challenge::check_challenge_catch(app_);
  }

  std::vector<Sample> samples;

 private:
  static std::vector<ScriptCommand> script(double time_of_day, double probe_seconds,
                                           double probe_for) {
    std::vector<ScriptCommand> lines;
    ScriptCommand clock;
    clock.kind = ScriptCommand::Kind::clock;
    clock.seconds = time_of_day;
    lines.push_back(clock);
    ScriptCommand wait;
    wait.kind = ScriptCommand::Kind::wait;
    ScriptCommand help;
    help.kind = ScriptCommand::Kind::key_help;
    for (double t = 0; probe_seconds > 0 && t < probe_for; t += probe_seconds) {
      wait.seconds = probe_seconds;
      lines.push_back(wait);
      lines.push_back(help);
    }
    // A key after the probes lets a finished certificate go.
    ScriptCommand key;
    key.kind = ScriptCommand::Kind::key_any;
    if (probe_seconds > 0) lines.push_back(key);
    // Long enough that the session never runs out while a test runs.
    wait.seconds = 1e6;
    lines.push_back(wait);
    return lines;
  }

  Sample sample() {
    const auto& screen = machine_.screen;
    return {machine_.now(), screen.palette(0), screen.cell(16, 33),
            screen.cell(18, 25).character == U'を', screen.cell(3, 32).character == U'卒'};
  }

  session::Bench bench_;
  platform::HeadlessHost& host_;
  platform::Platform& machine_;
  App& app_;
};

// Consecutive equal values merged.
template <typename T>
std::vector<T> runs(const std::vector<T>& values) {
  std::vector<T> out;
  for (const T& v : values) {
    if (out.empty() || !(out.back() == v)) out.push_back(v);
  }
  return out;
}

TEST(ChallengeSession, ClickOnChallengeSetsUpAProblem) {
  session::Session s("challenge_problem", "clock 10:46:07.000\nclick 580 342\n");
  EXPECT_EQ(s.status(), 0) << s.end_message();
  const auto& st = s.state();
  EXPECT_EQ(st.challenge_target, (Coefficients{1.5f, -6, -5}));
  const std::array<float, 3> x{4.5f, 4, -1.5f};
  const std::array<float, 3> px{290, 280, 170};
  const std::array<float, 3> py{232.5f, 300, 52.5f};
  for (std::size_t k = 2; k <= 4; ++k) {
    EXPECT_EQ(st.target_x[k], x[k - 2]);
    EXPECT_EQ(st.target_px[k], px[k - 2]);
    EXPECT_EQ(st.target_py[k], py[k - 2]);
  }
  EXPECT_EQ(st.challenge_prize, 8);  // the water melon
  EXPECT_EQ(st.challenge_tries, 1);
  EXPECT_EQ(st.step_width, 0.5f);
  EXPECT_EQ(s.find_effect(tunes::challenge_sweep_tones()), 0u);

  struct Line {
    int row;
    const char* text;
    int colour;
  };
  for (const Line& line :
       {Line{3, "ｙ＝   ａｘ²+   ｂｘ+  ｃ", 7}, Line{10, "★ぼく大地★ 下は妹の陽菜。", 2},
        Line{11, "僕達は果物が大好きなんだ。", 2}, Line{12, "僕達と果物を通る形にしてね。", 2},
        Line{16, "絵の真ん中を通らなくっちゃ", 6}, Line{17, "果物がとれないんだって＠＠。", 6},
        Line{18, "大変だけどがんばってね!", 6}}) {
    const int width = platform::text_width(line.text);
    EXPECT_EQ(s.text(line.row, 52, width), line.text);
    EXPECT_EQ(s.screen().cell(line.row, 52).colour, line.colour) << line.row;
  }
  EXPECT_EQ(s.text(18, 75, 4), "チュ");
  EXPECT_EQ(s.screen().cell(18, 75).colour, 4);
  EXPECT_EQ(s.text(13, 52, 28), std::string(28, ' '));
  // 挑戦 highlighted.
  EXPECT_EQ(s.screen().cell(22, 71).colour, 4);

  // Boy, girl and the melon on their points, OR-drawn onto the red curve and the axes.
  const int pictures[] = {2, 3, 8};
  for (std::size_t k = 2; k <= 4; ++k) {
    EXPECT_EQ(missing_picture_bits(s.screen(), picture_image(pictures[k - 2]),
                                   corner(st.target_px[k]), corner(st.target_py[k])),
              0)
        << "picture " << pictures[k - 2];
  }
  // The large children on the control side, XOR-drawn on the panel colour.
  EXPECT_EQ(xor_mismatches(s.screen(), picture_image(0), 407, 100, 12), 0);
  EXPECT_EQ(xor_mismatches(s.screen(), picture_image(1), 407, 200, 12), 0);
}

TEST(ChallengeGame, MarksDrawnOverThemselvesStayAndEveryFifthMoveShowsTheTarget) {
  Game game(window_start);
  auto& st = game.state();
  app::challenge_command(game.app());
  // Wipe the red target curve from the graph away from the pictures.
  const auto near_point = [&st](int x, int y) {
    for (std::size_t k = 2; k <= 4; ++k) {
      if (std::fabs(static_cast<float>(x) - st.target_px[k]) < 10 &&
          std::fabs(static_cast<float>(y) - st.target_py[k]) < 10) {
        return true;
      }
    }
    return false;
  };
  auto& screen = game.app().m.screen;
  const auto red_pixels = [&] {
    int count = 0;
    for (int y = 3; y <= 396; ++y) {
      for (int x = 3; x <= 399; ++x) count += !near_point(x, y) && screen.pixel(x, y) == 4;
    }
    return count;
  };
  ASSERT_GT(red_pixels(), 100);
  for (int y = 3; y <= 396; ++y) {
    for (int x = 3; x <= 399; ++x) {
      if (!near_point(x, y) && screen.pixel(x, y) == 4) screen.set_pixel(x, y, 0);
    }
  }
  st.challenge_moves = 0;
  for (int move = 1; move <= 4; ++move) challenge::refresh_challenge_marks(game.app());
  EXPECT_EQ(red_pixels(), 0);
  challenge::refresh_challenge_marks(game.app());
  EXPECT_EQ(st.challenge_moves, 5);
  EXPECT_GT(red_pixels(), 100);
  const int pictures[] = {2, 3, st.challenge_prize};
  for (std::size_t k = 2; k <= 4; ++k) {
    EXPECT_EQ(missing_picture_bits(game.screen(), picture_image(pictures[k - 2]),
                                   corner(st.target_px[k]), corner(st.target_py[k])),
              0);
  }
}

TEST(ChallengeGame, ChangeOfFormStartsASnackProblemKeepingTheIcons) {
  Game game(window_start);
  auto& st = game.state();
  st.challenge_solved = 2;
  st.caught_pictures[1] = 10;
  st.caught_pictures[2] = 13;
  app::challenge_command(game.app());
  st.step_width = 0.3f;
  app::change_form_command(game.app());
  EXPECT_EQ(st.current_form, Form::vertex);
  EXPECT_GE(st.challenge_prize, 4);
  EXPECT_LE(st.challenge_prize, 9);
  EXPECT_NE(st.challenge_target, (Coefficients{1, 0, 0}));
  EXPECT_EQ(st.step_width, 0.3f);  // only entering from normal mode resets it
  EXPECT_EQ(game.screen().palette(0), 0x070);
  EXPECT_EQ(game.text(11, 52, 28), "僕達、本当はおやつが大好き。");
  EXPECT_EQ(game.text(18, 52, 28), "大変だけどお願いします。チュ");
  EXPECT_EQ(st.challenge_solved, 2);
  // The snack on its point, the collected icons in slots 1 and 2 (XOR on the panel colour 12).
  EXPECT_EQ(missing_picture_bits(game.screen(), picture_image(st.challenge_prize + 19),
                                 corner(st.target_px[4]), corner(st.target_py[4])),
            0);
  for (int slot = 1; slot <= 2; ++slot) {
    const PictureImage icon = picture_image(st.caught_pictures[static_cast<std::size_t>(slot)]);
    EXPECT_EQ(xor_mismatches(game.screen(), icon, 407 + 35 * slot, 100, 12), 0) << slot;
  }
}

TEST(ChallengeGame, FifthCatchThanksWithTheFanfare) {
  Game game(window_start, 0.01, 20);
  auto& st = game.state();
  st.current_form = Form::vertex;
  st.challenge_solved = 4;
  for (std::size_t i = 1; i <= 4; ++i) st.caught_pictures[i] = static_cast<std::int16_t>(28 + i);
  app::challenge_command(game.app());
  ASSERT_EQ(game.screen().palette(0), 0x070);
  const std::int16_t prize = st.challenge_prize;
  const std::size_t before = game.played().size();
  const auto sample_from = game.samples.size();
  game.catch_target();

  EXPECT_EQ(st.challenge_solved, 5);
  EXPECT_EQ(st.caught_pictures[5], prize + 25);
  EXPECT_NE(st.challenge_prize, 0);
  std::vector<std::string_view> phrases;
  for (const tunes::FanfareStep& step : tunes::thank_you_fanfare_steps) {
    if (step.kind == tunes::FanfareStep::Kind::music) phrases.push_back(step.music);
  }
  const std::vector<platform::Tone> fanfare = music_parts(phrases);
  const auto at = find_run(game.played(), fanfare, before);
  ASSERT_TRUE(at.has_value());
  EXPECT_EQ(*at, before);  // instead of the snack jingle
  EXPECT_TRUE(find_run(game.played(), effect_parts(tunes::catch_beep_tones()), before));

  // The background between the phrases, ending in 0x005 also in the vertex form; the next
  // problem sets the form's colour again.
  std::vector<int> backgrounds;
  std::vector<int> thanks_colours;
  for (std::size_t i = sample_from; i < game.samples.size(); ++i) {
    backgrounds.push_back(game.samples[i].background);
    if (game.samples[i].thanks.character == U'あ') {
      thanks_colours.push_back(game.samples[i].thanks.colour);
    }
  }
  EXPECT_EQ(runs(backgrounds), (std::vector<int>{0x070, 0x12C, 0x064, 0x0AA, 0x15E, 0x005}));
  EXPECT_EQ(game.screen().palette(0), 0x070);
  EXPECT_EQ(runs(thanks_colours), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(game.text(16, 33, 10), std::string(10, ' '));
}

TEST(ChallengeGame, TenCatchesCompleteAChallenge) {
  Game game(window_start);
  auto& st = game.state();
  app::challenge_command(game.app());
  st.step_width = 0.3f;
  std::size_t first_catch = game.played().size();
  for (std::int16_t n = 1; n <= 9; ++n) {
    const std::int16_t prize = st.challenge_prize;
    game.catch_target();
    EXPECT_EQ(st.challenge_solved, n);
    EXPECT_EQ(st.caught_pictures[static_cast<std::size_t>(n)], prize + 6);
    EXPECT_NE(st.challenge_prize, 0);
  }
  const std::vector<std::string_view> jingle(tunes::fruit_jingle_music.begin(),
                                             tunes::fruit_jingle_music.end());
  EXPECT_EQ(find_run(game.played(), music_parts(jingle), first_catch), first_catch);

  const std::uint32_t state_before = st.random_state;
  const std::size_t tenth = game.played().size();
  game.catch_target();
  const auto warble =
      find_run(game.played(), effect_parts(tunes::celebration_warble_tones()), tenth);
  ASSERT_TRUE(warble.has_value());
  EXPECT_TRUE(find_run(game.played(), effect_parts(tunes::certificate_beep_tones(1.0f)), *warble));
  // The 75 scattered pictures take two values each, without reseeding.
  std::uint32_t expected_state = state_before;
  for (int i = 0; i < 150; ++i) expected_state = challenge::advance_random(expected_state);
  EXPECT_EQ(st.random_state, expected_state);

  EXPECT_EQ(st.challenge_prize, 0);
  EXPECT_EQ(st.challenge_tries, 0);
  EXPECT_EQ(st.challenge_solved, 0);
  EXPECT_EQ(st.series_completed, 1);
  EXPECT_EQ(st.current_fn, (Coefficients{1, 0, 0}));
  EXPECT_EQ(st.step_width, 0.3f);
  EXPECT_EQ(game.screen().cell(22, 71).colour, 2);  // 挑戦 no longer highlighted
  // The first cup on the control side (XOR on the panel colour).
  EXPECT_EQ(xor_mismatches(game.screen(), picture_image(35), 410, 300, 12), 0);
}

TEST(ChallengeCeremony, SixthCompletionShowsPicturesSeventhTheCertificate) {
  Game game(window_start, 0.02, 60);
  auto& st = game.state();
  auto& screen = game.app().m.screen;

  // The first scattered picture lands at x = 0, reaching outside the frame.
  st.series_completed = 5;
  st.random_state = 7403073;
  challenge::cup_ceremony(game.app());
  EXPECT_EQ(st.series_completed, 6);
  EXPECT_EQ(st.random_state, 5732423u);
  int frame_wrong = 0;
  for (int y = 3; y <= 396; ++y) {
    frame_wrong += screen.pixel(0, y) != 10;
    frame_wrong += screen.pixel(1, y) != 7;
    frame_wrong += screen.pixel(2, y) != 10;
  }
  EXPECT_EQ(frame_wrong, 0);
  EXPECT_EQ(game.text(1, 1, 80), std::string(80, ' '));

  st.challenge_tries = 3;
  const std::size_t tones_before = game.played().size();
  const auto sample_from = game.samples.size();
  challenge::cup_ceremony(game.app());
  EXPECT_EQ(st.series_completed, 0);
  EXPECT_EQ(st.challenge_tries, 0);
  EXPECT_EQ(screen.palette(0), 0x032);
  EXPECT_EQ(find_run(game.played(), effect_parts(tunes::celebration_warble_tones()), tones_before),
            tones_before);
  EXPECT_TRUE(
      find_run(game.played(), effect_parts(tunes::certificate_beep_tones(0.5f)), tones_before));

  EXPECT_EQ(game.text(3, 32, 17), "卒   業   証   書");
  EXPECT_EQ(game.text(8, 25, 34), "この「大地・陽菜のわくわく放物線」");
  EXPECT_EQ(game.text(18, 25, 32), "を心よりたたえます。          　");
  EXPECT_EQ(game.text(20, 34, 14), "Congraturation");
  EXPECT_EQ(screen.cell(20, 34).colour, 4);
  EXPECT_EQ(game.text(21, 34, 14), "大地　＆　陽菜");
  EXPECT_EQ(screen.cell(21, 34).colour, 2);

  std::optional<double> last_line_at;
  for (std::size_t i = sample_from; i < game.samples.size() && !last_line_at; ++i) {
    if (game.samples[i].last_certificate_line) last_line_at = game.samples[i].t;
  }
  std::optional<double> first_line_at;
  for (std::size_t i = sample_from; i < game.samples.size() && !first_line_at; ++i) {
    if (game.samples[i].first_certificate_line) first_line_at = game.samples[i].t;
  }
  ASSERT_TRUE(first_line_at.has_value());
  ASSERT_TRUE(last_line_at.has_value());
  // The last line waits for music strings 1-14 to be handed over, which ends when only a full
  // queue of them is left to sound; the music is still playing then.
  const std::vector<std::string_view> music(tunes::certificate_music.begin(),
                                            tunes::certificate_music.begin() + 14);
  double music_seconds = 0;
  for (const platform::Tone& part : music_parts(music)) music_seconds += part.seconds;
  const double note_seconds = 240.0 / (120 * 64);
  EXPECT_NEAR(*last_line_at - *first_line_at,
              music_seconds - (platform::tone_queue_length - 1) * note_seconds, 0.05);
  const auto& last_tone = game.played().back();
  EXPECT_LT(*last_line_at, last_tone.start_seconds + last_tone.seconds);

  // Only the boy DD332 and the final girl DH432 at y 310, XOR-drawn on the white sheet.
  struct Placed {
    int number;
    int x0;
  };
  for (const Placed p : {Placed{37, 198}, Placed{38, 408}}) {
    EXPECT_EQ(xor_mismatches(screen, picture_image(p.number), p.x0, 303, 7), 0) << p.number;
  }
}

// The problem of 10:46:07: y = 1.5x² - 6x - 5, reached from y = x² with the step buttons.
const std::string fixed_problem = std::string("clock 10:46:07.000\n") +
                                  session::command(buttons::challenge_button) + "wait 700\n";
const std::string reach_with_steps = session::clicks(buttons::a_up) +
                                     session::clicks(buttons::b_down, 12) +
                                     session::clicks(buttons::c_down, 10);

// A click made while the catch jingle plays is not kept for the next problem: the pupil has not
// seen it yet.
TEST(ChallengeSession, AClickDuringTheCatchJingleLeavesTheNextProblemAlone) {
  session::Session quiet("catch_quiet", fixed_problem + reach_with_steps + "wait 6000\n");
  session::Session clicked("catch_clicked", fixed_problem + reach_with_steps + "wait 300\n" +
                                                session::clicks(buttons::a_up) + "wait 6000\n");
  ASSERT_EQ(quiet.state().challenge_solved, 1);
  EXPECT_EQ(clicked.state().challenge_solved, 1);
  EXPECT_EQ(clicked.state().current_fn, (Coefficients{1, 0, 0}));
  // All the same but where the pointer was last.
  const auto without_pointer = [](const core::State& state) {
    std::istringstream lines(app::dump_state(state));
    std::string out;
    for (std::string line; std::getline(lines, line);) {
      if (!line.starts_with("pointer_")) out += line + "\n";
    }
    return out;
  };
  EXPECT_EQ(without_pointer(clicked.state()), without_pointer(quiet.state()));
  EXPECT_EQ(clicked.frequencies(1.5f), quiet.frequencies(1.5f));
}

// Values set with the dial are the values shown: a step width dialled down to 0.1 and
// coefficients dialled in its steps reach the target exactly, and it is caught.
TEST(ChallengeSession, ATargetReachedWithTheDialIsCaught) {
  using session::clicks;
  using session::command;
  const std::string dial_and_accept = "wait 300\n" + command(buttons::dial_accept);
  const std::string script = fixed_problem + command(buttons::step_width_button) +
                             clicks(buttons::dial_down, 4) + dial_and_accept +
                             command(buttons::a_letter) + clicks(buttons::dial_up, 5) +
                             dial_and_accept + command("490 71") + clicks(buttons::dial_down, 60) +
                             dial_and_accept + "state dialled\ntext dialled\n" + command("490 86") +
                             clicks(buttons::dial_down, 50) + dial_and_accept + "wait 6000\n";
  session::Session s("dial_catch", script);
  const std::string dialled = s.read_dump("dialled.state");
  // The single nearest to 0.1 (0.5 less four steps of 0.1, each as computed, is 0.100000016).
  EXPECT_NE(dialled.find("step_width=0.100000001\n"), std::string::npos) << dialled;
  EXPECT_NE(dialled.find("current_fn=1.5,-6,0\n"), std::string::npos) << dialled;
  EXPECT_EQ(s.dump_text("dialled.txt", 4, 72, 6), "   1.5");
  EXPECT_EQ(s.dump_text("dialled.txt", 5, 72, 6), "  -6.0");
  EXPECT_EQ(s.state().challenge_solved, 1);
}

// The seventh completion's certificate, finished, stays on the screen with its signature until
// the pupil clicks (or presses a key); a click made while it is still being written does not
// end it. Then the work area is reset as after every ceremony.
TEST(ChallengeSession, TheFinishedCertificateStaysUntilAClickOrAKey) {
  std::ifstream in(std::filesystem::path(WAKUWAKU_SOURCE_DIR) / "docs" / "teachers" /
                   "certificate.script");
  std::stringstream seventy_catches;
  seventy_catches << in.rdbuf();
  std::string script = seventy_catches.str();
  // The script ends in the middle of the certificate, with a wait and a picture; a click goes
  // into the middle of that wait, while the lines are still being written.
  const std::size_t last_wait = script.rfind("wait 36500");
  ASSERT_NE(last_wait, std::string::npos);
  script.replace(last_wait, 10, "wait 20000\nclick 300 200\nwait 16500");
  const std::string held = "wait 60000\ntext held\ncolours held\nstate held\n";
  for (const std::string& end : {std::string("click 300 200\n"), std::string("key any\n")}) {
    session::Session game("certificate_held",
                          script + held + end + "wait 500\ntext after\nstate after\n");
    EXPECT_EQ(game.dump_text("held.txt", 21, 34, 14), "大地　＆　陽菜") << end;
    EXPECT_EQ(game.dump_colour("held.colours", 21, 34), 2) << end;
    EXPECT_EQ(game.dump_text("held.txt", 20, 34, 14), "Congraturation") << end;
    EXPECT_EQ(game.dump_text("held.txt", 25, 27, 28), "クリックするかキーを押してね") << end;
    EXPECT_NE(game.read_dump("held.state").find("series_completed=0\n"), std::string::npos) << end;
    // For the ear: the finished certificate, whole and once, as the last result.
    const std::vector<std::string>& said = game.host().results();
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back().substr(0, said.back().find(' ')), "卒業証書") << said.back();
    EXPECT_NE(said.back().find("Congraturation 大地 & 陽菜 クリックするかキーを押してね"),
              std::string::npos)
        << said.back();
    EXPECT_EQ(std::count(said.begin(), said.end(), said.back()), 1) << end;
    // After the click the working screen is back, with no trace of the certificate.
    EXPECT_EQ(game.dump_text("after.txt", 21, 34, 14), std::string(14, ' ')) << end;
    EXPECT_EQ(game.dump_text("after.txt", 25, 27, 28), std::string(28, ' ')) << end;
    EXPECT_EQ(game.dump_text("after.txt", 3, 32, 17), std::string(17, ' ')) << end;
  }
}

}  // namespace
