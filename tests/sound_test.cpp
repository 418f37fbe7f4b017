// Tests of the beeper: the music notation, the player's foreground and background modes with
// its 38-tone queue, and the catalogue of tone effects and music strings.
#include "machine/sound/sound.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/platform.hpp"
#include "machine/seam/program_end.hpp"
#include "machine/sound/music.hpp"
#include "machine/sound/wall_clock_tones.hpp"
#include "session/headless_host.hpp"
#include "temp_folder.hpp"
#include "tunes/effects.hpp"

namespace tunes {

// Readable failure messages for tone lists.
void PrintTo(const EffectTone& tone, std::ostream* out) {
  *out << tone.frequency_hz << " Hz/" << tone.ticks;
}

}  // namespace tunes

namespace {

using platform::MusicCommand;
using platform::MusicMode;
using platform::MusicSettings;
using platform::MusicTone;
using tunes::EffectTone;

// Effects give lengths in ticks while the host records seconds, so expected times are multiples of
// this: a length of 2 is 2 * tick seconds.
constexpr double tick = 1.0 / platform::ticks_per_second;
constexpr double time_tolerance = 2e-9;  // the virtual clock counts whole nanoseconds

// ---- Tone effects ----

// `count` tones starting at `first` Hz, `step` Hz apart.
std::vector<EffectTone> run(int first, int step, int count, float ticks) {
  std::vector<EffectTone> tones;
  // The step may be negative: run(600, -50, 11, 0.2f) gives 600, 550 and so on down to 100. The
  // frequencies are whole numbers, so no rounding error builds up along a run.
  for (int n = 0; n < count; ++n) tones.push_back({first + n * step, ticks});
  return tones;
}

// The tones of the runs taken in turn: first of each, then second of each, and so on.
std::vector<EffectTone> interleave(const std::vector<std::vector<EffectTone>>& runs) {
  std::vector<EffectTone> tones;
  // The first run sets the length for all of them, so there must be at least one run and none may
  // be shorter than the first, or r[n] reads past its end. With run(500, 500, 11, 0.3f) and
  // run(100, 250, 11, 0.3f) the result is 500, 100, 1000, 350 and so on, ending 5500, 2600.
  for (std::size_t n = 0; n < runs[0].size(); ++n) {
    for (const auto& r : runs) tones.push_back(r[n]);
  }
  return tones;
}

struct EffectCase {
  const char* name;
  std::vector<EffectTone> tones;
  std::vector<EffectTone> expected;
};

TEST(ToneEffects, EveryEffectHasItsToneList) {
  // Tones are compared exactly, lengths included, so a changed step, count or order fails. The two
  // afterimage sweeps mirror each other: "on" climbs 500 to 5500 woven with 100 to 2600, and "off"
  // runs both back down. The warble weaves three runs of 200 into 600 tones, ending at 500, 1150
  // and 3000 Hz.
  const std::vector<EffectCase> cases = {
      {"register beep", tunes::register_beep_tones(), {{300, 1}, {600, 2}}},
      {"falling sweep", tunes::falling_sweep_tones(), run(600, -50, 11, 0.2f)},
      {"quick falling sweep", tunes::quick_falling_sweep_tones(), run(1100, -100, 11, 0.1f)},
      {"rising chirp", tunes::rising_chirp_tones(), run(100, 100, 11, 0.1f)},
      {"afterimage-on sweep", tunes::afterimage_on_sweep_tones(),
       interleave({run(500, 500, 11, 0.3f), run(100, 250, 11, 0.3f)})},
      {"afterimage-off sweep", tunes::afterimage_off_sweep_tones(),
       interleave({run(5500, -500, 11, 0.3f), run(2600, -250, 11, 0.3f)})},
      {"grid-on arpeggio",
       tunes::grid_on_arpeggio_tones(),
       {{200, 1}, {400, 1}, {600, 1}, {800, 2}}},
      {"grid-off arpeggio",
       tunes::grid_off_arpeggio_tones(),
       {{800, 1}, {600, 1}, {400, 1}, {200, 2}}},
      {"form beep", tunes::form_beep_tones(), {{500, 1}, {1000, 2}}},
      {"dialog chirp", tunes::dialog_chirp_tones(), run(100, 1000, 6, 0.4f)},
      {"accept beep", tunes::accept_beep_tones(), {{800, 1}, {400, 2}}},
      {"dialog sweep", tunes::dialog_sweep_tones(), run(100, 500, 11, 0.2f)},
      {"reflection sweep", tunes::reflection_sweep_tones(), run(5100, -500, 11, 0.2f)},
      {"challenge sweep", tunes::challenge_sweep_tones(), run(100, 100, 51, 0.2f)},
      {"catch beep", tunes::catch_beep_tones(), {{1000, 1}, {1500, 2}}},
      {"celebration warble", tunes::celebration_warble_tones(),
       interleave({run(102, 2, 200, 0.2f), run(155, 5, 200, 0.2f), run(1010, 10, 200, 0.2f)})},
      {"certificate beep (cup)", tunes::certificate_beep_tones(1), {{1000, 1}, {2000, 1}}},
      {"certificate beep (certificate)",
       tunes::certificate_beep_tones(0.5f),
       {{1000, 0.5f}, {2000, 0.5f}}},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.tones, c.expected);
  }
}

