// The graph in words: the description of the D key, and the screen's text for the page's
// mirror and for the ear.
#include "graph/description.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/screen_text.hpp"
#include "buttons.hpp"
#include "session_fixture.hpp"

namespace {

using core::Coefficients;
using core::Form;
using session::clicks;
using session::Session;

// Compares whole descriptions character by character, so the wording, the punctuation and the −
// sign are pinned along with the numbers. No word list is passed, so these cases cover the default
// Japanese words.
TEST(GraphDescription, Cases) {
  // `fn` is read through `form`: {2, −1.5, −3} in the vertex form is y = 2(x + 1.5)² − 3, while
  // the standard form would take the same three numbers as a, b and c. `what` is only the label
  // printed when a case fails.
  struct Case {
    const char* what;
    Coefficients fn;
    Form form;
    const char* text;
  };
  // The expected numbers follow from the coefficients, rounded only when they are said. {1, −2,
  // −1} has roots 1 ± √2, or −0.414 and 2.414, said as −0.4 and 2.4. {10, 0.1, 0} has roots −0.01
  // and 0, which both round to 0, so the text speaks of two points close to 0 instead of naming
  // one value twice. {2, −1.5, −3} in the vertex form meets the y axis at 2 · 1.5² − 3 = 1.5.
  const Case cases[] = {
      {"a > 0, two crossings rounded to one decimal",
       {1, -2, -1},
       Form::standard,
       "上に開く放物線。頂点 (1, −2)、軸は x = 1。x 軸と x = −0.4 と x = 2.4 で交わる。"
       "y 軸と y = −1 で交わる。"},
      {"a < 0",
       {-0.5f, 0, 2},
       Form::standard,
       "下に開く放物線。頂点 (0, 2)、軸は x = 0。x 軸と x = −2 と x = 2 で交わる。"
       "y 軸と y = 2 で交わる。"},
      {"one point, decided from the shown coefficients (0.1, 0.2 are not exact singles)",
       {0.1f, 0.2f, 0.1f},
       Form::standard,
       "上に開く放物線。頂点 (−1, 0)、軸は x = −1。x 軸と x = −1 で接する。"
       "y 軸と y = 0.1 で交わる。"},
      {"no crossing",
       {1, 0, 1},
       Form::standard,
       "上に開く放物線。頂点 (0, 1)、軸は x = 0。x 軸とは交わらない。y 軸と y = 1 で交わる。"},
      {"two crossings that round to the same value; a negative zero said as 0",
       {10, 0.1f, 0},
       Form::standard,
       "上に開く放物線。頂点 (0, 0)、軸は x = 0。x 軸と x = 0 のすぐ近くの 2 点で交わる。"
       "y 軸と y = 0 で交わる。"},
      {"a = 0: a straight line",
       {0, 3, 1},
       Form::standard,
       "直線、傾き 3。x 軸と x = −0.3 で交わる。y 軸と y = 1 で交わる。"},
      {"a = 0, b = 0: a horizontal line",
       {0, 0, 3},
       Form::standard,
       "x 軸に平行な直線 y = 3。x 軸とは交わらない。y 軸と y = 3 で交わる。"},
      {"y = 0: the x axis itself",
       {0, 0, 0},
       Form::standard,
       "x 軸そのもの、y = 0。y 軸と y = 0 で交わる。"},
      {"vertex form",
       {2, -1.5f, -3},
       Form::vertex,
       "上に開く放物線。頂点 (−1.5, −3)、軸は x = −1.5。x 軸と x = −2.7 と x = −0.3 で交わる。"
       "y 軸と y = 1.5 で交わる。"},
      {"vertex form touching the axis",
       {-1, 2, 0},
       Form::vertex,
       "下に開く放物線。頂点 (2, 0)、軸は x = 2。x 軸と x = 2 で接する。y 軸と y = −4 で交わる。"},
      {"vertex form with a = 0: y = q whatever p is",
       {0, 4, -1},
       Form::vertex,
       "x 軸に平行な直線 y = −1。x 軸とは交わらない。y 軸と y = −1 で交わる。"},
      {"values the panel prints after \"%\" are said in full",
       {0.1f, 50, 0},
       Form::standard,
       "上に開く放物線。頂点 (−250, −6250)、軸は x = −250。x 軸と x = −500 と x = 0 で交わる。"
       "y 軸と y = 0 で交わる。"},
      {"... in the vertex form too",
       {1, 0, -1000},
       Form::vertex,
       "上に開く放物線。頂点 (0, −1000)、軸は x = 0。x 軸と x = −31.6 と x = 31.6 で交わる。"
       "y 軸と y = −1000 で交わる。"},
  };
  // EXPECT lets the remaining cases run after a mismatch, and `what` tells which one failed.
  for (const Case& c : cases) {
    EXPECT_EQ(graph::describe_graph(c.fn, c.form), c.text) << c.what;
  }
}

// The third argument replaces the words while the numbers are worked out as before: the first
// graph here is also the first of the Japanese cases, with the same −0.4 and 2.4. The English text
// keeps the − sign too, not a hyphen.
TEST(GraphDescription, English) {
  EXPECT_EQ(graph::describe_graph({1, -2, -1}, Form::standard,
                                  graph::description_words(texts::Language::english)),
            "A parabola opening upward. Vertex (1, −2), axis of symmetry x = 1. It crosses the x-"
            "axis at x = −0.4 and x = 2.4. It crosses the y-axis at y = −1.");
  EXPECT_EQ(graph::describe_graph({0, 0, 0}, Form::vertex,
                                  graph::description_words(texts::Language::english)),
            "The x-axis itself, y = 0. It crosses the y-axis at y = 0.");
  EXPECT_EQ(graph::describe_graph({1, 0, 1}, Form::standard,
                                  graph::description_words(texts::Language::english)),
            "A parabola opening upward. Vertex (0, 1), axis of symmetry x = 0. It does not meet "
            "the x-axis. It crosses the y-axis at y = 1.");
}

// The second argument is the text put before a negative number. 0.25 is exact in binary, so it is
// a true tie at one decimal: rounding half to even would give 0.2 here. −0.04 rounds to zero and
// must lose its sign, and a whole number is said without ".0".
TEST(GraphDescription, RoundsHalfAwayFromZero) {
  EXPECT_EQ(graph::description_number(0.25, "-"), "0.3");
  EXPECT_EQ(graph::description_number(-0.25, "-"), "-0.3");
  EXPECT_EQ(graph::description_number(-0.04, "-"), "0");
  EXPECT_EQ(graph::description_number(2.0, "-"), "2");
  EXPECT_EQ(graph::description_number(-12345.67, "-"), "-12345.7");
}

// y = x² − 2x − 1 from the start: b down four steps of 0.5, c down two.
std::string to_x2_minus_2x_minus_1() {
  // The start is y = x², so b goes to 0 − 4 · 0.5 = −2 and c to 0 − 2 · 0.5 = −1. The text ends
  // with a newline because callers append further script lines directly to it.
  return clicks(buttons::b_down, 4) + clicks(buttons::c_down, 2) + "wait 300\n";
}

// Takes the same four dumps (picture, text, state, sound) on both sides of the key press and
// requires equal pairs. The description itself may show up only in the announcement and the
// status.
TEST(GraphDescriptionSession, TheDKeyDescribesWithoutChangingAnything) {
  Session s("describe_key", to_x2_minus_2x_minus_1() +
                                "shot before\ntext before\nstate before\nsound before\n"
                                "key describe\nwait 100\n"
                                "shot after\ntext after\nstate after\nsound after\n"
                                "announced said\n");
  EXPECT_EQ(s.status(), 0) << s.end_message();
  const std::string description =
      "上に開く放物線。頂点 (1, −2)、軸は x = 1。x 軸と x = −0.4 と x = 2.4 で交わる。"
      "y 軸と y = −1 で交わる。";
  // ASSERT stops the test here when nothing was announced, as indexing an empty list on the next
  // line would be undefined. The status list below is guarded in the same way.
  ASSERT_EQ(s.host().announced().size(), 1u);
  EXPECT_EQ(s.host().announced()[0], description);
  EXPECT_EQ(s.read_dump("said.announced"), description + "\n");
  // Beside the screen for a few seconds (the window's title).
  ASSERT_EQ(s.host().statuses().size(), 1u);
  EXPECT_EQ(s.host().statuses()[0].text, description);
  // Only a lower bound, so the display time can grow without breaking the test.
  EXPECT_GE(s.host().statuses()[0].seconds, 3);
  // Nothing drawn, played or changed.
  for (const char* file : {".png", ".txt", ".state", ".sound"}) {
    EXPECT_EQ(s.read_dump(std::string("before") + file), s.read_dump(std::string("after") + file))
        << file;
  }
}

// With q = 0 the vertex lies on the x axis, so the expected text says the graph touches it at x =
// 0 and names one point, not two crossings.
TEST(GraphDescriptionSession, InsideTheValueDialAndInTheVertexForm) {
  // The key works between any two steps: here while the step-width dial is open, after a change
  // to the vertex form (y = 1(x − 0)² + 0).
  Session s("describe_dial", session::command(buttons::form_button) +
                                 session::command(buttons::step_width_button) +
                                 "key describe\nwait 100\n");
  ASSERT_EQ(s.host().announced().size(), 1u);
  EXPECT_EQ(s.host().announced()[0],
            "上に開く放物線。頂点 (0, 0)、軸は x = 0。x 軸と x = 0 で接する。"
            "y 軸と y = 0 で交わる。");
}

// Pins how a row of the screen becomes speech. Full-width letters become plain ones, runs of
// spaces shrink, and "1.0" is said as "1" while "1.5" stays. A minus depends on its place: before
// the first term or a lone value it is マイナス, between two terms it is ひく. The "%" the panel puts
// before a wide number is dropped. Triangles are silent in a coefficient's row but become a verb
// in a help sentence.
TEST(ScreenText, SpokenForTheEar) {
  struct Case {
    const char* shown;
    const char* spoken;
  };
  const Case cases[] = {
      {"ｙ＝  1.5ｘ²+  0.0ｘ+   0.0", "y イコール 1.5 x 二乗 たす 0 x たす 0"},
      {"ｙ＝ -1.0ｘ² -2.0ｘ  -0.5", "y イコール マイナス 1 x 二乗 ひく 2 x ひく 0.5"},
      {"ｙ＝  2.0(ｘ+  1.5)² -3.0", "y イコール 2 かっこ x たす 1.5 かっこ閉じ 二乗 ひく 3"},
      {"ｙ＝  0.0ｘ²+  0.0ｘ %-1000.0", "y イコール 0 x 二乗 たす 0 x ひく 1000"},
      // A coefficient's row: name and value, the buttons named only in their help texts.
      {"２次係数 ａ  ▽   ▲   1.0", "2次係数 a 1"},
      {"定 数 項 ｃ  ▼   △  -0.5", "定数項 c マイナス 0.5"},
      {"ここを押すと、ａを△", "ここを押すと、 a を 増やす"},
      // The panel's heading as words.
      {"                       減   増   値", "減らす 増やす 値"},
      // Hyphens in words and lines of dashes are pauses; picture marks are left out.
      {"ＭＳ－ＤＯＳの世界へ", "MS DOS の世界へ"},
      {"--Please Take Care--", "Please Take Care"},
      {"してMS-DOSの世界にいっちゃい", "して MS DOS の世界にいっちゃい"},
      {"ます。--Please Take Care--  ", "ます。 Please Take Care"},
      {"★ぼく大地★ 下は妹の陽菜。", "ぼく大地 下は妹の陽菜。"},
      {"果物がとれないんだって＠＠。", "果物がとれないんだって。"},
      {"頂　点 変化幅  方　眼", "頂点 変化幅 方眼"},
      {"移　動 残　像  挑  戦", "移動 残像 挑戦"},
      {"から 0.5刻みで増加します。", "から 0.5刻みで増加します。"},
      {"今から　ｙ＝ａｘ²＋ｂｘ＋ｃ", "今から y イコール a x 二乗 たす b x たす c"},
      {"平行移動は 1刻み -10～10が可", "平行移動は 1刻み マイナス 10～10が可"},
  };
  for (const Case& c : cases) EXPECT_EQ(app::spoken_text(c.shown), c.spoken) << c.shown;
  // English uses "minus" both for the sign of the first coefficient and for a subtraction, where
  // Japanese has two words.
  EXPECT_EQ(
      app::spoken_text("ｙ＝ -1.0(ｘ-  2.0)²+   0.5", app::spoken_words(texts::Language::english)),
      "y equals minus 1 open bracket x minus 2 close bracket squared plus 0.5");
  struct EnglishCase {
    const char* shown;
    const char* spoken;
  };
  // Dropping a mark must not leave a gap: "in the  ■ slot." closes up to a single space, and the
  // space before a full stop or colon goes as well. The signs in the panel's heading are read as
  // "down" and "up", not as arithmetic, while the article "a" and the coefficient a pass through
  // unchanged.
  const EnglishCase english[] = {
      {" ａ  ▽   △   1.0", "a 1"},
      {"            -    +   val", "down up value"},
      {"the world of MS-DOS.", "the world of MS DOS."},
      {"--Please Take Care--", "Please Take Care"},
      {"up by  0.5 .", "up by 0.5."},
      {"The old one is kept ■", "The old one is kept"},
      {"in the  ■ slot.", "in the slot."},
      {"Press here to step a up", "Press here to step a up"},
      {"No vertex, I'm afraid. See?", "No vertex, I'm afraid. See?"},
      {"You got the fruit!", "You got the fruit!"},
      {"to 6 decimal places : a", "to 6 decimal places: a"},
  };
  for (const EnglishCase& c : english) {
    EXPECT_EQ(app::spoken_text(c.shown, app::spoken_words(texts::Language::english)), c.spoken)
        << c.shown;
  }
  // The panel's shortened labels are said in full.
  EXPECT_EQ(
      app::spoken_text("x² coef ａ  ▽   △   1.0", app::spoken_words(texts::Language::english)),
      "x squared coefficient a 1");
  // Without the ² the label must not gain "squared", which sets this row apart from the one above.
  EXPECT_EQ(
      app::spoken_text("x coef   ｂ  ▽   △   0.0", app::spoken_words(texts::Language::english)),
      "x coefficient b 0");
}

// `mirror_row` takes a row and its first and last column, counted from 1: 1 to 50 is the graph's
// side, 51 to 80 the panel's.
TEST(ScreenText, MirrorLeavesOutScaleLabelsAndRegistrationButtons) {
  Session s("mirror_rows", "wait 100\n");
  const platform::Screen& screen = s.screen();
  // The row of the x axis's labels and the rows of the y axis's have nothing else on the graph's
  // side; the registration buttons stand alone on rows 15 to 17.
  for (int row : {1, 7, 12, 14, 19, 25}) {
    // A row with nothing to mirror gives an empty string, not a run of spaces.
    EXPECT_EQ(app::mirror_row(screen, row, 1, 50), "") << "row " << row;
  }
  for (int row : {15, 16, 17}) EXPECT_EQ(app::mirror_row(screen, row, 51, 80), "") << row;
  // The mirror keeps the screen's own notation, with full-width letters, inner spacing and the
  // leading space of column 51. Turning such a row into words is left to `spoken_text`, whose
  // first case above has this same layout.
  EXPECT_EQ(app::mirror_row(screen, 2, 51, 80), " ｙ＝  1.0ｘ²+  0.0ｘ+   0.0");
  // The text fills 26 of the 30 columns, full-width characters counting as two, and the blank
  // cells after it are not returned.
  EXPECT_EQ(app::mirror_row(screen, 20, 51, 80), "     頂　点 変化幅  方　眼");
}

}  // namespace
