// The sound catalogue through the real audio path: the player, the SDL sink and its device
// thread, in real time. Every effect is played as the program plays it (the tone effects in
// foreground mode, each tone handed over once the one before has sounded; the fanfare in
// foreground and a jingle in background mode), with a pause between effects. The device's
// output, written to a file by SDL's `disk` audio driver, is then measured: each effect's length
// from its first to its last sample above half the level, against the nominal length (the sum
// of its tones, up to the end of the last note's sounding part), and the longest stretch inside
// it below a quarter of the level (a hole; music has the silent eighth of each note by design).
//
// usage: SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE audio_effects   (bench/audio_effects.sh)
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hosts/window/sdl_audio.hpp"
#include "machine/platform.hpp"
#include "machine/sound/music.hpp"
#include "tunes/effects.hpp"

namespace {

// Real time and the sound card, nothing else: the window host's waits without the window.
class AudioHost : public platform::Host {
 public:
  explicit AudioHost(std::unique_ptr<platform::SdlAudio> audio, std::uint32_t wake)
      : audio_(std::move(audio)), wake_(wake) {}
  double now_seconds() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }
  double time_of_day_seconds() override { return 12 * 3600.0; }
  void wait_until(double t) override {
    const double remaining = t - now_seconds();
    if (remaining <= 0) return;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(remaining * 1000.0))) == 1 &&
        event.type == wake_) {
      audio_->pause_if_silent(now_seconds());
    }
  }
  std::optional<platform::HostEventKind> next_event() override { return std::nullopt; }
  platform::PointerState read_pointer() override { return {}; }
  void warp_pointer(int, int) override {}
  bool wants_frames() const override { return false; }
  void present(std::span<const std::uint32_t>) override {}
  void play(const platform::Tone& tone) override { audio_->play(tone); }
  int tones_pending() override { return audio_->tones_pending(); }
  void close() { audio_.reset(); }

 private:
  std::unique_ptr<platform::SdlAudio> audio_;
  std::uint32_t wake_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

struct Effect {
  std::string name;
  double nominal_seconds;
  double longest_rest_seconds;  // silence the effect itself has (a note's silent part)
  std::function<void(platform::Platform&)> play;
};

double tones_seconds(const std::vector<tunes::EffectTone>& tones) {
  double total = 0;
  for (const auto& t : tones) total += static_cast<double>(t.ticks) / platform::ticks_per_second;
  return total;
}

Effect tone_effect(const std::string& name, const std::vector<tunes::EffectTone>& tones,
                   void (*play)(platform::Platform&)) {
  return {name, tones_seconds(tones), 0, play};
}

// The nominal length of music strings played one after another, up to the end of the last
// note's sounding part (the silence after it is not heard), and their longest silence.
std::pair<double, double> music_seconds(const std::vector<std::string_view>& strings,
                                        platform::MusicSettings& settings) {
  double total = 0;
  double rest = 0;
  double last_silence = 0;
  for (std::string_view s : strings) {
    std::vector<platform::MusicCommand> commands;
    platform::parse_music(s, settings, commands);
    for (const auto& c : commands) {
      if (c.kind != platform::MusicCommand::Kind::tone) continue;
      total += c.tone.sound_seconds + c.tone.silent_seconds;
      last_silence = c.tone.silent_seconds;
      rest = std::max(rest, c.tone.frequency_hz > 0 ? c.tone.silent_seconds
                                                    : c.tone.sound_seconds + c.tone.silent_seconds);
    }
  }
  return {total - last_silence, rest};
}

std::vector<Effect> catalogue() {
  using namespace tunes;
  std::vector<Effect> e = {
      tone_effect("register beep", register_beep_tones(), play_register_beep),
      tone_effect("falling sweep", falling_sweep_tones(), play_falling_sweep),
      tone_effect("quick falling sweep", quick_falling_sweep_tones(), play_quick_falling_sweep),
      tone_effect("rising chirp", rising_chirp_tones(), play_rising_chirp),
      tone_effect("afterimage-on sweep", afterimage_on_sweep_tones(), play_afterimage_on_sweep),
      tone_effect("afterimage-off sweep", afterimage_off_sweep_tones(), play_afterimage_off_sweep),
      tone_effect("grid-on arpeggio", grid_on_arpeggio_tones(), play_grid_on_arpeggio),
      tone_effect("grid-off arpeggio", grid_off_arpeggio_tones(), play_grid_off_arpeggio),
      tone_effect("form beep", form_beep_tones(), play_form_beep),
      {"value tone (a = 2.5)", tones_seconds({value_tone(2.5f, value_tone_multiplier_first)}), 0,
       [](platform::Platform& m) { play_value_tone(m, 2.5f, value_tone_multiplier_first); }},
      tone_effect("dialog chirp", dialog_chirp_tones(), play_dialog_chirp),
      {"dial tone (v = 3)", tones_seconds({dial_tone(3.0f)}), 0,
       [](platform::Platform& m) { play_dial_tone(m, 3.0f); }},
      tone_effect("accept beep", accept_beep_tones(), play_accept_beep),
      tone_effect("dialog sweep", dialog_sweep_tones(), play_dialog_sweep),
      tone_effect("reflection sweep", reflection_sweep_tones(), play_reflection_sweep),
      tone_effect("challenge sweep", challenge_sweep_tones(), play_challenge_sweep),
      tone_effect("catch beep", catch_beep_tones(), play_catch_beep),
      tone_effect("celebration warble", celebration_warble_tones(), play_celebration_warble),
      {"certificate beep (1)", tones_seconds(certificate_beep_tones(1.0f)), 0,
       [](platform::Platform& m) { play_certificate_beep(m, 1.0f); }},
      {"certificate beep (0.5)", tones_seconds(certificate_beep_tones(0.5f)), 0,
       [](platform::Platform& m) { play_certificate_beep(m, 0.5f); }},
  };
  platform::MusicSettings settings;
  std::vector<std::string_view> fanfare;
  for (const auto& step : thank_you_fanfare_steps) {
    if (step.kind == FanfareStep::Kind::music) fanfare.push_back(step.music);
  }
  const auto [fanfare_seconds, fanfare_rest] = music_seconds(fanfare, settings);
  e.push_back({"thank-you fanfare", fanfare_seconds, fanfare_rest, play_thank_you_fanfare});
  const auto [fruit_seconds, fruit_rest] =
      music_seconds({fruit_jingle_music.begin(), fruit_jingle_music.end()}, settings);
  e.push_back({"fruit jingle", fruit_seconds, fruit_rest, play_fruit_jingle});
  return e;
}

}  // namespace

