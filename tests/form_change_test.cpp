// The change of form through the 型変更 button: the preview on row 12 against the result of the
// click, the conversions with their rounding and background colours, the refusal for a
// straight line with 陽菜's explanation, and the exact-value panel of the right button.
#include <gtest/gtest.h>

#include <string>

#include "buttons.hpp"
#include "core/coefficients.hpp"
#include "session_fixture.hpp"

namespace {

using namespace buttons;

using core::Coefficients;
using core::Form;
using session::clicks;
using session::command;
using session::repeat;
using session::Session;

// From the start function y = 1x² + 0x + 0: `a_steps` steps of 0.5 on a (negative: down), and
// up-steps of b and c.
std::string set_function(int a_steps, int b_up, int c_up) {
  return clicks(a_steps < 0 ? buttons::a_down : buttons::a_up, a_steps < 0 ? -a_steps : a_steps) +
         clicks(buttons::b_up, b_up) + clicks(buttons::c_up, c_up);
}

// Rests on 型変更 long enough for its help text, and dumps the text layer as `name`.
std::string hover_form_button(const std::string& name) {
  return std::string("move ") + form_button + "\nwait 200\ntext " + name + "\n";
}

std::string click_form_button(const char* button = "left") {
  return std::string("click ") + form_button + " " + button + "\nwait 300\n";
}

// The line of a `name=value` dump.
std::string state_line(const Session& s, const std::string& file, const std::string& name) {
  const std::string dump = s.read_dump(file);
  const auto at = dump.find("\n" + name + "=");
  if (at == std::string::npos) return {};
  const auto end = dump.find('\n', at + 1);
  return dump.substr(at + 1, end - at - 1);
}

TEST(FormChange, ClickGivesWhatThePreviewShowedBothWays) {
  struct Case {
    const char* name;
    int a_steps, b_up, c_up;
    Coefficients vertex;
    Coefficients back;
  };
  const Case cases[] = {
      // p = -0.75 and q = -0.125 are rounded, so the round trip alters the function.
      {"two_three_one", 2, 6, 2, {2, -0.8f, -0.1f}, {2, 3.2f, 1.2f}},
      {"start_function", 0, 0, 0, {1, 0, 0}, {1, 0, 0}},
      {"constant", -2, 0, 6, {0, 0, 3}, {0, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(std::string("form_") + c.name,
              set_function(c.a_steps, c.b_up, c.c_up) + hover_form_button("preview_vertex") +
                  click_form_button() + "text vertex\nstate vertex\n" +
                  hover_form_button("preview_standard") + click_form_button() + "text back\n");
    EXPECT_EQ(s.dump_text("preview_vertex.txt", 12, 52, 28), s.dump_text("vertex.txt", 2, 52, 28));
    EXPECT_EQ(s.dump_text("preview_standard.txt", 12, 52, 28), s.dump_text("back.txt", 2, 52, 28));
    EXPECT_NE(s.read_dump("vertex.state").find("current_form=1\n"), std::string::npos);
    EXPECT_EQ(state_line(s, "vertex.state", "palette_0"), "palette_0=0x070");
    EXPECT_EQ(s.state().current_fn, c.back);
    EXPECT_EQ(s.state().current_form, Form::standard);
    EXPECT_EQ(s.screen().palette(0), 0x005);
    EXPECT_EQ(s.state().pre_toggle_fn, c.vertex);
    EXPECT_TRUE(s.find_effect(tunes::form_beep_tones()));
  }
}

TEST(FormChange, VertexFormPanelAndPreviewTexts) {
  Session s("form_two_three_one_texts",
            set_function(2, 6, 2) + hover_form_button("preview") + click_form_button());
  EXPECT_EQ(s.dump_text("preview.txt", 12, 52, 28), "ｙ＝  2.0(ｘ+  0.8)²   -0.1");
  EXPECT_EQ(s.text(5, 52, 8), "ｐ の 値");
  EXPECT_EQ(s.text(6, 52, 8), "ｑ の 値");
  EXPECT_EQ(s.state().current_fn, (Coefficients{2, -0.8f, -0.1f}));
}

TEST(FormChange, StraightLineIsExplainedAndKeepsItsForm) {
  // y = 0x² + 1x + 1. A right click on the page and a pointer pushed away change nothing.
  const std::string script =
      set_function(-2, 2, 2) + hover_form_button("preview") + click_form_button() +
      "shot explanation\ntext explanation\n" + "colours explanation\nstate explanation\n" +
      "click 300 314 right\nmove 0 0\nwait 200\nstate still_open\n" + "click 300 314\nwait 300\n";
  Session s("form_straight_line", script);
  EXPECT_EQ(s.dump_text("preview.txt", 12, 52, 28), "変更できないんです。ごめん。");
  EXPECT_EQ(s.dump_text("explanation.txt", 10, 16, 51),
            "んっとね・・陽菜もよくわかんないんだけどね・・・・ ");
  EXPECT_EQ(s.dump_text("explanation.txt", 18, 16, 52),
            "型には変換できないんだって・・お父さんがいってたよ  ");
  EXPECT_EQ(s.dump_text("explanation.txt", 20, 35, 6), "了　解");
  EXPECT_EQ(s.dump_colour("explanation.colours", 20, 35), 17);
  EXPECT_EQ(s.dump_colour("explanation.colours", 11, 16), 0);
  EXPECT_EQ(state_line(s, "explanation.state", "palette_0"), "palette_0=0x2A3");
  EXPECT_EQ(state_line(s, "still_open.state", "palette_0"), "palette_0=0x2A3");
  // The pointer cannot leave the button.
  EXPECT_EQ(state_line(s, "still_open.state", "mouse_x"), "mouse_x=272");
  EXPECT_EQ(state_line(s, "still_open.state", "mouse_y"), "mouse_y=304");

  EXPECT_EQ(s.state().current_form, Form::standard);
  EXPECT_EQ(s.state().current_fn, (Coefficients{0, 1, 1}));
  EXPECT_EQ(s.screen().palette(0), 0x005);
  EXPECT_EQ(s.machine().mouse.limits(), (platform::Rect{0, 0, 639, 399}));
  // Nothing of the page is left: the screen is the one the line had before the click.
  Session before("form_straight_line_before", set_function(-2, 2, 2) + "move 570 80\nwait 200\n");
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(s.text(row, 1, 80), before.text(row, 1, 80)) << "row " << row;
  }
  EXPECT_EQ(s.count_pixels(6, 3, 3, 399, 396), before.count_pixels(6, 3, 3, 399, 396));
  EXPECT_EQ(s.count_pixels(15, 3, 3, 399, 396), 0);
}

TEST(FormChange, ExplanationPageHasItsBrightRingAndTheGirl) {
  // The session ends while the page waits for 了　解.
  Session s("form_explanation_page", set_function(-2, 2, 0) + click_form_button());
  EXPECT_EQ(s.screen().pixel(79, 129), 15) << "the ring between outline and box";
  EXPECT_EQ(s.screen().pixel(552, 322), 15);
  EXPECT_EQ(s.screen().pixel(77, 127), 0) << "the outline";
  EXPECT_EQ(s.screen().pixel(30, 30), 10);
  EXPECT_EQ(s.screen().pixel(1, 1), 7);
  EXPECT_EQ(s.screen().pixel(300, 200), 0);
  const int box_pixels = 15 * 15;
  EXPECT_LT(s.count_pixels(0, 93, 143, 107, 157), box_pixels) << "the girl's picture";
  EXPECT_EQ(s.machine().mouse.limits(), (platform::Rect{272, 304, 320, 324}));
}

TEST(ExactValuePanel, ShowsExactAndRoundedValuesUntilTheLeftButton) {
  const std::string script = set_function(2, 6, 2) + hover_form_button("preview") +
                             click_form_button("right") + "text panel\ncolours panel\n" +
                             "click 460 372 right\nmove 0 0\nwait 200\ntext still_open\n" +
                             "state still_open\nclick 460 372\nwait 300\n";
  Session s("exact_values", script);
  const char* rows[] = {"  本来の a,p,q の値は小 ", "数第７位を四捨五入すると",
                        "a=   2.000000           ", "p=  -0.750000           ",
                        "q=  -0.125000 なのですが", "表示スペースの関係で小数",
                        "第２位を四捨五入したため", "a=  2.0,p= -0.8,q=  -0.1",
                        "となります。よって正確な", "型変更でない時があります"};
  for (int k = 0; k < 10; ++k) {
    EXPECT_EQ(s.dump_text("panel.txt", 15 + k, 27, 24), rows[k]) << "row " << 15 + k;
    EXPECT_EQ(s.dump_text("still_open.txt", 15 + k, 27, 24), rows[k]) << "row " << 15 + k;
  }
  EXPECT_EQ(s.dump_colour("panel.colours", 17, 27), 6);
  EXPECT_EQ(s.dump_text("panel.txt", 24, 56, 6), "了　解");
  EXPECT_EQ(s.dump_colour("panel.colours", 24, 56), 17);
  EXPECT_EQ(state_line(s, "still_open.state", "mouse_x"), "mouse_x=430");
  EXPECT_EQ(state_line(s, "still_open.state", "mouse_y"), "mouse_y=358");

  // Closed: the rows blanked, the label back, the pointer parked; the function untouched.
  for (int row = 15; row <= 24; ++row) {
    EXPECT_EQ(s.text(row, 27, 24), std::string(24, ' ')) << "row " << row;
  }
  EXPECT_EQ(s.text(24, 56, 6), "型変更");
  EXPECT_EQ(s.screen().cell(24, 56).colour, 2);
  EXPECT_EQ(s.machine().mouse.x(), 570);
  EXPECT_EQ(s.machine().mouse.y(), 80);
  EXPECT_EQ(s.state().current_fn, (Coefficients{2, 3, 1}));
  EXPECT_EQ(s.state().current_form, Form::standard);
  // The boy's picture was drawn with exclusive-or twice: nothing of it is left.
  EXPECT_EQ(s.count_pixels(4, 200, 216, 240, 260) + s.count_pixels(15, 200, 216, 240, 260), 0);
}

TEST(ExactValuePanel, NumbersTooLongForTheirPicturesLeaveNothingBehind) {
  // y = -51.5(x + 21)² + 0 in the vertex form (step width 3.5): the standard form's
  // b = -2163 and c = -22711.5 overflow their pictures, so the preview runs past row 12 onto
  // row 13 and the panel's rows 19 and 22 run past its 24 columns over the menu label 移動.
  const std::string setting = command(form_button) + command(step_width_button) +
                              clicks(dial_up, 30) + command(dial_accept) + clicks(a_down, 15) +
                              clicks(b_down, 6);
  Session s("exact_values_long",
            setting + hover_form_button("preview") + click_form_button("right") +
                "text panel\nclick 460 372\nwait 300\nmove 300 300\nwait 200\n");
  EXPECT_EQ(s.dump_text("panel.txt", 22, 27, 30), "a=-51.5,b=%-2163.0,c=%-22711.5");
  EXPECT_EQ(s.dump_text("panel.txt", 19, 27, 27), "c=%-22711.500000 なのですが");
  EXPECT_EQ(s.dump_text("preview.txt", 12, 52, 29), "ｙ＝-51.5ｘ² %-2163.0ｘ %-22");
  EXPECT_EQ(s.dump_text("preview.txt", 13, 1, 5), "711.5");
  EXPECT_EQ(s.state().current_fn, (Coefficients{-51.5f, -21, 0}));
  // The same function, with the pointer never on 型変更: the same text in the same colours (a
  // plain space shows no colour).
  Session before("exact_values_long_before",
                 setting + "move 570 80\nwait 200\nmove 300 300\nwait 200\n");
  const auto shown_colour = [](const platform::TextCell& cell) {
    return cell.character == U' ' && (cell.colour & 8) == 0 ? -1 : int{cell.colour};
  };
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(s.text(row, 1, 80), before.text(row, 1, 80)) << "row " << row;
    for (int column = 1; column <= 80; ++column) {
      EXPECT_EQ(shown_colour(s.screen().cell(row, column)),
                shown_colour(before.screen().cell(row, column)))
          << "row " << row << ", column " << column;
    }
  }
}

TEST(ExactValuePanel, FromTheVertexFormNamesBAndC) {
  Session s("exact_values_vertex", set_function(2, 6, 2) + click_form_button() +
                                       hover_form_button("preview") + click_form_button("right") +
                                       "text panel\nclick 460 372\nwait 300\n");
  EXPECT_EQ(s.dump_text("panel.txt", 15, 27, 24), "  本来の a,b,c の値は小 ");
  EXPECT_EQ(s.dump_text("panel.txt", 18, 27, 24), "b=   3.200000           ");
  EXPECT_EQ(s.dump_text("panel.txt", 19, 27, 24), "c=   1.180000 なのですが");
  EXPECT_EQ(s.dump_text("panel.txt", 22, 27, 24), "a=  2.0,b=  3.2,c=   1.2");
}

TEST(ExactValuePanel, StraightLineAsksHinaWhy) {
  Session s("exact_values_line", set_function(-2, 2, 2) + hover_form_button("preview") +
                                     click_form_button("right") + "text panel\ncolours panel\n" +
                                     "click 460 372\nwait 300\n");
  EXPECT_EQ(s.dump_text("panel.txt", 15, 27, 24), "y=a(x-p)²+q の型では   ");
  EXPECT_EQ(s.dump_text("panel.txt", 18, 27, 24), "せん。なぜだと思います？");
  EXPECT_EQ(s.dump_text("panel.txt", 20, 29, 22), "おーい陽菜、なんでだっ");
  EXPECT_EQ(s.dump_colour("panel.colours", 20, 29), 2);
  EXPECT_EQ(s.dump_text("panel.txt", 24, 56, 6), "陽　菜");
  EXPECT_EQ(s.dump_colour("panel.colours", 24, 56), 20);
  EXPECT_EQ(s.text(24, 56, 6), "型変更");
  for (int row = 15; row <= 24; ++row) {
    EXPECT_EQ(s.text(row, 27, 24), std::string(24, ' ')) << "row " << row;
  }
  EXPECT_EQ(s.state().current_form, Form::standard);
}

}  // namespace