struct ValueToneCase {
  float v;
  int multiplier;
  int frequency_hz;
};

TEST(ToneEffects, ValueToneFollowsTheValueWithinItsRange) {
  const float huge = std::numeric_limits<float>::max();
  const float infinity = std::numeric_limits<float>::infinity();
  // The frequency is 1000 plus v times the multiplier, held to 38 to 32766: 2.5 x 140 = 350 gives
  // 1350, while 300 x 140 = 42000 is far too high and gives 32766. The product is rounded down,
  // not to the nearest, so a value just below -15 counts as -16 and gives 984, not 985. The huge
  // values overflow single precision and must still end at the bounds.
  const ValueToneCase cases[] = {
      {-0.5f, 50, 975},
      {2.5f, 140, 1350},
      {-1.5f, 100, 850},
      {1.0f, 50, 1050},
      {0.0f, 100, 1000},
      // m x v in single precision: -0.3 x 50 lies just below -15.
      {-0.3f, 50, 984},
      {-6.8f, 140, 48},  // k = -952: inside the range
      {-100.0f, 50, 38},
      {300.0f, 140, 32766},
      {huge, 140, 32766},
      {-huge, 50, 38},
      {infinity, 100, 32766},
      {-infinity, 100, 38},
  };
  for (const ValueToneCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.v << " x " << c.multiplier);
    EXPECT_EQ(tunes::value_tone(c.v, c.multiplier), (EffectTone{c.frequency_hz, 1.5f}));
  }
  // NaN compares false with both bounds, so it needs its own answer. Zero lies outside the normal
  // range, and the player treats it as silence.
  EXPECT_EQ(tunes::value_tone(std::nanf(""), 50).frequency_hz, 0);
}

TEST(ToneEffects, DialToneIsRoundedAndUnclamped) {
  // The frequency is 2100 plus 100 times v: 10 gives 3100 and 0.1 gives 2110. No bounds apply, so
  // -100 gives -7900, which is left for the player to turn into a silent tone.
  const std::pair<float, int> cases[] = {
      {-10.0f, 1100}, {10.0f, 3100}, {0.0f, 2100}, {0.1f, 2110}, {100.3f, 12130}, {-100.0f, -7900},
  };
  for (const auto& [v, frequency_hz] : cases) {
    SCOPED_TRACE(v);
    EXPECT_EQ(tunes::dial_tone(v), (EffectTone{frequency_hz, 0.1f}));
  }
  EXPECT_EQ(tunes::dial_tone(std::nanf("")).frequency_hz, 0);
}

// ---- Music notation ----

std::vector<MusicTone> tones_of(std::string_view music, MusicSettings& settings) {
  // The caller's settings go in and come back changed, so octave, length, tempo and mode carry
  // over from one call to the next. Mode commands are dropped from the result, while rests stay in
  // it as tones of frequency 0.
  std::vector<MusicCommand> commands;
  const std::string error = platform::parse_music(music, settings, commands);
  // An ASSERT would not compile here, because it returns without a value and this function must
  // return a vector. A parse error is therefore reported and the caller goes on with what it got.
  EXPECT_EQ(error, "") << music;
  std::vector<MusicTone> tones;
  for (const MusicCommand& c : commands) {
    if (c.kind == MusicCommand::Kind::tone) tones.push_back(c.tone);
  }
  return tones;
}

