// The sound effects: counted loops of single tones, and the music strings of the jingles.
#include "tunes/effects.hpp"

#include <cmath>
#include <string>

#include "machine/platform.hpp"
#include "machine/seam/program_end.hpp"

namespace tunes {

namespace {

// Limits of the offset that value_tone adds to 1000 Hz, which keep its pitch between 38 and 32766
// Hz.
constexpr int value_tone_lowest_step = -962;
constexpr int value_tone_highest_step = 31766;

// for i = from to to step step: tone frequency(i) for ticks.
template <typename Frequency>
void add_sweep(std::vector<EffectTone>& tones, int from, int to, int step, float ticks,
               Frequency frequency) {
  // The end value is included when the steps land on it: 0 to 500 by 50 gives 11 tones. `step`
  // must be positive for the loop to advance. The braces reject a `frequency` that returns a
  // floating-point number, so pitches stay whole.
  for (int i = from; i <= to; i += step) tones.push_back({frequency(i), ticks});
}

// The frequency function maps the loop counter to Hz, so one counter range can serve rising and
// falling effects.
template <typename Frequency>
std::vector<EffectTone> sweep(int from, int to, int step, float ticks, Frequency frequency) {
  std::vector<EffectTone> tones;
  add_sweep(tones, from, to, step, ticks, frequency);
  return tones;
}

// Hands the tones over one at a time in list order; an empty list sounds nothing.
void play_tones(platform::Platform& m, const std::vector<EffectTone>& tones) {
  for (const EffectTone& t : tones) m.sound.tone(t.frequency_hz, t.ticks);
}

// The order matters: in both jingles only the first string sets the tempo and background mode for
// the rest.
void play_strings(platform::Platform& m, const std::array<std::string_view, 4>& strings) {
  for (std::string_view s : strings) m.sound.play(s);
}

}  // namespace

std::vector<EffectTone> register_beep_tones() {
  return {{300, 1}, {600, 2}};
}

// 600 Hz down to 100 Hz in 11 tones, 50 Hz apart.
std::vector<EffectTone> falling_sweep_tones() {
  return sweep(0, 500, 50, 0.2f, [](int i) { return 600 - i; });
}

// 1100 Hz down to 100 Hz in 11 tones; rising_chirp_tones has the same pitches in the opposite
// order.
std::vector<EffectTone> quick_falling_sweep_tones() {
  return sweep(0, 100, 10, 0.1f, [](int i) { return 1100 - 10 * i; });
}

std::vector<EffectTone> rising_chirp_tones() {
  return sweep(0, 100, 10, 0.1f, [](int i) { return 10 * i + 100; });
}

// Two rising lines interleaved, 500 to 5500 Hz and 100 to 2600 Hz. Each pass adds a tone of both,
// which sweep cannot do with its one tone per step, so the loop is written out.
std::vector<EffectTone> afterimage_on_sweep_tones() {
  std::vector<EffectTone> tones;
  for (int i = 0; i <= 500; i += 50) {
    tones.push_back({10 * i + 500, 0.3f});
    tones.push_back({5 * i + 100, 0.3f});
  }
  return tones;
}

// The pairs of the on sweep in reverse order, from 5500 and 2600 Hz down to 500 and 100 Hz. Within
// a pair the higher line still comes first.
std::vector<EffectTone> afterimage_off_sweep_tones() {
  std::vector<EffectTone> tones;
  for (int i = 0; i <= 500; i += 50) {
    tones.push_back({5500 - 10 * i, 0.3f});
    tones.push_back({2600 - 5 * i, 0.3f});
  }
  return tones;
}

std::vector<EffectTone> grid_on_arpeggio_tones() {
  return {{200, 1}, {400, 1}, {600, 1}, {800, 2}};
}

std::vector<EffectTone> grid_off_arpeggio_tones() {
  return {{800, 1}, {600, 1}, {400, 1}, {200, 2}};
}

std::vector<EffectTone> form_beep_tones() {
  return {{500, 1}, {1000, 2}};
}

// With v = 1.5 and multiplier 50 the product is 75 and the tone 1075 Hz. floor rounds towards
// minus infinity, so a product of -0.5 gives step -1 and 999 Hz.
EffectTone value_tone(float v, int multiplier) {
  constexpr float ticks = 1.5f;
  const float product = v * static_cast<float>(multiplier);
  // A NaN has to leave here: both limit comparisons below would be false for it, and converting it
  // to int is undefined.
  if (std::isnan(product)) return {0, ticks};
  // Clamped while still a real number, so that no coefficient overflows the integer.
  const float k = std::floor(product);
  int step = 0;
  // Infinities end at a limit too. For example, v = -20 with multiplier 100 gives -2000, which is
  // held at -962 and sounds at 38 Hz.
  if (k < value_tone_lowest_step) {
    step = value_tone_lowest_step;
  } else if (k > value_tone_highest_step) {
    step = value_tone_highest_step;
  } else {
    step = static_cast<int>(k);
  }
  return {1000 + step, ticks};
}

// Six tones from 100 to 5100 Hz, 1000 Hz apart.
std::vector<EffectTone> dialog_chirp_tones() {
  return sweep(0, 500, 100, 0.4f, [](int i) { return 10 * i + 100; });
}

// Each whole unit of v moves the pitch by 100 Hz: -10 gives 1100 Hz, 0 gives 2100 Hz and 10 gives
// 3100 Hz.
EffectTone dial_tone(float v) {
  constexpr float ticks = 0.1f;
  // The negated comparison also catches a NaN, for which `>=` would be false. It must come before
  // lround, whose result is narrowed to int.
  const float pitch = 100.0f * v + 2100.0f;
  // Far outside what can be sounded (or not a number): silent, and no integer overflow.
  if (!(std::fabs(pitch) < 1.0e6f)) return {0, ticks};
  return {static_cast<int>(std::lround(pitch)), ticks};
}

std::vector<EffectTone> accept_beep_tones() {
  return {{800, 1}, {400, 2}};
}

// Climbs from 100 to 5100 Hz in 11 tones; reflection_sweep_tones runs down the same pitches.
std::vector<EffectTone> dialog_sweep_tones() {
  return sweep(0, 500, 50, 0.2f, [](int i) { return 10 * i + 100; });
}

std::vector<EffectTone> reflection_sweep_tones() {
  return sweep(0, 500, 50, 0.2f, [](int i) { return 5100 - 10 * i; });
}

// The range of the dialog sweep in steps of 100 Hz instead of 500, so 51 tones and about five
// times as long.
std::vector<EffectTone> challenge_sweep_tones() {
  return sweep(0, 500, 10, 0.2f, [](int i) { return 10 * i + 100; });
}

std::vector<EffectTone> catch_beep_tones() {
  return {{1000, 1}, {1500, 2}};
}

// Three rising lines take turns, 600 tones in all: the first round is 102, 155 and 1010 Hz, the
// last 500, 1150 and 3000 Hz. At 0.2 ticks each they add up to 120 ticks.
std::vector<EffectTone> celebration_warble_tones() {
  std::vector<EffectTone> tones;
  for (int k = 1; k <= 200; ++k) {
    tones.push_back({2 * k + 100, 0.2f});
    tones.push_back({5 * k + 150, 0.2f});
    tones.push_back({10 * k + 1000, 0.2f});
  }
  return tones;
}

std::vector<EffectTone> certificate_beep_tones(float ticks) {
  return {{1000, ticks}, {2000, ticks}};
}

void play_register_beep(platform::Platform& m) {
  play_tones(m, register_beep_tones());
}
void play_falling_sweep(platform::Platform& m) {
  play_tones(m, falling_sweep_tones());
}
void play_quick_falling_sweep(platform::Platform& m) {
  play_tones(m, quick_falling_sweep_tones());
}
void play_rising_chirp(platform::Platform& m) {
  play_tones(m, rising_chirp_tones());
}
void play_afterimage_on_sweep(platform::Platform& m) {
  play_tones(m, afterimage_on_sweep_tones());
}
void play_afterimage_off_sweep(platform::Platform& m) {
  play_tones(m, afterimage_off_sweep_tones());
}
void play_grid_on_arpeggio(platform::Platform& m) {
  play_tones(m, grid_on_arpeggio_tones());
}
void play_grid_off_arpeggio(platform::Platform& m) {
  play_tones(m, grid_off_arpeggio_tones());
}
void play_form_beep(platform::Platform& m) {
  play_tones(m, form_beep_tones());
}

// The single tone is wrapped in a list so that it takes the same path as the longer effects.
void play_value_tone(platform::Platform& m, float v, int multiplier) {
  play_tones(m, {value_tone(v, multiplier)});
}

void play_dialog_chirp(platform::Platform& m) {
  play_tones(m, dialog_chirp_tones());
}
void play_dial_tone(platform::Platform& m, float v) {
  play_tones(m, {dial_tone(v)});
}
void play_accept_beep(platform::Platform& m) {
  play_tones(m, accept_beep_tones());
}
void play_dialog_sweep(platform::Platform& m) {
  play_tones(m, dialog_sweep_tones());
}
void play_reflection_sweep(platform::Platform& m) {
  play_tones(m, reflection_sweep_tones());
}
void play_challenge_sweep(platform::Platform& m) {
  play_tones(m, challenge_sweep_tones());
}
void play_catch_beep(platform::Platform& m) {
  play_tones(m, catch_beep_tones());
}
void play_celebration_warble(platform::Platform& m) {
  play_tones(m, celebration_warble_tones());
}

void play_certificate_beep(platform::Platform& m, float ticks) {
  play_tones(m, certificate_beep_tones(ticks));
}

void play_fruit_jingle(platform::Platform& m) {
  play_strings(m, fruit_jingle_music);
}
void play_snack_jingle(platform::Platform& m) {
  play_strings(m, snack_jingle_music);
}

// Music and colour steps share one list because their order is the timing: the first string
// selects foreground mode, so a colour change waits for the phrases before it.
void play_thank_you_fanfare(platform::Platform& m) {
  for (const FanfareStep& step : thank_you_fanfare_steps) {
    switch (step.kind) {
      case FanfareStep::Kind::music:
        m.sound.play(step.music);
        break;
      case FanfareStep::Kind::background_colour:
        // Only colour steps use `palette_code`; the 0 in a music step is never sent to the screen.
        m.screen.set_palette(0, step.palette_code);
        break;
    }
  }
}

// n counts from 1. The range check precedes the subtraction because n = 0 would turn into a huge
// unsigned index.
void play_certificate_music(platform::Platform& m, int n) {
  if (n < 1 || n > static_cast<int>(certificate_music.size())) {
    // The lookup below relies on this call not returning.
    platform::run_time_error("there is no certificate music string " + std::to_string(n));
  }
  m.sound.play(certificate_music[static_cast<std::size_t>(n - 1)]);
}

}  // namespace tunes
