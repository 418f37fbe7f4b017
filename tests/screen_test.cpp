// The program's screen: number pictures, text widths and wrapping, clipping, flood fill, block
// put and the line drawer's safety with wild end points.
#include "machine/screen/screen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "machine/screen/block.hpp"
#include "machine/screen/number_picture.hpp"
#include "machine/seam/program_end.hpp"
#include "texts/text_encoding.hpp"

using platform::format_picture;
using platform::LineEnd;
using platform::PutMode;
using platform::Screen;

TEST(NumberPicture, EveryPictureForm) {
  struct Case {
    float value;
    const char* picture;
    const char* out;
  };
  const Case cases[] = {
      {1.0f, "###.#", "  1.0"},
      {0.5f, "###.#", "  0.5"},
      {-0.5f, "###.#", " -0.5"},
      {-3.0f, "###.#", " -3.0"},
      {0.25f, "###.#", "  0.3"},   // half away from zero
      {-0.04f, "###.#", "  0.0"},  // rounds to zero: no minus sign
      {-0.0f, "###.#", "  0.0"},
      {1.0f, " ###.#", "   1.0"},
      {-100.0f, " ###.#", " %-100.0"},  // does not fit: printed in full after %
      {-100.0f, "####.#", "-100.0"},
      {1234.5f, "####.#", "1234.5"},
      {12345.0f, "####.#", "%12345.0"},
      {0.5f, "##.#", " 0.5"},
      {10.0f, "##.#", "10.0"},
      {2.0f, "###.######", "  2.000000"},
      {-3.0f, "###.######", " -3.000000"},
      {-0.75f, "####.######", "  -0.750000"},
      {0.1f, "####.######", "   0.100000"},
      {-0.8f, "###.#,", " -0.8,"},
      {99.8f, "###.#  ", " 99.8  "},
      {100.3f, "###.#  ", "100.3  "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_picture(c.value, c.picture), c.out) << c.value << " in \"" << c.picture << '"';
  }
}

TEST(NumberPicture, ManyDecimalsAreExactAndTooManyRefused) {
  // Sixty decimals show the single's exact binary value; a picture with more is refused with a
  // message instead of reading past the digits it has.
  const std::string sixty = "#." + std::string(60, '#');
  EXPECT_EQ(format_picture(0.1f, sixty),
            "0.100000001490116119384765625000000000000000000000000000000000");
  for (int decimals : {61, 100, 5000}) {
    const std::string picture = "#." + std::string(static_cast<std::size_t>(decimals), '#');
    try {
      (void)format_picture(1.0f, picture);
      ADD_FAILURE() << decimals << " decimals were accepted";
    } catch (const platform::ProgramEnd& end) {
      EXPECT_NE(end.message.find("at most 60"), std::string::npos) << end.message;
      EXPECT_LT(end.message.size(), 200u);
    }
  }
}

TEST(TextLayer, ShiftJisWidths) {
  EXPECT_EQ(platform::text_width("ｘ²+"), 5);
  EXPECT_EQ(platform::text_width("ｙ＝"), 4);
  EXPECT_EQ(platform::text_width("abc"), 3);
  EXPECT_EQ(platform::text_width("ｱｲ"), 2);  // half-width katakana
  EXPECT_EQ(platform::text_width("▽   △"), 7);
}