struct NoteCase {
  const char* music;
  double frequency_hz;  // 0 for a rest
  double seconds;
};

TEST(MusicNotation, NotesRestsAndTheirLengths) {
  // A note lasts 240 / (tempo x length) seconds, so t200l3 gives 240 / 600 = 0.4. Each dot
  // multiplies by 1.5: O2A.. is 0.5 x 1.5 x 1.5 = 1.125. Octave shifts stop at the ends, so O6>A
  // stays in octave 6 and O0<C in octave 0, but a flat may cross an octave: O2C- is the B of
  // octave 1. N counts semitones from 1 at O0C, which makes N34 the A of octave 2, and N0 is a
  // rest.
  const NoteCase cases[] = {
      {"C", 1046.502, 0.5},  // start: octave 4, length 4, tempo 120
      {"O2A", 440.0, 0.5},    {"o2a", 440.0, 0.5},      {"O2C", 261.626, 0.5},
      {"O2A+", 466.164, 0.5}, {"O2A#", 466.164, 0.5},   {"O2B-", 466.164, 0.5},
      {"O2C-", 246.942, 0.5}, {"O2A8", 440.0, 0.25},    {"L16O2A4", 440.0, 0.5},
      {"O2A.", 440.0, 0.75},  {"O2A..", 440.0, 1.125},  {"O2A16.", 440.0, 0.1875},
      {"O2>A", 880.0, 0.5},   {"O2<A", 220.0, 0.5},     {"O6>A", 7040.0, 0.5},
      {"O0<C", 65.406, 0.5},  {"T60L8O1A", 220.0, 0.5}, {"t200l3o1c", 130.813, 0.4},
      {"N34", 440.0, 0.5},    {"N1", 65.406, 0.5},      {"N0", 0, 0.5},
      {"R", 0, 0.5},          {"R8", 0, 0.25},          {"p2.", 0, 1.5},
  };
  for (const NoteCase& c : cases) {
    SCOPED_TRACE(c.music);
    // Fresh settings for each string keep a tempo or octave set by one case, such as T60L8O1A,
    // from changing the next.
    MusicSettings settings;
    const std::vector<MusicTone> tones = tones_of(c.music, settings);
    ASSERT_EQ(tones.size(), 1u);
    const MusicTone& t = tones[0];
    EXPECT_NEAR(t.frequency_hz, c.frequency_hz, 0.001);
    // The sum must hold for rests as well. A rest carries its whole length in sound_seconds at
    // frequency 0 and has no separate silence, so R8 is 0.25 and 0.
    EXPECT_NEAR(t.sound_seconds + t.silent_seconds, c.seconds, 1e-12);
    // A note sounds for 7/8 of its time; a rest is silent throughout.
    EXPECT_NEAR(t.sound_seconds, c.frequency_hz > 0 ? c.seconds * 7 / 8 : c.seconds, 1e-12);
  }
}

TEST(MusicNotation, SettingsPersistFromStringToString) {
  MusicSettings settings;
  // A string of settings alone yields no tone but must still leave octave 1, length 8, tempo 60
  // and the background mode for the next string.
  EXPECT_EQ(tones_of("t60l8o1mb", settings).size(), 0u);
  EXPECT_EQ(settings, (MusicSettings{1, 8, 60, MusicMode::background}));
  // A takes the kept length, 240 / (60 x 8) = 0.5 s. The 4 after B- holds for that note alone,
  // giving 1 s, so the length is still 8 at the end. The > raises the octave for good, which is
  // why the settings finish with octave 2.
  const std::vector<MusicTone> tones = tones_of("AB-4>C", settings);
  ASSERT_EQ(tones.size(), 3u);
  EXPECT_NEAR(tones[0].frequency_hz, 220.0, 0.001);
  EXPECT_NEAR(tones[0].sound_seconds + tones[0].silent_seconds, 0.5, 1e-12);
  EXPECT_NEAR(tones[1].sound_seconds + tones[1].silent_seconds, 1.0, 1e-12);
  EXPECT_NEAR(tones[2].frequency_hz, 261.626, 0.001);
  EXPECT_EQ(settings, (MusicSettings{2, 8, 60, MusicMode::background}));
}

