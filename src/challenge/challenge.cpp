// The challenge game: the generator, the set-up of a problem, the hint marks and the catch with
// its reward.
#include "challenge/challenge.hpp"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "challenge/ceremony.hpp"
#include "core/app.hpp"
#include "core/challenge_talk.hpp"
#include "core/colours.hpp"
#include "core/result.hpp"
#include "graph/curve.hpp"
#include "panels/menu_panel.hpp"
#include "panels/working_screen.hpp"
#include "pictures/pictures.hpp"
#include "texts/text_id.hpp"
#include "tunes/effects.hpp"

namespace challenge {

using pictures::draw_picture;
namespace {

using core::Coefficients;
using core::Form;
using platform::LineEnd;
using texts::TextId;

constexpr std::uint32_t state_mask = 0xFFFFFF;
constexpr float state_range = 16777216.0f;  // 2^24

// Pictures of the children drawn on the target points.
constexpr int boy_picture = 2;
constexpr int girl_picture = 3;
// A problem is solved ten times in a challenge; the fifth catch is thanked with the fanfare.
constexpr std::int16_t catches_per_challenge = 10;
constexpr std::int16_t thanked_catch = 5;
constexpr std::int16_t tries_limit = 10;
// The clock seed changes every 1.5 seconds.
constexpr double seed_window_seconds = 1.5;
// The class word stands on the top row, which the talk and the pictures leave free and only the
// HELP key's target takes for a moment.
constexpr int class_word_row = 1;

// The prize picture of the problem on screen: a fruit in the standard form, a snack in the
// vertex form.
int prize_picture(const core::State& s) {
  return s.current_form == Form::standard ? s.challenge_prize : s.challenge_prize + 19;
}

// The collected icon of the prize on screen.
std::int16_t icon_picture(const core::State& s) {
  return static_cast<std::int16_t>(s.current_form == Form::standard ? s.challenge_prize + 6
                                                                    : s.challenge_prize + 25);
}

void draw_target_pictures(App& app) {
  const auto& s = app.s;
  draw_picture(app, boy_picture, s.target_px[2], s.target_py[2], 0);
  draw_picture(app, girl_picture, s.target_px[3], s.target_py[3], 0);
  draw_picture(app, prize_picture(s), s.target_px[4], s.target_py[4], 0);
}

// The seed of the next draw: the class word's, or the clock's without one.
double next_seed(App& app) {
  auto& s = app.s;
  if (s.class_word.empty()) return clock_seed(app.m.clock.time_of_day());
  return class_seed(s.class_word, s.class_draws++);
}

void print_talk_texts(App& app) {
  core::print_talk(app, 1, platform::text_rows);
  print_class_word(app);
}

// The children's talk as one result (the panel's header line left out: it is the panel's).
void say_talk(App& app) {
  const bool standard = app.s.current_form == Form::standard;
  std::string talk;
  for (const core::TalkLine& line : core::talk_lines) {
    if (&line == &core::talk_lines.front()) continue;
    if (!talk.empty()) talk += ' ';
    talk += app.m.text(standard ? line.standard : line.vertex);
  }
  talk += app.m.text(TextId::talk_kiss);
  core::say_result(app, talk);
}

// The fifth catch: the fanfare, then "ありがとう" through the colours 1-7, then blanked.
void thank_the_pupil(App& app) {
  auto& screen = app.m.screen;
  tunes::play_thank_you_fanfare(app.m);
  for (int colour = 1; colour <= 7; ++colour) {
    screen.locate(16, 33);
    screen.set_text_colour(colour);
    screen.print(app.m.text(TextId::thank_you), LineEnd::yes);
    app.m.pause(platform::pause_count_2000);
  }
  screen.locate(16, 33);
  screen.print(std::string(10, ' '), LineEnd::yes);
}

}  // namespace

std::uint32_t advance_random(std::uint32_t state) {
  return (state * 214013u + 2531011u) & state_mask;
}

float random_fraction(std::uint32_t state) {
  return static_cast<float>(state & state_mask) / state_range;
}

float next_random(std::uint32_t& state) {
  state = advance_random(state);
  return random_fraction(state);
}

std::uint32_t reseed_random(std::uint32_t state, double seed) {
  // The bits of the double (memcpy rather than std::bit_cast: the browser build's library
  // lacks it).
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof seed);
  std::memcpy(&bits, &seed, sizeof bits);
  const auto top = static_cast<std::uint32_t>(bits >> 48) & 0xFFFFu;
  const auto next = static_cast<std::uint32_t>(bits >> 32) & 0xFFFFu;
  return (state & 0xFFu) | ((top ^ next) << 8);
}