TEST(TextLayer, PrintPlacesWrapsAndOverwrites) {
  Screen s;
  s.locate(2, 52);
  s.set_text_colour(6);
  s.print("ｙ＝", LineEnd::no);
  EXPECT_EQ(s.cell(2, 52).character, U'ｙ');
  EXPECT_TRUE(s.cell(2, 53).continuation);
  EXPECT_EQ(s.cell(2, 54).character, U'＝');
  EXPECT_EQ(s.cell(2, 52).colour, 6);
  EXPECT_EQ(s.cursor_column(), 56);
  // A line end moves to column 1 of the next row.
  s.print("", LineEnd::yes);
  EXPECT_EQ(s.cursor_row(), 3);
  EXPECT_EQ(s.cursor_column(), 1);
  // A text that reaches column 80 continues on the next row.
  s.locate(5, 79);
  s.print("abc", LineEnd::no);
  EXPECT_EQ(s.cell(5, 80).character, U'b');
  EXPECT_EQ(s.cell(6, 1).character, U'c');
  // A double-width character that does not fit at column 80 goes to the next row.
  s.locate(8, 80);
  s.print("緑", LineEnd::no);
  EXPECT_EQ(s.cell(9, 1).character, U'緑');
  // Overwriting half of a double-width character blanks the other half.
  s.locate(9, 2);
  s.print("x", LineEnd::no);
  EXPECT_EQ(s.cell(9, 1).character, U' ');
}

TEST(Graphics, ClipAndClear) {
  Screen s;
  s.fill_box(0, 0, 639, 399, 5);
  s.set_clip(3, 3, 636, 396);
  s.line(0, 200, 400, 200, 7);
  EXPECT_EQ(s.pixel(2, 200), 5);  // the clip cuts the first three pixels
  EXPECT_EQ(s.pixel(3, 200), 7);
  EXPECT_EQ(s.pixel(400, 200), 7);
  s.locate(1, 1);
  s.print("A", LineEnd::yes);
  s.clear();
  EXPECT_EQ(s.pixel(0, 0), 5);  // outside the clip stays
  EXPECT_EQ(s.pixel(3, 3), 0);
  EXPECT_EQ(s.cell(1, 1).character, U' ');
}

TEST(Graphics, FloodFillStopsAtBorderAndClip) {
  Screen s;
  s.box(0, 0, 639, 399, 10);
  s.box(2, 2, 637, 397, 10);
  s.flood_fill(1, 1, 7, 10);
  EXPECT_EQ(s.pixel(1, 1), 7);
  EXPECT_EQ(s.pixel(638, 398), 7);
  EXPECT_EQ(s.pixel(3, 3), 0);  // inside the inner box is untouched
  EXPECT_EQ(s.pixel(0, 0), 10);
  // A paint value outside 0-15 keeps its low four bits.
  s.flood_fill(100, 100, 4095, 10);
  EXPECT_EQ(s.pixel(100, 100), 15);
  // Filling from a border pixel does nothing; a fill never leaves the clip rectangle.
  Screen t;
  t.set_clip(10, 10, 20, 20);
  t.flood_fill(15, 15, 3, 9);
  EXPECT_EQ(t.pixel(15, 15), 3);
  EXPECT_EQ(t.pixel(21, 15), 0);
}

TEST(Graphics, XorBlockTwiceRestoresAndOrStays) {
  std::vector<std::uint8_t> pixels(5 * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i % 16);
  const auto block = platform::encode_block(5, 3, pixels);
  Screen s;
  s.fill_box(0, 0, 50, 50, 12);
  s.put_block(10, 10, block, PutMode::bit_xor);
  EXPECT_EQ(s.pixel(11, 10), 12 ^ 1);
  s.put_block(10, 10, block, PutMode::bit_xor);
  for (int y = 8; y < 16; ++y)
    for (int x = 8; x < 18; ++x) EXPECT_EQ(s.pixel(x, y), 12);
  s.put_block(10, 10, block, PutMode::bit_or);
  s.put_block(10, 10, block, PutMode::bit_or);
  EXPECT_EQ(s.pixel(11, 10), 12 | 1);
  // A block reaching outside the clip is cut off, not refused.
  s.set_clip(0, 0, 11, 399);
  s.put_block(10, 100, block, PutMode::copy);
  EXPECT_EQ(s.pixel(11, 100), 1);
  EXPECT_EQ(s.pixel(12, 100), 0);
}