TEST(MusicNotation, ModeCommandsKeepTheirPlaceAmongTheNotes) {
  MusicSettings settings;
  std::vector<MusicCommand> commands;
  // Mode changes are emitted as commands between the tones, so that a player can switch at the
  // right note. The settings hold just the last mode of the string, which would not show that the
  // C was to be played in the background.
  ASSERT_EQ(platform::parse_music("MBcMf", settings, commands), "");
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].kind, MusicCommand::Kind::background);
  EXPECT_EQ(commands[1].kind, MusicCommand::Kind::tone);
  EXPECT_EQ(commands[2].kind, MusicCommand::Kind::foreground);
  EXPECT_EQ(settings.mode, MusicMode::foreground);
}

TEST(MusicNotation, MalformedStringsAreRejectedWithoutSideEffects) {
  // The list mixes unknown letters, numbers out of range, and O, M and N without their argument.
  // CDE$ fails after three good notes, so it shows that what was parsed before the error is
  // discarded too.
  const char* cases[] = {"H",  "O7", "O",   "L0",  "L65", "T31",    "T256", "M",
                         "MX", "C0", "C65", "N85", "N",   "O99999", "CDE$"};
  for (const char* music : cases) {
    SCOPED_TRACE(music);
    // These values differ from the starting ones, so a parser that reset the settings on error
    // would be caught as well as one that left them half changed.
    MusicSettings settings{3, 16, 150, MusicMode::background};
    const MusicSettings before = settings;
    std::vector<MusicCommand> commands;
    EXPECT_NE(platform::parse_music(music, settings, commands), "");
    EXPECT_EQ(settings, before);
    EXPECT_TRUE(commands.empty());
  }
  MusicSettings settings;
  std::vector<MusicCommand> commands;
  // Positions count from 1: X is the third character.
  EXPECT_EQ(platform::parse_music("O2X", settings, commands), "unexpected 'X' at position 3");
}

TEST(MusicNotation, DotsAreBounded) {
  // Four dots lengthen a note to 1.5^4 of its length; a fifth is refused, after a note, a rest
  // or a note number alike (unbounded dots made one note last for months).
  MusicSettings settings;
  std::vector<MusicCommand> commands;
  // Four dots is the longest allowed: 0.5 s x 5.0625 = 2.53125 s.
  ASSERT_EQ(platform::parse_music("T120L4C....", settings, commands), "");
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_DOUBLE_EQ(commands[0].tone.sound_seconds + commands[0].tone.silent_seconds,
                   0.5 * 1.5 * 1.5 * 1.5 * 1.5);
  // Spaces between the dots do not start a new count, so the spaced-out rest is refused as well.
  for (const char* music : {"C.....", "R . . . . .", "N10....."}) {
    SCOPED_TRACE(music);
    MusicSettings s2;
    std::vector<MusicCommand> out;
    const std::string error = platform::parse_music(music, s2, out);
    EXPECT_NE(error.find("at most 4 dots"), std::string::npos) << error;
    EXPECT_TRUE(out.empty());
  }
}

// ---- The catalogue's music ----

struct MusicTotals {
  int notes = 0;
  double seconds = 0;
};

MusicTotals totals_of(std::span<const std::string_view> strings) {
  // One set of settings serves all the strings, because a later string may rely on the octave,
  // length or tempo an earlier one set. Parsing each with fresh settings would give other lengths.
  MusicSettings settings;
  MusicTotals totals;
  for (std::string_view s : strings) {
    for (const MusicTone& t : tones_of(s, settings)) {
      // Rests are counted too, since tones_of returns them with the notes.
      ++totals.notes;
      totals.seconds += t.sound_seconds + t.silent_seconds;
    }
  }
  return totals;
}

std::vector<std::string_view> fanfare_music() {
  std::vector<std::string_view> strings;
  for (const tunes::FanfareStep& step : tunes::thank_you_fanfare_steps) {
    // The fanfare's steps are of more than one kind. Those without music are passed over, and the
    // order of the rest is kept because settings carry from string to string.
    if (step.kind == tunes::FanfareStep::Kind::music) strings.push_back(step.music);
  }
  return strings;
}