int main() {
  const char* file = std::getenv("SDL_DISKAUDIOFILE");
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (file == nullptr || driver == nullptr || std::string(driver) != "disk") {
    std::fprintf(stderr, "audio_effects: run with SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=FILE\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_EVENTS) != 0) return 1;
  const std::uint32_t wake = SDL_RegisterEvents(1);
  platform::SdlAudioOpening opening = platform::SdlAudio::open([wake] {
    SDL_Event e{};
    e.type = wake;
    SDL_PushEvent(&e);
  });
  if (!opening.audio) {
    std::fprintf(stderr, "audio_effects: %s\n", opening.error.c_str());
    return 1;
  }
  const int rate = opening.audio->sample_rate();
  const int buffer = opening.audio->buffer_samples();
  AudioHost host(std::move(opening.audio), wake);
  platform::Platform machine(host);
  const std::vector<Effect> effects = catalogue();
  constexpr double gap_seconds = 0.4;
  for (const Effect& e : effects) {
    e.play(machine);
    // Foreground play returns when the last tone has been handed over; background music is
    // only queued: let it sound before the gap.
    const bool music = e.longest_rest_seconds > 0;
    machine.pause(gap_seconds + (music ? 1.0 : 0.0) +
                  (e.name == "fruit jingle" ? e.nominal_seconds : 0.0));
  }
  host.close();
  SDL_Quit();

  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float x = 0;
  while (in.read(reinterpret_cast<char*>(&x), sizeof x)) samples.push_back(x);

  // Segments of sound, separated by at least 0.2 s of silence.
  constexpr float level = 0.18f;
  const auto min_gap = static_cast<std::size_t>(0.2 * rate);
  std::vector<std::pair<std::size_t, std::size_t>> segments;  // first, last sample above half
  std::size_t n = 0;
  while (n < samples.size()) {
    while (n < samples.size() && std::fabs(samples[n]) < level / 2) ++n;
    if (n >= samples.size()) break;
    const std::size_t first = n;
    std::size_t last = n;
    std::size_t quiet = 0;
    for (; n < samples.size() && quiet < min_gap; ++n) {
      if (std::fabs(samples[n]) >= level / 2) {
        last = n;
        quiet = 0;
      } else {
        ++quiet;
      }
    }
    segments.push_back({first, last});
  }

  std::printf("device: %d Hz, buffers of %d samples; %zu effects, %zu sounds found\n", rate, buffer,
              effects.size(), segments.size());
  std::printf("%-24s %11s %11s %9s %10s %10s\n", "effect", "nominal ms", "measured ms", "diff ms",
              "hole ms", "rest ms");
  int failures = 0;
  for (std::size_t i = 0; i < effects.size(); ++i) {
    const Effect& e = effects[i];
    if (i >= segments.size()) {
      std::printf("%-24s %11.2f %11s\n", e.name.c_str(), e.nominal_seconds * 1000, "missing");
      ++failures;
      continue;
    }
    const auto [first, last] = segments[i];
    const double measured = static_cast<double>(last + 1 - first) / rate;
    std::size_t run = 0;
    std::size_t longest = 0;
    for (std::size_t k = first; k <= last; ++k) {
      run = std::fabs(samples[k]) < level / 4 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    const double hole = static_cast<double>(longest) / rate;
    const double diff = measured - e.nominal_seconds;
    const bool ok =
        std::fabs(diff) <= 0.002 && hole <= std::max(0.001, e.longest_rest_seconds + 0.001);
    if (!ok) ++failures;
    std::printf("%-24s %11.2f %11.2f %+9.2f %10.2f %10.2f%s\n", e.name.c_str(),
                e.nominal_seconds * 1000, measured * 1000, diff * 1000, hole * 1000,
                e.longest_rest_seconds * 1000, ok ? "" : "   <- off");
  }
  std::printf("%s\n", failures == 0 ? "every effect within 2 ms of its length, no hole > 1 ms"
                                    : "some effects are off (marked)");
  return failures == 0 ? 0 : 1;
}