TEST(Graphics, LineSurvivesWildEndPoints) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Screen s;
  s.set_clip(3, 3, 636, 396);
  s.line(200, 200, 200, -1e30f, 6);  // far above the screen: drawn up to the edge
  EXPECT_EQ(s.pixel(200, 3), 6);
  EXPECT_EQ(s.pixel(200, 200), 6);
  s.line(-1e9f, -1e9f, 1e9f, 1e9f, 4);  // far off both ways: the diagonal through the screen
  EXPECT_EQ(s.pixel(100, 100), 4);
  s.line(-3e38f, 1e38f, 3e38f, -2e38f, 4);  // the largest singles: safe, whatever it draws
  Screen clean;
  clean.line(nan, 10, 20, 20, 5);
  clean.line(10, 10, inf, 20, 5);
  clean.line(-inf, -inf, inf, inf, 5);
  for (int y = 0; y < 400; y += 7)
    for (int x = 0; x < 640; x += 7) EXPECT_EQ(clean.pixel(x, y), 0);
}

TEST(TextLayer, PrintingTheSameTextAgainChangesNothing) {
  Screen s;
  s.locate(4, 60);
  s.set_text_colour(4);
  s.print(" ａ  ▽   △", LineEnd::yes);
  s.mark_clean();
  s.locate(4, 60);
  s.print(" ａ  ▽   △", LineEnd::yes);
  EXPECT_FALSE(s.dirty());  // an unchanged screen is not presented again
  s.locate(4, 61);
  s.print("x", LineEnd::no);
  EXPECT_TRUE(s.dirty());
  EXPECT_EQ(s.cell(4, 62).character, U' ');  // the other half of ａ is blanked
}

// A repaint of the same text at the same place must restore it, whatever changed the row in
// between (the screen skips repaints that would change nothing).
TEST(TextLayer, RepaintRestoresTheTextAfterAnyChange) {
  struct Disturbance {
    const char* what;
    void (*apply)(Screen&);
  };
  const Disturbance disturbances[] = {
      {"a character inside", [](Screen& s) { s.locate(4, 63), s.print("x", LineEnd::no); }},
      {"a double-width character across the start",
       [](Screen& s) { s.locate(4, 59), s.print("Ｗ", LineEnd::no); }},
      {"the same text in another colour",
       [](Screen& s) {
         s.set_text_colour(2), s.locate(4, 60), s.print(" ａ  ▽   △", LineEnd::no);
       }},
      {"a clear", [](Screen& s) { s.clear(); }},
      {"a scroll", [](Screen& s) { s.locate(25, 1), s.print("z", LineEnd::yes); }},
      {"a text wrapping onto the row",
       [](Screen& s) { s.locate(3, 79), s.print("0123456789abcdefghijkl", LineEnd::no); }},
      {"a new screen mode", [](Screen& s) { s.select_mode(); }},
  };
  for (const Disturbance& d : disturbances) {
    Screen s;
    for (int i = 0; i < 2; ++i) {
      s.set_text_colour(4);
      s.locate(4, 60);
      s.print(" ａ  ▽   △", LineEnd::no);
      d.apply(s);
    }
    s.set_text_colour(4);
    s.locate(4, 60);
    s.print(" ａ  ▽   △", LineEnd::no);
    const std::u32string expected = U" ａａ  ▽▽   △△";
    for (int k = 0; k < static_cast<int>(expected.size()); ++k) {
      const platform::TextCell& c = s.cell(4, 60 + k);
      EXPECT_EQ(c.character, expected[static_cast<std::size_t>(k)])
          << d.what << ", column " << 60 + k;
      EXPECT_EQ(c.colour, 4) << d.what << ", column " << 60 + k;
    }
    EXPECT_EQ(s.cursor_column(), 72) << d.what;
  }
}