TEST(CatalogueMusic, EveryStringParsesWithTheNotesItWrites) {
  struct Case {
    const char* name;
    std::vector<std::string_view> strings;
    int notes;
    double seconds;
  };
  // At tempo 120 a thirty-second note lasts 0.0625 s and a sixty-fourth 0.03125 s. A jingle is
  // thus 12 x 0.0625 + 65 x 0.03125 = 2.78125 s, and the certificate music 496 x 0.03125 = 15.5 s.
  const std::vector<Case> cases = {
      // 12 thirty-second notes and 65 sixty-fourth notes at tempo 120.
      {"fruit jingle",
       {tunes::fruit_jingle_music.begin(), tunes::fruit_jingle_music.end()},
       77,
       2.78125},
      {"snack jingle",
       {tunes::snack_jingle_music.begin(), tunes::snack_jingle_music.end()},
       77,
       2.78125},
      // Tempo 200: three phrases of 1.65 s, three of 1.4 s, then 1.6 s and 1.4 s.
      {"thank-you fanfare", fanfare_music(), 40, 12.15},
      // Sixty-fourth notes at tempo 120 throughout.
      {"certificate music",
       {tunes::certificate_music.begin(), tunes::certificate_music.end()},
       496,
       15.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MusicTotals totals = totals_of(c.strings);
    EXPECT_EQ(totals.notes, c.notes);
    EXPECT_NEAR(totals.seconds, c.seconds, 1e-9);
  }
}

TEST(CatalogueMusic, FanfareOpensWithItsPhrase) {
  MusicSettings settings;
  const std::vector<MusicTone> tones = tones_of(tunes::thank_you_fanfare_steps[0].music, settings);
  // F, G and A of octave 2, C of octave 3, then A and C again.
  const double expected[] = {349.228, 391.995, 440.0, 523.251, 440.0, 523.251};
  ASSERT_EQ(tones.size(), std::size(expected));
  for (std::size_t n = 0; n < tones.size(); ++n) {
    EXPECT_NEAR(tones[n].frequency_hz, expected[n], 0.001) << n;
  }
  EXPECT_EQ(settings.mode, MusicMode::foreground);
}

// ---- The player ----

class Player : public testing::Test {
 protected:
  Player() : host(session(), folder.path()), machine(host) {}

  // A session that stays open for an hour of virtual time.
  static std::vector<platform::ScriptCommand> session() {
    platform::ScriptCommand wait;
    wait.kind = platform::ScriptCommand::Kind::wait;
    wait.seconds = 3600;
    return {wait};
  }

  // The end of the last tone handed to the host.
  double sound_end() const {
    // At least one tone must have been played, as back() on an empty list is undefined. Silences
    // are recorded as tones too, so the end includes the silent eighth after a last note.
    const platform::PlayedTone& last = host.played().back();
    return last.start_seconds + last.seconds;
  }

  // Every tone starts exactly where the one before it ends.
  void expect_back_to_back(std::size_t from) const {
    const auto& played = host.played();
    // Tone n is compared with n - 1, so the count starts one past `from`. With fewer than two
    // tones from there on nothing is compared and the check passes.
    for (std::size_t n = from + 1; n < played.size(); ++n) {
      ASSERT_NEAR(played[n].start_seconds, played[n - 1].start_seconds + played[n - 1].seconds,
                  time_tolerance)
          << n;
    }
  }

  // Members are built in the order they are declared, whatever the constructor's list says. The
  // folder must exist before the host is given its path, and the host before the machine that
  // refers to it, so this order must stay.
  testing_support::TempFolder folder{"wakuwaku-player"};
  platform::HeadlessHost host;
  platform::Platform machine;
};

TEST_F(Player, ForegroundWaitsForTheEarlierTonesBeforeEachTone) {
  tunes::play_register_beep(machine);
  ASSERT_EQ(host.played().size(), 2u);
  EXPECT_EQ(host.played()[0].frequency_hz, 300);
  EXPECT_NEAR(host.played()[0].seconds, tick, time_tolerance);
  EXPECT_NEAR(host.played()[1].start_seconds, tick, time_tolerance);
  EXPECT_EQ(host.played()[1].frequency_hz, 600);
  EXPECT_NEAR(host.played()[1].seconds, 2 * tick, time_tolerance);
  // The call returns once its last tone is handed over, not when it has sounded.
  EXPECT_DOUBLE_EQ(machine.now(), host.played()[1].start_seconds);
}

TEST_F(Player, ForegroundNoteIsSevenEighthsSoundAndOneEighthSilence) {
  machine.sound.play("t120o2l4ac");
  const auto& played = host.played();
  // Each note is handed over as two tones, its sound and its silence, so two notes make four. Both
  // parts go to the host together: the clock stands at 0.5, where the second note starts, and not
  // at 0.9375, where its silence does.
  ASSERT_EQ(played.size(), 4u);
  EXPECT_EQ(played[0].frequency_hz, 440);
  EXPECT_DOUBLE_EQ(played[0].seconds, 0.4375);
  EXPECT_EQ(played[1].frequency_hz, 0);
  EXPECT_DOUBLE_EQ(played[1].seconds, 0.0625);
  EXPECT_DOUBLE_EQ(played[2].start_seconds, 0.5);
  EXPECT_DOUBLE_EQ(machine.now(), 0.5);
}

TEST_F(Player, UnplayableFrequenciesAreSilentTonesOfTheSameLength) {
  // The playable range is 37 to 32767 with both ends included. Anything else, NaN and infinity
  // among them, is played as frequency 0 for the full length, so that what follows keeps its time.
  const std::pair<double, double> cases[] = {
      {36.9, 0}, {37, 37},   {32767, 32767},    {32768, 0},
      {0, 0},    {-7900, 0}, {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), 0},
  };
  for (const auto& [given, played] : cases) {
    SCOPED_TRACE(given);
    machine.sound.tone(given, 2);
    EXPECT_EQ(host.played().back().frequency_hz, played);
    EXPECT_NEAR(host.played().back().seconds, 2 * tick, time_tolerance);
  }
}