double clock_seed(double time_of_day) {
  const auto t = static_cast<float>(time_of_day);
  const float shifted = (t - 32767.0f) / 1.5f;
  return static_cast<double>(std::floor(shifted));
}

float coefficient_from_fraction(float r) {
  return std::floor(r * 30.0f) * 0.5f - 7.5f;
}

std::int16_t prize_from_fraction(float r) {
  const float prize = std::floor(r * 6.0f + 4.0f);
  // For the one largest value of r the sum rounds up to 10 in single precision; the prizes
  // end at 9.
  return static_cast<std::int16_t>(prize > 9.0f ? 9.0f : prize);
}

float random_coefficient(std::uint32_t& state, double time_of_day) {
  state = reseed_random(state, clock_seed(time_of_day));
  return coefficient_from_fraction(next_random(state));
}

std::int16_t random_prize(std::uint32_t& state, double time_of_day) {
  state = reseed_random(state, clock_seed(time_of_day));
  return prize_from_fraction(next_random(state));
}

bool target_row_usable(float py) {
  return 8.0f < py && py < 374.0f;
}

double class_seed(std::string_view class_word, std::uint32_t draw) {
  // FNV-1a over the word's bytes, then the draw number mixed in by the 32-bit finaliser of
  // MurmurHash3, so that neighbouring draws get unrelated seeds.
  std::uint32_t hash = 2166136261u;
  for (const char c : class_word) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  std::uint32_t mixed = hash + draw * 0x9E3779B9u;
  mixed ^= mixed >> 16;
  mixed *= 0x85EBCA6Bu;
  mixed ^= mixed >> 13;
  mixed *= 0xC2B2AE35u;
  mixed ^= mixed >> 16;
  return 2147483648.0 + static_cast<double>(mixed & 0x7FFFFFFFu);
}

ProblemLayout lay_out_problem(std::uint32_t& state, const std::function<double()>& time_of_day,
                              const std::function<void()>& let_time_pass,
                              const Coefficients& current, Form form, std::int16_t tries) {
  return lay_out_problem_seeded(
      state, [&time_of_day] { return clock_seed(time_of_day()); }, let_time_pass, current, form,
      tries);
}

ProblemLayout lay_out_problem_seeded(std::uint32_t& state, const std::function<double()>& next_seed,
                                     const std::function<void()>& let_time_pass,
                                     const Coefficients& current, Form form, std::int16_t tries) {
  ProblemLayout layout;
  long draws = 0;
  const auto draw = [&] {
    if (++draws % draws_before_waiting == 0) let_time_pass();
    state = reseed_random(state, next_seed());
    return coefficient_from_fraction(next_random(state));
  };
  for (;;) {
    // A target equal to the pupil's function would be caught at once: draw it again.
    do {
      layout.target.a = draw();
      layout.target.b_or_p = draw();
      layout.target.c_or_q = draw();
    } while (layout.target == current);

    for (;;) {
      for (std::size_t k = 2; k <= 4; ++k) {
        do {
          layout.x[k] = draw();
          const float y = core::eval_fn(layout.target, layout.x[k], form);
          layout.px[k] = 200.0f + 20.0f * layout.x[k];
          layout.py[k] = 200.0f - 20.0f * y;
        } while (!target_row_usable(layout.py[k]));
      }
      ++tries;
      // A target whose usable points keep sharing an x is given up after the tenth check.
      if (tries > tries_limit) {
        tries = 1;
        break;
      }
      const auto& x = layout.x;
      if ((x[2] - x[3]) * (x[2] - x[4]) * (x[3] - x[4]) != 0.0f) {
        layout.tries = tries;
        return layout;
      }
    }
  }
}

bool is_caught(const Coefficients& current, const Coefficients& target, Form form) {
  if (current == target) return true;
  return form == Form::vertex && current.a == 0.0f && target.a == 0.0f &&
         current.c_or_q == target.c_or_q;
}

void clear_challenge_text(App& app) {
  auto& screen = app.m.screen;
  for (int row = 8; row <= 15; ++row) {
    screen.locate(row, 52);
    screen.print(std::string(28, ' '), LineEnd::yes);
  }
}

