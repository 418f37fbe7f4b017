// The catalogue of every sound the program makes: tone effects, jingles, the thank-you fanfare
// and the certificate music.
//
// Each effect is one operation that returns when its last tone or string has been handed to the
// player (in foreground mode, after the tones before it have sounded). The tone lists are also
// available as plain values, so that they can be checked without playing them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {
class Platform;
}

namespace tunes {

// One tone of an effect: a whole number of Hz for a single-precision number of ticks.
struct EffectTone {
  int frequency_hz = 0;
  float ticks = 0;
  bool operator==(const EffectTone&) const = default;
};

// The tone factor m of the value tone for the first (a), second (b or p) and third (c or q)
// coefficient.
inline constexpr int value_tone_multiplier_first = 50;
inline constexpr int value_tone_multiplier_second = 100;
inline constexpr int value_tone_multiplier_third = 140;

// The tone lists of the effects, in the order they sound.
std::vector<EffectTone> register_beep_tones();
std::vector<EffectTone> falling_sweep_tones();
std::vector<EffectTone> quick_falling_sweep_tones();
std::vector<EffectTone> rising_chirp_tones();
std::vector<EffectTone> afterimage_on_sweep_tones();
std::vector<EffectTone> afterimage_off_sweep_tones();
std::vector<EffectTone> grid_on_arpeggio_tones();
std::vector<EffectTone> grid_off_arpeggio_tones();
std::vector<EffectTone> form_beep_tones();
// 1000 + k Hz for 1.5 ticks, k = floor(m x v) limited to -962..31766 (silent for a NaN).
EffectTone value_tone(float v, int multiplier);
std::vector<EffectTone> dialog_chirp_tones();
// 100 x v + 2100 Hz rounded to a whole number, for 0.1 tick; not limited (the player sounds
// nothing for a pitch it cannot play).
EffectTone dial_tone(float v);
std::vector<EffectTone> accept_beep_tones();
std::vector<EffectTone> dialog_sweep_tones();
std::vector<EffectTone> reflection_sweep_tones();
std::vector<EffectTone> challenge_sweep_tones();
std::vector<EffectTone> catch_beep_tones();
std::vector<EffectTone> celebration_warble_tones();
std::vector<EffectTone> certificate_beep_tones(float ticks);

void play_register_beep(platform::Platform& m);
void play_falling_sweep(platform::Platform& m);
void play_quick_falling_sweep(platform::Platform& m);
void play_rising_chirp(platform::Platform& m);
void play_afterimage_on_sweep(platform::Platform& m);
void play_afterimage_off_sweep(platform::Platform& m);
void play_grid_on_arpeggio(platform::Platform& m);
void play_grid_off_arpeggio(platform::Platform& m);
void play_form_beep(platform::Platform& m);
// v is the new coefficient value, multiplier one of the value_tone_multiplier_ constants.
void play_value_tone(platform::Platform& m, float v, int multiplier);
void play_dialog_chirp(platform::Platform& m);
// v is the dial value after the step, before it is held at a bound.
void play_dial_tone(platform::Platform& m, float v);
void play_accept_beep(platform::Platform& m);
void play_dialog_sweep(platform::Platform& m);
void play_reflection_sweep(platform::Platform& m);
void play_challenge_sweep(platform::Platform& m);
void play_catch_beep(platform::Platform& m);
void play_celebration_warble(platform::Platform& m);
// ticks is 1 in the cup ceremony and 0.5 on the certificate.
void play_certificate_beep(platform::Platform& m, float ticks);

// The fruit jingle (after a catch in the standard form); switches the player to background.
inline constexpr std::array<std::string_view, 4> fruit_jingle_music = {
    "mbt120o3l32cccceeeegggg",
    "l64o3co2go3co2go3co2go3co2go3ecececececgegegege",
    "o4co3gco4co3gco4co3gco4co3gco4co3gco4co3gco4co3gco4co3gco4co3gco4co3gc",
    "o4co3gco4co3gco4co3gc",
};

// The snack jingle (after a catch in the vertex form); switches the player to background.
inline constexpr std::array<std::string_view, 4> snack_jingle_music = {
    "mbt120o3l32ggggeeeecccc",
    "l64o3gegegegeecececececco2go3co2go3co2go3co2go3",
    "o4co3gco4co3gco4co3gco4co3gco4co3gco4co3gco4co3gco4co3gco4co3gco4co3gc",
    "o4co3gco4co3gco4co3gc",
};

// One step of the thank-you fanfare: a music string, or a new colour of palette entry 0.
struct FanfareStep {
  enum class Kind { music, background_colour } kind = Kind::music;
  std::string_view music;
  std::uint16_t palette_code = 0;
};

// The thank-you fanfare (fifth catch): foreground music at tempo 200; each colour change
// happens when the phrases before it have sounded.
inline constexpr std::array<FanfareStep, 13> thank_you_fanfare_steps = {{
    {FanfareStep::Kind::music, "t200mfo2l8fga>l4c.<l8al2>c", 0},
    {FanfareStep::Kind::background_colour, {}, 0x12C},
    {FanfareStep::Kind::music, "o1l3ccl2c", 0},
    {FanfareStep::Kind::music, "o2l8gab>l4d.<l8bl2>d", 0},
    {FanfareStep::Kind::background_colour, {}, 0x064},
    {FanfareStep::Kind::music, "o1l3ddl2d", 0},
    {FanfareStep::Kind::music, "o2l8ab>cl4e.l8cl2e", 0},
    {FanfareStep::Kind::background_colour, {}, 0x0AA},
    {FanfareStep::Kind::music, "o1l3eel2e", 0},
    {FanfareStep::Kind::music, "o3l6ddcc<bbaa", 0},
    {FanfareStep::Kind::background_colour, {}, 0x15E},
    {FanfareStep::Kind::music, "gb>d<bl2g", 0},
    {FanfareStep::Kind::background_colour, {}, 0x005},
}};

// The certificate music, in the order the certificate plays it (string n is element n - 1).
// String 1 sets tempo 120 and the sixty-fourth note for the whole piece.
inline constexpr std::array<std::string_view, 15> certificate_music = {
    "MBT120O3L64GCGCGCGCGCGCGCGCGCGCGCGCGCGCGCGCECECECECECECECECECECECECFCFCFCFC",
    "MBGCGCGCGCGCGCGCGCGCGCGCGCGCGCGCGCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCO3DO2GO3DO2GO3DO2G",
    "MBO3DO2GO3EO2GO3EO2GO3EO2GO3EO2GO3FO2GO3FO2GO3FO2GO3FO2G",
    "MBO3GO2GO3GO2GO3GO2GO3GO2GO3FO2GO3FO2GO3FO2GO3FO2G",
    "MBO3FO2GO3FO2GO3FO2GO3FO2GO3EO2GO3EO2GO3EO2GO3EO2GO3EO2GO3EO2GO3EO2GO3EO2G",
    "MBO3DGDGDGDGDF+DF+DF+DF+DGDGDGDG",
    "MBDADADADADGDGDGDGDFDFDFDFDEDEDEDEDDDDDDDDECECECECFCFCFCFCGCGCGCGCACACACA",
    "MBCGCGCGCGCGCGCGCGCGCGCGCGCGCGCGCGC",
    "MBO4CO3EO4CO3EO4CO3EO4CO3EO4CO3EO4CO3EO4CO3EO4CO3EO4CO3EO4CO3EO4CO3E",
    "O4CO3EO4CO3EO4CO3EO4CO3EO4CO3EO3GCO3GCO3GCO3GCO3GCO3GCO3GCO3GCO3GC",
    "MBO3GCO3GCO3GCO3GCO3GCO3GCO3GC",
    "MBO3FO2GO3FO2GO3FO2GO3FO2GO3FO2GO3FO2GO3FO2GO3FO2GO3EO2GO3EO2GO3EO2GO3EO2G",
    "MBO3EO2GO3EO2GO3EO2GO3EO2GO3DO2GO3DO2GO3DO2GO3DO2GO3DO2GO3DO2GO3DO2GO3DO2G",
    "MBO3DO2GO3DO2GO3DO2GO3DO2GO3CO2GO3CO2GO3CO2GO3CO2G",
    "MBO3CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC",
};

void play_fruit_jingle(platform::Platform& m);
void play_snack_jingle(platform::Platform& m);
// Ends with palette entry 0 at 0x005, the standard-form background, in either form.
void play_thank_you_fanfare(platform::Platform& m);
// Certificate music string n (1-15).
void play_certificate_music(platform::Platform& m, int n);

}  // namespace tunes