TEST_F(Player, BackgroundHoldsTheProgramOnlyWhileTheQueueIsFull) {
  // The length of one sixty-fourth note at tempo 120: 240 / 7680 = 0.03125 s.
  const double note = 240.0 / (120 * 64);
  // 64 notes: the program goes on as soon as the 64th is queued, when 26 have sounded.
  tunes::play_certificate_music(machine, 1);
  EXPECT_NEAR(machine.now(), 26 * note, time_tolerance);
  // A note takes one place in the queue although the host gets its sound and silence separately:
  // 64 notes less the 26 finished leaves 38.
  EXPECT_EQ(machine.sound.tones_pending(), platform::tone_queue_length);
  // Then 70 more, still 38 behind.
  tunes::play_certificate_music(machine, 2);
  // The two calls queue 134 notes, and the program is released when 38 of them remain: 96 x
  // 0.03125 = 3 s. The music itself goes on to 4.1875 s.
  EXPECT_NEAR(machine.now(), (64 + 70 - 38) * note, time_tolerance);
  expect_back_to_back(0);
  EXPECT_NEAR(sound_end(), (64 + 70) * note, time_tolerance);
}

TEST_F(Player, AfterAJingleSingleTonesQueueBehindTheMusicUntilTheFanfare) {
  tunes::play_fruit_jingle(machine);
  EXPECT_EQ(machine.sound.settings().mode, MusicMode::background);
  const double music_end = sound_end();
  EXPECT_NEAR(music_end, 2.78125, time_tolerance);
  // 77 notes: the program was held until 39 had sounded.
  EXPECT_NEAR(machine.now(), 0.75 + 27 * 0.03125, time_tolerance);

  tunes::play_catch_beep(machine);
  // The catch beep hands over two tones without silences between them, so its first stands two
  // from the end. The index is kept to find the fanfare's first tone later, at beep + 2.
  const std::size_t beep = host.played().size() - 2;
  EXPECT_NEAR(host.played()[beep].start_seconds, music_end, time_tolerance);
  EXPECT_LT(machine.now(), music_end);

  // The value set here differs from the one expected after the fanfare, so the palette check can
  // pass only if the fanfare itself has changed the colour.
  machine.screen.set_palette(0, 0x050);
  tunes::play_thank_you_fanfare(machine);
  EXPECT_EQ(machine.sound.settings().mode, MusicMode::foreground);
  EXPECT_EQ(machine.screen.palette(0), 0x005);
  // The fanfare's first note waited for everything before it.
  EXPECT_NEAR(host.played()[beep + 2].start_seconds, music_end + 3 * tick, time_tolerance);
  expect_back_to_back(0);

  // Foreground again: a tone waits for the whole fanfare.
  const double fanfare_end = sound_end();
  tunes::play_form_beep(machine);
  // The first of the two tones waits for the fanfare to end and the second waits one tick more for
  // the first, which is where the clock then stands.
  EXPECT_NEAR(host.played()[host.played().size() - 2].start_seconds, fanfare_end, time_tolerance);
  EXPECT_NEAR(machine.now(), fanfare_end + tick, time_tolerance);
}

