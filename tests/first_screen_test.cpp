// The first screen as a pupil sees it, in both forms: frame, axes, scale labels, panels, the
// equation, the introduction text and the yellow parabola; and the no-mouse start.
#include <gtest/gtest.h>

#include "session_fixture.hpp"

namespace {

struct TextAt {
  int row;
  int column;
  const char* text;
};

void expect_texts(const session::Session& s, std::initializer_list<TextAt> texts) {
  for (const TextAt& t : texts) {
    const int width = platform::text_width(t.text);
    EXPECT_EQ(s.text(t.row, t.column, width), t.text) << "row " << t.row << " column " << t.column;
  }
}

}  // namespace

TEST(FirstScreen, FrameAxesAndScaleLabels) {
  session::Session s("first_screen_frame", "wait 10\nshot start\ntext start\n");
  const auto& screen = s.screen();
  EXPECT_EQ(screen.palette(10), 0x30C);
  EXPECT_EQ(screen.pixel(0, 0), 10);
  EXPECT_EQ(screen.pixel(2, 2), 10);
  EXPECT_EQ(screen.pixel(1, 1), 7);  // the one-pixel ring
  EXPECT_EQ(screen.pixel(638, 200), 7);
  EXPECT_EQ(screen.pixel(401, 100), 7);  // inside the divider
  EXPECT_EQ(screen.pixel(400, 100), 10);
  // The axes, with the viewport cutting the first three pixels of the x axis.
  EXPECT_EQ(screen.pixel(100, 200), 7);
  EXPECT_EQ(screen.pixel(3, 200), 7);
  EXPECT_EQ(screen.pixel(2, 200), 10);
  EXPECT_EQ(screen.pixel(200, 300), 7);
  EXPECT_EQ(screen.pixel(200, 396), 7);
  for (int y = 198; y <= 202; ++y) EXPECT_EQ(screen.pixel(220, y), 7) << y;
  EXPECT_EQ(screen.pixel(220, 197), 0);
  // The labels, with the capital O in "1O".
  expect_texts(s, {{14, 23, "Ｏ"},
                   {14, 49, "1O"},
                   {14, 37, " 5"},
                   {14, 12, "-5"},
                   {14, 1, "-10"},
                   {1, 22, " 1O"},
                   {7, 22, "  5"},
                   {19, 22, " -5"},
                   {25, 22, "-10"},
                   {12, 48, "Ｘ"},
                   {1, 27, "Ｙ"}});
  EXPECT_EQ(screen.cell(12, 48).colour, 2);
  EXPECT_EQ(screen.cell(14, 23).colour, 7);
  // The text dump shows the same labels.
  EXPECT_EQ(s.dump_text("start.txt", 14, 49, 2), "1O");
  EXPECT_EQ(s.dump_text("start.txt", 25, 22, 3), "-10");
  EXPECT_TRUE(std::filesystem::exists(s.out_dir() / "start.png"));
}

TEST(FirstScreen, PanelsEquationIntroAndPalette) {
  session::Session s("first_screen_panels", "wait 10\ntext start\ncolours start\n");
  const auto& screen = s.screen();
  expect_texts(s, {{2, 52, "ｙ＝  1.0ｘ²+  0.0ｘ+   0.0"},
                   {3, 64, " 減   増   値"},
                   {4, 52, "２次係数 ａ  ▽   △   1.0"},
                   {5, 52, "１次係数 ｂ  ▽   △   0.0"},
                   {6, 52, "定 数 項 ｃ  ▽   △   0.0"},
                   {9, 52, "今から　ｙ＝ａｘ²＋ｂｘ＋ｃ"},
                   {10, 52, "のグラフの形を調べてみよう。"},
                   {11, 52, "マウスの左ボタンで、各係数を"},
                   {12, 52, "　　　　変化させて下さいネ。"},
                   {20, 56, "頂　点"},
                   {22, 71, "挑  戦"},
                   {24, 71, "終　了"}});
  EXPECT_EQ(s.dump_text("start.txt", 15, 55, 2), "◆");
  EXPECT_EQ(s.dump_colour("start.colours", 2, 52), 6);
  EXPECT_EQ(s.dump_colour("start.colours", 9, 64), 4);  // the letter a in its coefficient colour
  EXPECT_EQ(s.dump_colour("start.colours", 20, 56), 2);
  EXPECT_EQ(s.dump_colour("start.colours", 24, 71), 0);
  EXPECT_EQ(s.dump_colour("start.colours", 16, 55), 3);
  // No slot is in use: the registered-functions rows stay empty.
  EXPECT_EQ(s.text(7, 52, 28), std::string(28, ' '));
  EXPECT_EQ(s.text(15, 57, 23), std::string(23, ' '));
  struct Entry {
    int entry;
    int code;
  };
  for (const Entry e : {Entry{0, 0x005}, Entry{8, 0xFF0}, Entry{10, 0x30C}, Entry{11, 0x064},
                        Entry{12, 0x15B}, Entry{14, 0xF96}, Entry{15, 0xFF0}}) {
    EXPECT_EQ(screen.palette(e.entry), e.code) << e.entry;
  }
  // The composed picture shows the analogue colours (intensity n as 17 n).
  std::vector<std::uint32_t> frame;
  s.machine().compose(frame, false);
  EXPECT_EQ(frame[0], 0x0033CCu);                // frame colour 0x30C
  EXPECT_EQ(frame[100 * 640 + 500], 0x5511BBu);  // control side 0x15B
}

TEST(FirstScreen, YellowParabolaClippedAtTheTop) {
  session::Session s("first_screen_curve", "wait 10\n");
  auto near = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (s.screen().pixel(x + dx, y + dy) == 6) return true;
    return false;
  };
  EXPECT_TRUE(near(220, 180));               // x = 1, y = 1
  EXPECT_TRUE(near(240, 120));               // x = 2, y = 4
  EXPECT_EQ(s.screen().pixel(200, 200), 6);  // the vertex at the origin, drawn over the axes
  EXPECT_EQ(s.count_pixels(6, 0, 0, 639, 2), 0);
  EXPECT_GT(s.count_pixels(6, 3, 3, 399, 3), 0);  // the two segments that cross the top edge
}

TEST(FirstScreen, VertexFormHasItsOwnPanelAndBackground) {
  session::Session s("first_screen_vertex", "wait 10\nclick 460 370\nwait 100\n");
  ASSERT_EQ(s.state().current_form, core::Form::vertex);
  EXPECT_EQ(s.screen().palette(0), 0x070);
  expect_texts(s, {{2, 52, "ｙ＝  1.0(ｘ-  0.0)²+   0.0"},
                   {5, 52, "ｐ の 値 ｐ"},
                   {6, 52, "ｑ の 値 ｑ"},
                   {9, 52, "今から　ｙ＝ａ(ｘ－ｐ)²＋ｑ"},
                   {11, 52, "マウスの左ボタンで、各数値を"}});
}

TEST(FirstScreen, WithoutAMouseDriverTheProgramSaysSoAndEnds) {
  session::Session s("first_screen_no_mouse", "nomouse\nwait 10\n");
  EXPECT_EQ(s.text(1, 1, 44), "マウスドライバがインストールされていません．");
  EXPECT_EQ(s.text(2, 1, 16), "強制終了します．");
  EXPECT_NE(s.status(), 0);
  EXPECT_EQ(s.count_pixels(10, 0, 0, 639, 399), 0);  // nothing was drawn
}
