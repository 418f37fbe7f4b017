// The challenge game: the random generator, the set-up of a problem (a red target parabola with
// the two children and a prize on it), the marks redrawn after each move of the pupil's function
// and the check whether it has caught the target, with its reward.
//
// The generator is a set of pure functions on its 24-bit state, so that the same state and the
// same clock give the same problems; the operations on App keep that state in the shared state.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/coefficients.hpp"

struct App;

namespace challenge {

// The generator's state at program start (hexadecimal 50000).
inline constexpr std::uint32_t random_start_state = 327680;

// One step of the generator: state x 214013 + 2531011, modulo 2^24.
std::uint32_t advance_random(std::uint32_t state);
// The value of a state: state / 2^24, a single in [0, 1).
float random_fraction(std::uint32_t state);
// Advances the state and returns the value of the new state.
float next_random(std::uint32_t& state);
// Replaces bits 8-23 of the state by the exclusive-or of the two most significant 16-bit words
// of `seed` as an IEEE double; bits 0-7 keep their value.
std::uint32_t reseed_random(std::uint32_t state, double seed);
// The seed taken from the clock before every draw: floor((t - 32767) / 1.5) in single
// precision, t the time of day in seconds. It changes every 1.5 seconds.
double clock_seed(double time_of_day);

// The value of a draw r as a coefficient: floor(r x 30) x 0.5 - 7.5, one of -7.5 ... 7.0.
float coefficient_from_fraction(float r);
// The value of a draw r as a prize: floor(r x 6 + 4), 4 to 9.
std::int16_t prize_from_fraction(float r);

// The seed of draw number `draw` (counted from start-up) for a class word: the same word and
// number give the same seed on every machine and at any time of day, and different words give
// different sequences. An integer between 2^31 and 2^32, so that the bits reseeding reads from
// it all vary.
double class_seed(std::string_view class_word, std::uint32_t draw);

// Reseeds from the clock, draws once and returns a coefficient (-7.5, -7.0, ... 7.0).
float random_coefficient(std::uint32_t& state, double time_of_day);
// Reseeds from the clock, draws once and returns a prize picture number 4 to 9.
std::int16_t random_prize(std::uint32_t& state, double time_of_day);

// A target pixel row is usable only strictly between rows 8 and 374, so that every picture
// centred on it stays inside the graph area.
bool target_row_usable(float py);

// The target of a problem and its three points (indices 2-4: boy, girl, prize).
struct ProblemLayout {
  core::Coefficients target{};
  std::array<float, 5> x{};
  std::array<float, 5> px{};
  std::array<float, 5> py{};
  // The try counter after the last distinctness check.
  std::int16_t tries = 0;
};

// Draws a target different from `current` and three target points on it with three different x
// values, reading the clock before every draw. `tries` is the try counter before the first
// check: each target gets distinctness checks until the counter passes 10, then a new target
// is drawn and the counter starts again at 1.
//
// While the clock stands in one 1.5-second seed window only the low byte of the state carries
// from draw to draw, and for a few states and seeds the drawing runs in a circle. The old
// machine left such a circle when its clock moved on; here, after `draws_before_waiting` draws
// without a result, `let_time_pass` is called (it waits until the seed has changed) and the
// drawing goes on.
inline constexpr long draws_before_waiting = 100000;
// The same from seeds that `next_seed` gives, one before every draw (the clock's, or a class
// word's).
ProblemLayout lay_out_problem_seeded(std::uint32_t& state, const std::function<double()>& next_seed,
                                     const std::function<void()>& let_time_pass,
                                     const core::Coefficients& current, core::Form form,
                                     std::int16_t tries);
ProblemLayout lay_out_problem(std::uint32_t& state, const std::function<double()>& time_of_day,
                              const std::function<void()>& let_time_pass,
                              const core::Coefficients& current, core::Form form,
                              std::int16_t tries);

// Whether `current` has caught `target`: all three coefficients equal, or in the vertex form
// both horizontal lines (a = 0) at the same q.
bool is_caught(const core::Coefficients& current, const core::Coefficients& target,
               core::Form form);

// With a class word, shows it on the top row while a problem is on screen, so that the teacher
// can see that every pupil has the class's problems.
void print_class_word(App& app);

// Sets up and shows a new problem in the current form (the caller redraws the menu panel).
void new_challenge_problem(App& app);
// During a challenge: counts the move; every fifth move draws the target curve again as a hint;
// then draws the two children and the prize at the target points again.
void refresh_challenge_marks(App& app);
// Tests whether the current function has caught the target and, if so, runs the reward: the
// jingle (the thank-you fanfare at the fifth catch), the flash, the icon, and the next problem
// or, at the tenth catch, the cup ceremony and the end of the challenge.
void check_challenge_catch(App& app);
// Blanks the talk area of the control side (rows 8-15 from column 52).
void clear_challenge_text(App& app);

}  // namespace challenge