TEST_F(Player, MalformedStringEndsTheProgramNamingIt) {
  // The message stays unset if nothing is thrown, which tells that case apart from an end with an
  // empty message.
  std::optional<std::string> message;
  try {
    machine.sound.play("O2CX");
  } catch (const platform::ProgramEnd& end) {
    message = end.message;
  }
  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("\"O2CX\""), std::string::npos) << *message;
  // O2C is good music, yet nothing sounds and the octave is not kept: the whole string has to
  // parse before any of it is played.
  EXPECT_TRUE(host.played().empty());
  EXPECT_EQ(machine.sound.settings(), MusicSettings{});
}

TEST_F(Player, MalformedStringIsShownSafelyInTheMessage) {
  // Control characters are escaped and a long string is cut, so the message cannot act on the
  // terminal or flood it.
  std::optional<std::string> message;
  try {
    // The escape character comes first, so it must survive the cut in its written form, and the
    // 5000 notes force the cut to happen.
    machine.sound.play("\x1b[2J" + std::string(5000, 'C') + "X");
  } catch (const platform::ProgramEnd& end) {
    message = end.message;
  }
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->find('\x1b'), std::string::npos) << *message;
  // The doubled backslash makes this search for the four visible characters of the escape, not for
  // the control character itself.
  EXPECT_NE(message->find("\\x1b[2J"), std::string::npos) << *message;
  EXPECT_LT(message->size(), 200u) << *message;
}

// A sound card that runs behind: every tone ends `lag` seconds later than a sink that starts
// at once would end it.
class LaggingHost : public platform::Host {
 public:
  // The tones run on a clock that is `lag` behind the host's. The lambda keeps this object's
  // address, so a copied or moved host would go on reading the clock of the old one.
  explicit LaggingHost(double lag) : tones_([this, lag] { return now_ - lag; }) {}

  double now_seconds() override { return now_; }
  double time_of_day_seconds() override { return now_; }
  // Time moves only here, and never backwards: a wait for a moment already past leaves the clock
  // alone.
  void wait_until(double t) override { now_ = std::max(now_, t); }
  std::optional<platform::HostEventKind> next_event() override { return std::nullopt; }
  platform::PointerState read_pointer() override { return {}; }
  void warp_pointer(int, int) override {}
  bool wants_frames() const override { return false; }
  void present(std::span<const std::uint32_t>) override {}
  void play(const platform::Tone& tone) override { tones_.play(tone); }
  int tones_pending() override { return tones_.tones_pending(); }

 private:
  // Declared before tones_, whose clock reads it, so that it has its value by the time tones_ is
  // built.
  double now_ = 0;
  platform::WallClockTones tones_;
};

TEST(PlayerOnARealDevice, WaitsForTheDeviceWhenItIsBehindThePrediction) {
  const double lag = 0.005;
  LaggingHost host(lag);
  platform::Platform machine(host);
  tunes::play_register_beep(machine);
  // By prediction the first tone ends after one tick, but the device ends it 0.005 s later, and
  // the second tone must wait for that. The upper bound leaves 0.01 s for the steps in which the
  // player looks at the device again.
  EXPECT_GE(machine.now(), tick + lag);
  EXPECT_LT(machine.now(), tick + lag + 0.01);
  // The first tone is finished on the device's own clock, so the one pending is the second.
  EXPECT_EQ(host.tones_pending(), 1);
}

}  // namespace