void new_challenge_problem(App& app) {
  auto& s = app.s;
  s.challenge_tries = 1;
  tunes::play_challenge_sweep(app.m);
  panels::clear_screen(app);
  // Ends a running problem; the step width goes back to 0.5 only when entered from normal mode.
  panels::reset_state(app);

  draw_picture(app, 0, 0.0f, 0.0f, 0);
  draw_picture(app, 1, 0.0f, 0.0f, 0);
  for (int i = 1; i <= s.challenge_solved; ++i) {
    draw_picture(app, s.caught_pictures[static_cast<std::size_t>(i)], 0.0f, 0.0f, i);
  }

  const ProblemLayout layout = lay_out_problem_seeded(
      s.random_state, [&app] { return next_seed(app); },
      [&app] { app.m.pause(seed_window_seconds); }, s.current_fn, s.current_form,
      s.challenge_tries);
  s.challenge_target = layout.target;
  s.target_x = layout.x;
  s.target_px = layout.px;
  s.target_py = layout.py;
  s.challenge_tries = layout.tries;

  graph::draw_curve(app, s.challenge_target, core::colour::red, s.current_form);
  // The try counter is non-zero now, so the centred pictures are OR-drawn and stay visible when
  // they are drawn over themselves again.
  draw_picture(app, boy_picture, s.target_px[2], s.target_py[2], 0);
  draw_picture(app, girl_picture, s.target_px[3], s.target_py[3], 0);
  s.random_state = reseed_random(s.random_state, next_seed(app));
  s.challenge_prize = prize_from_fraction(next_random(s.random_state));
  draw_picture(app, prize_picture(s), s.target_px[4], s.target_py[4], 0);

  clear_challenge_text(app);
  print_talk_texts(app);
  say_talk(app);
}

void print_class_word(App& app) {
  if (app.s.class_word.empty() || app.s.challenge_prize == 0) return;
  auto& screen = app.m.screen;
  const int colour = screen.text_colour();
  screen.locate(class_word_row, 52);
  screen.set_text_colour(7);
  screen.print(app.m.text(TextId::challenge_class_word), LineEnd::no);
  screen.print(app.s.class_word, LineEnd::yes);
  screen.set_text_colour(colour);
}

void refresh_challenge_marks(App& app) {
  auto& s = app.s;
  if (s.challenge_prize == 0) return;  // no problem on screen
  core::count_up(s.challenge_moves);
  if (s.challenge_moves % 5 == 0)
    graph::draw_curve(app, s.challenge_target, core::colour::red, s.current_form);
  draw_target_pictures(app);
}

void check_challenge_catch(App& app) {
  auto& s = app.s;
  // Outside a challenge the last target may still be matched; that earns nothing.
  if (s.challenge_prize == 0) return;
  if (!is_caught(s.current_fn, s.challenge_target, s.current_form)) return;

  const TextId caught =
      s.current_form == Form::standard ? TextId::result_caught_fruit : TextId::result_caught_snack;
  core::say_result(app,
                   s.challenge_solved == thanked_catch - 1
                       ? core::joined_result(app, app.m.text(caught), app.m.text(TextId::thank_you))
                       : std::string(app.m.text(caught)));
  if (s.challenge_solved == thanked_catch - 1) {
    thank_the_pupil(app);
  } else if (s.current_form == Form::standard) {
    tunes::play_fruit_jingle(app.m);
  } else {
    tunes::play_snack_jingle(app.m);
  }
  ++s.challenge_solved;
  // The target flashes through the colours and ends in yellow.
  for (int colour = 1; colour <= 6; ++colour) {
    graph::draw_curve(app, s.challenge_target, colour, s.current_form);
  }
  app.m.screen.set_text_colour(7);
  tunes::play_catch_beep(app.m);
  const std::int16_t icon = icon_picture(s);
  draw_picture(app, icon, 0.0f, 0.0f, s.challenge_solved);
  s.caught_pictures[static_cast<std::size_t>(s.challenge_solved)] = icon;
  app.m.timed_wait(1.0);

  if (s.challenge_solved >= catches_per_challenge) {
    tunes::play_celebration_warble(app.m);
    cup_ceremony(app);
    s.challenge_solved = 0;
    panels::reset_state(app);
  } else {
    new_challenge_problem(app);
    panels::draw_menu_panel(app);
  }
}

}  // namespace challenge