TEST(TextLayer, NumbersRepaintedThroughAnotherPicture) {
  Screen s;
  s.locate(2, 1);
  s.print_number(1.5f, "###.#", LineEnd::no);
  s.locate(2, 1);
  s.print_number(1.5f, "#.###", LineEnd::no);
  s.locate(2, 1);
  s.print_number(-1.5f, "#.###", LineEnd::no);
  std::string row;
  for (int column = 1; column <= 7; ++column) row += static_cast<char>(s.cell(2, column).character);
  EXPECT_EQ(row, "%-1.500");
}

// After every kind of drawing, composing only the rows the screen names as changed into the
// picture from before gives the whole new picture, from the first such row to the last and run
// by run; the rows are few for small changes (a pixel its row, a text cell its 16 rows), and a
// change that changes nothing names none.
TEST(Composition, ChangedRowsHoldEveryChange) {
  std::vector<std::uint8_t> block_pixels(5 * 3);
  for (std::size_t i = 0; i < block_pixels.size(); ++i) {
    block_pixels[i] = static_cast<std::uint8_t>(i % 16);
  }
  const auto block = platform::encode_block(5, 3, block_pixels);
  using platform::RowRange;
  struct Case {
    const char* what;
    std::function<void(Screen&)> op;
    RowRange most;  // the rows the change may name at most (all for a change of every row)
  };
  const RowRange all = platform::all_rows;
  const RowRange none{};
  auto text_row = [](int row) { return RowRange{(row - 1) * 16, row * 16 - 1}; };
  const Case cases[] = {
      {"a pixel", [](Screen& s) { s.set_pixel(100, 123, 9); }, {123, 123}},
      {"a pixel as it was", [](Screen& s) { s.set_pixel(30, 30, 1); }, none},
      {"a pixel outside the clip",
       [](Screen& s) {
         s.set_clip(0, 0, 99, 99);
         s.set_pixel(200, 200, 5);
       },
       none},
      {"a line", [](Screen& s) { s.line(10.0f, 50.0f, 600.0f, 70.0f, 14); }, {50, 70}},
      {"a patterned line",
       [](Screen& s) {
         platform::LinePattern pattern{"#.."};
         s.line(0.0f, 399.0f, 639.0f, 380.0f, 13, pattern);
       },
       {380, 399}},
      {"a box", [](Screen& s) { s.box(300, 150, 350, 160, 2); }, {150, 160}},
      {"a filled box", [](Screen& s) { s.fill_box(5, 200, 630, 260, 6); }, {200, 260}},
      {"a filled box as it was", [](Screen& s) { s.fill_box(20, 20, 40, 40, 1); }, none},
      {"a flood fill", [](Screen& s) { s.flood_fill(30, 30, 11, 7); }, {10, 60}},
      {"a circle", [](Screen& s) { s.circle(320.0f, 300.0f, 40.0f, 12); }, {260, 340}},
      {"a block copied",
       [&](Screen& s) { s.put_block(600, 390, block, PutMode::copy); },
       {390, 392}},
      {"a block xored", [&](Screen& s) { s.put_block(20, 33, block, PutMode::bit_xor); }, {33, 35}},
      {"a block ored", [&](Screen& s) { s.put_block(20, 33, block, PutMode::bit_or); }, {33, 35}},
      {"a text",
       [](Screen& s) {
         s.locate(3, 10);
         s.print("AB", LineEnd::no);
       },
       text_row(3)},
      {"the same text again",
       [](Screen& s) {
         s.locate(2, 5);
         s.print("Hello", LineEnd::no);
       },
       none},
      {"a text in another colour",
       [](Screen& s) {
         s.set_text_colour(4);
         s.locate(2, 5);
         s.print("Hello", LineEnd::no);
       },
       text_row(2)},
      {"reverse text over graphics",
       [](Screen& s) {
         s.set_text_colour(8 + 6);
         s.locate(4, 2);
         s.print("x", LineEnd::no);
       },
       text_row(4)},
      {"blinking text",
       [](Screen& s) {
         s.set_text_colour(16 + 5);
         s.locate(20, 70);
         s.print("blink", LineEnd::no);
       },
       text_row(20)},
      {"a text that wraps",
       [](Screen& s) {
         s.locate(6, 78);
         s.print("wrap", LineEnd::no);
       },
       {text_row(6).first, text_row(7).last}},
      {"half of a double-width character overwritten",
       [](Screen& s) {
         s.locate(10, 41);
         s.print("x", LineEnd::no);
       },
       text_row(10)},
      {"a number",
       [](Screen& s) {
         s.locate(12, 30);
         s.print_number(-2.5f, "###.#", LineEnd::no);
       },
       text_row(12)},
      {"text put back",
       [](Screen& s) {
         const std::vector<platform::TextCell> saved = s.text_layer();
         s.locate(2, 1);
         s.print("overwritten", LineEnd::no);
         s.mark_clean();
         s.restore_text(saved, 2, 1, 20);
       },
       text_row(2)},
      {"a scroll",
       [](Screen& s) {
         s.locate(25, 1);
         s.print("last row");
       },
       all},
      {"a text and a pixel far apart",
       [](Screen& s) {
         s.locate(9, 60);
         s.print("help", LineEnd::no);
         s.set_pixel(500, 350, 4);
       },
       {128, 350}},
      {"a palette entry", [](Screen& s) { s.set_palette(1, 0x0F0); }, all},
      {"a palette entry as it was", [](Screen& s) { s.set_palette(1, 0x00F); }, none},
      {"the clear colours", [](Screen& s) { s.set_colour_scheme(platform::ColourScheme::clear); },
       all},
      {"a clear inside a clip",
       [](Screen& s) {
         s.set_clip(0, 100, 639, 299);
         s.clear();
       },
       all},
      {"the graphics mode", [](Screen& s) { s.select_mode(); }, all},
  };
  for (const Case& c : cases) {
    for (const bool blink_lit : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (blink_lit ? ", blinking text lit" : ", unlit"));
      Screen s;
      s.fill_box(0, 0, 639, 399, 3);
      s.box(10, 10, 60, 60, 7);
      s.fill_box(20, 20, 40, 40, 1);
      s.set_pixel(30, 30, 1);
      s.locate(2, 5);
      s.print("Hello", LineEnd::no);
      s.locate(10, 40);
      s.print("緑", LineEnd::no);
      s.set_text_colour(16 + 2);
      s.locate(15, 1);
      s.print("blinking", LineEnd::no);
      s.set_text_colour(7);
      std::vector<std::uint32_t> before(platform::screen_width * platform::screen_height);
      s.compose(before, blink_lit, false, 0, 0);
      s.mark_clean();
      EXPECT_TRUE(s.changed_rows().empty());
      c.op(s);
      const RowRange rows = s.changed_rows();
      EXPECT_EQ(s.dirty(), !rows.empty());
      EXPECT_TRUE(rows.empty() || (rows.first >= c.most.first && rows.last <= c.most.last))
          << "rows " << rows.first << "-" << rows.last;
      std::vector<std::uint32_t> after(before.size());
      s.compose(after, blink_lit, false, 0, 0);
      std::vector<std::uint32_t> partly = before;
      s.compose_rows(partly, blink_lit, rows);
      EXPECT_TRUE(partly == after);
      std::vector<RowRange> runs;
      s.changed_row_runs(runs);
      std::vector<std::uint32_t> by_runs = before;
      int last = -2;
      for (const RowRange& run : runs) {
        EXPECT_TRUE(!run.empty() && run.first > last + 1 && run.first >= rows.first &&
                    run.last <= rows.last)
            << "run " << run.first << "-" << run.last;
        last = run.last;
        s.compose_rows(by_runs, blink_lit, run);
      }
      EXPECT_EQ(runs.empty(), rows.empty());
      EXPECT_TRUE(by_runs == after);
    }
  }
}
