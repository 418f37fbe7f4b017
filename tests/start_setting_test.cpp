// A lesson's starting state: the functions as a teacher writes them (both forms), the words of
// an address and of a command line, rounding and bounds, every bad value with its message, the
// screen a starting state gives, and the class word that makes the challenge's problems the
// same for everyone who has it.
#include "app/start_setting.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "buttons.hpp"
#include "challenge/challenge.hpp"
#include "core/app.hpp"
#include "core/colours.hpp"
#include "session_fixture.hpp"
#include "texts/catalogue.hpp"

namespace {

using app::StartFunction;
using app::StartProblemKind;
using app::StartWord;
using core::Form;

TEST(StartFunctionReading, BothFormsAsAPupilWritesThem) {
  struct Case {
    std::string text;
    std::optional<StartFunction> expected;
  };
  // In the standard form the three numbers are those of x², x and 1, in whatever order the terms
  // are written: 1+3x gives 0, 3, 1. In the vertex form the second is the x of the vertex, so its
  // sign is turned round: (x-1) gives 1 and (x+2) gives -2. A missing factor counts as 1 and a
  // missing term as 0. A power that occurs twice, an exponent such as 1e5 and a bracket without
  // its square are refused.
  const std::vector<Case> cases = {
      {"2x^2-4x+1", StartFunction{{2, -4, 1}, Form::standard}},
      {"y = 2x² − 4x + 1", StartFunction{{2, -4, 1}, Form::standard}},
      {"x^2", StartFunction{{1, 0, 0}, Form::standard}},
      {"-x^2+3", StartFunction{{-1, 0, 3}, Form::standard}},
      {"0.5x^2", StartFunction{{0.5f, 0, 0}, Form::standard}},
      {"1+3x", StartFunction{{0, 3, 1}, Form::standard}},
      {"5", StartFunction{{0, 0, 5}, Form::standard}},
      {"-2.5", StartFunction{{0, 0, -2.5f}, Form::standard}},
      {"2*x^2+x", StartFunction{{2, 1, 0}, Form::standard}},
      {"Y=X^2", StartFunction{{1, 0, 0}, Form::standard}},
      {"2(x-1)^2-1", StartFunction{{2, 1, -1}, Form::vertex}},
      {"y=2(x-1)²-1", StartFunction{{2, 1, -1}, Form::vertex}},
      {"-(x+2)^2", StartFunction{{-1, -2, 0}, Form::vertex}},
      {"(x)^2+4", StartFunction{{1, 0, 4}, Form::vertex}},
      {"0.5*(x+1.5)^2+2", StartFunction{{0.5f, -1.5f, 2}, Form::vertex}},
      {"", std::nullopt},
      {"y=", std::nullopt},
      {"2x^^2", std::nullopt},
      {"x^3", std::nullopt},
      {"x^2+x^2", std::nullopt},
      {"2xx", std::nullopt},
      {"2(x-1)^2-", std::nullopt},
      {"2(x-1)-1", std::nullopt},
      {"2(y-1)^2", std::nullopt},
      {"abc", std::nullopt},
      {"1e5x^2", std::nullopt},
      {"2x^2+", std::nullopt},
      {"3*", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::read_function(c.text), c.expected) << c.text;
  }
}

TEST(StartWords, AnAddressIsSplitAndDecodedWithItsPlusSigns) {
  // A plus sign stays a plus sign instead of becoming a space, as it would in form encoding, since
  // functions need it. The empty piece between the two & signs yields no word, which leaves five.
  const auto words = app::address_words("?y=2x^2-4x+1&green=2(x-1)%5E2%2D1&grid=1&&lang=en&vertex");
  ASSERT_EQ(words.size(), 5u);
  EXPECT_EQ(words[0].name, "y");
  EXPECT_EQ(words[0].value, "2x^2-4x+1");
  EXPECT_EQ(words[1].value, "2(x-1)^2-1");
  // The written form, which messages quote, is decoded as well.
  EXPECT_EQ(words[1].written, "green=2(x-1)^2-1");
  EXPECT_EQ(words[2].name, "grid");
  EXPECT_EQ(words[3].name, "lang");
  EXPECT_EQ(words[4].name, "vertex");
  // A word without an equals sign has no value at all. That differs from an empty one, and it is
  // what lets a bare switch mean "on".
  EXPECT_EQ(words[4].value, std::nullopt);
  EXPECT_TRUE(app::address_words("").empty());
  EXPECT_TRUE(app::address_words("?").empty());
}

TEST(StartWords, RoundedAndHeldToTheButtonsBounds) {
  const platform::TextCatalogue english(texts::Language::english);
  // Values are rounded to one decimal before the bounds are applied: 0.25 becomes 0.3, and -100.04
  // becomes -100 and so is inside the range and causes no message. 250 is held at 100 and
  // reported. The address names red first and green next, to show that the slots do not depend on
  // the order of the words.
  const auto reading = app::read_start_words(app::address_words("?y=0.25x^2-0.04x+250&step=0.26"
                                                                "&red=-100.04x^2&green=x&lightblue="
                                                                "-(x-101)^2&step=12"),
                                             english, true);
  const app::StartSetting& s = reading.setting;
  ASSERT_TRUE(s.function);
  EXPECT_EQ(s.function->fn, (core::Coefficients{0.3f, -0.0f, 100.0f}));
  EXPECT_EQ(s.function->form, Form::standard);
  // The slots are checked before they are dereferenced below. Their order is green, light blue,
  // red.
  ASSERT_TRUE(s.slots[0] && s.slots[1] && s.slots[2]);
  EXPECT_EQ(s.slots[0]->fn, (core::Coefficients{0, 1, 0}));
  // In the vertex form the bound applies to the x of the vertex, so 101 is held at 100.
  EXPECT_EQ(s.slots[1]->fn, (core::Coefficients{-1, 100, 0}));
  EXPECT_EQ(s.slots[1]->form, Form::vertex);
  EXPECT_EQ(s.slots[2]->fn, (core::Coefficients{-100, 0, 0}));
  // The later step word wins, held at 10.
  EXPECT_EQ(s.step_width, 10.0f);
  // Messages come in the order of the words and quote the value as it was written. Rounding alone,
  // as with step=0.26, is not reported.
  std::vector<std::string> messages;
  for (const auto& p : reading.problems) {
    EXPECT_EQ(p.kind, StartProblemKind::held);
    messages.push_back(p.message);
  }
  EXPECT_EQ(messages, (std::vector<std::string>{
                          "y=0.25x^2-0.04x+250: 250 is outside -100 to 100, so 100 is used",
                          "lightblue=-(x-101)^2: 101 is outside -100 to 100, so 100 is used",
                          "step=12: 12 is outside 0.1 to 10, so 10 is used",
                      }));
}

TEST(StartWords, EveryBadValueIsLeftOutWithItsReason) {
  struct Case {
    std::string address;
    std::string english;
    std::string japanese;
  };
  // Each address has a single bad value, so one problem is expected and the setting must come out
  // empty: nothing is put in place of the bad value. A word without a value is bad for a function,
  // though it would do for a switch. ThirteenChars is one letter over the limit of 12.
  const std::vector<Case> cases = {
      {"?y=2x^^2",
       "y=2x^^2: not a function the program can read (write it like 2x^2-4x+1 or 2(x-1)^2-1), so "
       "it is left out",
       "y=2x^^2：式として読めないので使いません（2x^2-4x+1 や 2(x-1)^2-1 のように書きます）"},
      {"?green",
       "green: not a function the program can read (write it like 2x^2-4x+1 or "
       "2(x-1)^2-1), so it is left out",
       "green：式として読めないので使いません（2x^2-4x+1 や 2(x-1)^2-1 のように書きます）"},
      {"?grid=yes", "grid=yes: a switch is 1 (on) or 0 (off), so it is left out",
       "grid=yes：1（入）か 0（切）で書くので、使いません"},
      {"?step=fast", "step=fast: the step width is a number from 0.1 to 10, so it is left out",
       "step=fast：0.1 から 10 までの数で書くので、使いません"},
      {"?step=-1", "step=-1: the step width is a number from 0.1 to 10, so it is left out",
       "step=-1：0.1 から 10 までの数で書くので、使いません"},
      {"?class=", "class=: a class word is up to 12 letters, digits, - or _, so it is left out",
       "class=：クラスの言葉は英数字と - _ で 12 字までなので、使いません"},
      {"?class=a%20b",
       "class=a b: a class word is up to 12 letters, digits, - or _, so it is left "
       "out",
       "class=a b：クラスの言葉は英数字と - _ で 12 字までなので、使いません"},
      {"?class=ThirteenChars",
       "class=ThirteenChars: a class word is up to 12 letters, digits, - "
       "or _, so it is left out",
       "class=ThirteenChars：クラスの言葉は英数字と - _ で 12 字までなので、使いません"},
  };
  const platform::TextCatalogue english(texts::Language::english);
  const platform::TextCatalogue japanese(texts::Language::japanese);
  for (const Case& c : cases) {
    const auto words = app::address_words(c.address);
    // The same words are read once with each catalogue, so that a message that exists in one
    // language but not the other is found.
    for (const auto& [texts, expected] :
         {std::pair{&english, c.english}, std::pair{&japanese, c.japanese}}) {
      const auto reading = app::read_start_words(words, *texts, true);
      ASSERT_EQ(reading.problems.size(), 1u) << c.address;
      EXPECT_EQ(reading.problems[0].kind, StartProblemKind::bad);
      EXPECT_EQ(reading.problems[0].message, expected);
      EXPECT_TRUE(reading.setting.empty()) << c.address;
    }
  }
  // A command line says what it does not know; an address leaves its other words alone.
  const std::vector<StartWord> unknown = {{"colour", "blue", "colour=blue"}};
  // The last argument is true for an address and false for a command line. Others may add words of
  // their own to an address, so unknown ones pass in silence there.
  EXPECT_TRUE(app::read_start_words(unknown, english, true).problems.empty());
  const auto said = app::read_start_words(unknown, english, false);
  ASSERT_EQ(said.problems.size(), 1u);
  EXPECT_EQ(said.problems[0].message,
            "colour=blue: the program has no setting of this name, so it is left out");
}

TEST(StartWords, SwitchesAndTheClassWord) {
  const platform::TextCatalogue english(texts::Language::english);
  // The third field is the word as typed, dashes included, for use in messages. A switch without a
  // value is on.
  const std::vector<StartWord> command_line = {
      {"grid", std::nullopt, "--grid"},
      {"vertex", std::nullopt, "--vertex"},
      {"class", "3A", "--class 3A"},
  };
  const auto reading = app::read_start_words(command_line, english, false);
  EXPECT_TRUE(reading.problems.empty());
  EXPECT_TRUE(reading.setting.grid);
  EXPECT_TRUE(reading.setting.vertex);
  EXPECT_FALSE(reading.setting.afterimage);
  EXPECT_EQ(reading.setting.class_word, "3A");
  // The later word wins, so grid=0 turns off the grid that the same address turned on.
  const auto off =
      app::read_start_words(app::address_words("?grid=1&afterimage=1&grid=0"), english, true);
  EXPECT_FALSE(off.setting.grid);
  EXPECT_TRUE(off.setting.afterimage);
}

// ---------------------------------------------------------------------------------------------
// The screen and state a starting state gives.

app::StartSetting setting_of(const std::string& address) {
  const auto reading =
      app::read_start_words(app::address_words(address), platform::TextCatalogue(), true);
  // A mistake in a test's own address is reported here, before it can show up as a puzzling
  // difference on the screen.
  EXPECT_TRUE(reading.problems.empty()) << address;
  return reading.setting;
}

TEST(StartSession, AVertexFormLessonStartsOnItsScreen) {
  const app::StartSetting start =
      setting_of("?y=2(x-1)^2-1&green=2x^2-4x+1&red=x^2%2B2&vertex=1&step=0.2");
  // The setting is put into the options before the program runs. The lambda holds `start` by
  // reference, so `start` has to outlive the session's set-up.
  session::Session run("start_vertex_lesson", "clock 10:00:00.000\nwait 500",
                       [&start](app::RunOptions& o, platform::HeadlessHost&) { o.start = start; });
  const core::State& s = run.state();
  EXPECT_EQ(s.current_form, Form::vertex);
  // The numbers are kept in the form they were given in: 2, 1, -1 here, and 2, -4, 1 in the green
  // slot, although both describe the same parabola.
  EXPECT_EQ(s.current_fn, (core::Coefficients{2, 1, -1}));
  EXPECT_EQ(s.slot(core::Slot::green).record, (core::Coefficients{2, -4, 1}));
  EXPECT_EQ(s.slot(core::Slot::green).form, Form::standard);
  EXPECT_EQ(s.slot(core::Slot::red).count, 1);
  EXPECT_EQ(s.slot(core::Slot::lightblue).count, 0);
  EXPECT_EQ(s.vertex_on, 1);
  EXPECT_EQ(s.step_width, 0.2f);
  // The yellow function in its form, the registered ones listed in their rows.
  EXPECT_EQ(run.text(2, 52, 28), "ｙ＝  2.0(ｘ-  1.0)²   -1.0");
  EXPECT_EQ(run.text(15, 52, 28), "ｙ＝  2.0ｘ²  -4.0ｘ+   1.0");
  EXPECT_EQ(run.text(17, 52, 28), "ｙ＝  1.0ｘ²+  0.0ｘ+   2.0");
  // The vertex read-out of the vertex button.
  EXPECT_EQ(run.text(2, 2, 12), "頂点の座標は");
}

TEST(StartSession, ANextStepErasesTheStartingCurveAndKeepsTheSlots) {
  // y = x^2 + 1 with the grid, then a step of c down: the yellow curve moves, the red slot stays.
  const app::StartSetting start = setting_of("?y=x^2%2B1&red=-x^2&grid=1");
  session::Session run("start_then_step",
                       "clock 10:00:00.000\nwait 500\nclick " + buttons::c_down + "\nwait 500",
                       [&start](app::RunOptions& o, platform::HeadlessHost&) { o.start = start; });
  const core::State& s = run.state();
  // One press of the button lowers c by the step width, from 1 to 0.5, while the form and the
  // other numbers stay.
  EXPECT_EQ(s.current_fn, (core::Coefficients{1, 0, 0.5f}));
  EXPECT_EQ(s.grid_on, 1);
  // At x = 0.5 (column 210) the curve went from y = 1.25 (row 175) to y = 0.75 (row 185); the
  // red y = -x^2 passes row 205.
  const platform::Screen& screen = run.screen();
  // One unit of y is 20 rows and y = 0 lies on row 200, so 1.25 is row 175 and -0.25 is row 205.
  // The old point is only required not to be yellow, since the grid or the background may show
  // there.
  EXPECT_NE(screen.pixel(210, 175), core::colour::yellow);
  EXPECT_EQ(screen.pixel(210, 185), core::colour::yellow);
  EXPECT_EQ(screen.pixel(210, 205), core::colour::red);
}

TEST(StartSession, WithoutASettingTheProgramStartsAsAlways) {
  session::Session plain("start_none", "clock 10:00:00.000\nwait 500");
  session::Session empty("start_empty", "clock 10:00:00.000\nwait 500",
                         [](app::RunOptions& o, platform::HeadlessHost&) {
                           // Neither word is a starting setting, so the setting stays empty
                           // although the address is not.
                           o.start = setting_of("?lang=en&utm_source=school");
                         });
  for (int row = 1; row <= platform::text_rows; ++row) {
    EXPECT_EQ(plain.text(row, 1, 80), empty.text(row, 1, 80)) << row;
  }
  // Every third row and column is compared, 28676 points instead of 256000. The check inside is an
  // ASSERT, so a differing screen stops at the first point and does not report thousands.
  for (int y = 0; y < 400; y += 3) {
    for (int x = 0; x < 640; x += 3)
      ASSERT_EQ(plain.screen().pixel(x, y), empty.screen().pixel(x, y));
  }
  EXPECT_EQ(plain.state().current_fn, (core::Coefficients{1, 0, 0}));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The class word: the same problems for everyone with the word, at any time of day.

struct Problems {
  std::vector<core::Coefficients> targets;
  std::vector<std::int16_t> prizes;
  std::string class_row;
};

Problems first_three_problems(const std::string& name, const std::string& address,
                              const std::string& clock) {
  // An empty address gives a setting without a class word, in which case the clock decides the
  // problems.
  const app::StartSetting start = setting_of(address);
  // A press of HELP during the first problem: the word comes back after the target.
  std::string script = "clock " + clock + "\nwait 300\n";
  const std::string challenge = "click " + buttons::challenge_button + "\nwait 300\n";
  Problems problems;
  // Each run stops after its n-th problem, so that each target is read from the state.
  for (int n = 1; n <= 3; ++n) {
    script += challenge;
    // The key is added once but stays in the script, so the later runs press it during their first
    // problem too.
    if (n == 1) script += "key help\nwait 3000\n";
    session::Session run(
        name + std::to_string(n), script,
        [&start](app::RunOptions& o, platform::HeadlessHost&) { o.start = start; });
    problems.targets.push_back(run.state().challenge_target);
    problems.prizes.push_back(run.state().challenge_prize);
    // Overwritten in each turn, so the row returned is that of the third problem. The four wide
    // characters and a two-character word fill the ten columns.
    problems.class_row = run.text(1, 52, 10);
  }
  return problems;
}

TEST(ClassWord, TheSameWordPosesTheSameProblemsAtAnyTime) {
  const Problems morning = first_three_problems("class_3a_morning", "?class=3A", "08:45:00.000");
  const Problems afternoon =
      first_three_problems("class_3a_afternoon", "?class=3A", "14:20:31.250");
  const Problems other = first_three_problems("class_3b", "?class=3B", "08:45:00.000");
  EXPECT_EQ(morning.targets, afternoon.targets);
  EXPECT_EQ(morning.prizes, afternoon.prizes);
  // Both runs use the same clock, so the difference can come only from the word.
  EXPECT_NE(morning.targets, other.targets);
  // Three different problems, not one three times.
  EXPECT_NE(morning.targets[0], morning.targets[1]);
  EXPECT_NE(morning.targets[1], morning.targets[2]);
  // The word stands on the row the talk leaves free.
  EXPECT_EQ(morning.class_row, "クラス：3A");
  EXPECT_EQ(other.class_row, "クラス：3B");
}

TEST(ClassWord, WithoutOneTheClockSeedsTheProblems) {
  const Problems morning = first_three_problems("clock_morning", "", "08:45:00.000");
  const Problems afternoon = first_three_problems("clock_afternoon", "", "14:20:31.250");
  // The times of day match those of the class word test, where they made no difference to the
  // problems.
  EXPECT_NE(morning.targets, afternoon.targets);
  EXPECT_EQ(morning.class_row, std::string(10, ' '));
}

TEST(ClassWord, SeedsDependOnTheWordAndTheDraw) {
  EXPECT_EQ(challenge::class_seed("3A", 0), challenge::class_seed("3A", 0));
  // The number of the draw goes into the seed, or a class would get the same problem again and
  // again.
  EXPECT_NE(challenge::class_seed("3A", 0), challenge::class_seed("3A", 1));
  EXPECT_NE(challenge::class_seed("3A", 0), challenge::class_seed("3B", 0));
  for (std::uint32_t draw = 0; draw < 1000; ++draw) {
    const double seed = challenge::class_seed("lesson-7", draw);
    // A seed is a whole number from 2^31 up to but not including 2^32, which a double holds
    // exactly. The bounds are asserted first, so the conversion to an integer below is defined.
    // Converting there and back would lose any fraction and so reveal it.
    ASSERT_GE(seed, 2147483648.0);
    ASSERT_LT(seed, 4294967296.0);
    ASSERT_EQ(seed, static_cast<double>(static_cast<std::uint64_t>(seed)));
  }
}
