// The move dialog through its buttons: the messages and hover colours, cancelling, the
// translations on the value dial and the reflections in both forms with the old function
// kept in green, and the challenge's talk rows put back after the dialog.
#include "transform/transform.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "buttons.hpp"
#include "core/coefficients.hpp"
#include "machine/seam/program_end.hpp"
#include "session_fixture.hpp"
#include "texts/text_encoding.hpp"

namespace {

using namespace buttons;

using core::Coefficients;
using core::Form;
using session::clicks;
using session::command;
using session::repeat;
using session::Session;

// Opens the dialog and waits past its sweep and first pause.
std::string open_dialog() {
  return clicks(move_button) + "wait 1000\n";
}

// A translation by `amount` whole steps on the dial.
std::string translate(std::string_view button, int amount) {
  // The sign picks the dial button and the absolute value the number of clicks, so -3 becomes
  // three clicks on dial_down. Zero takes the dial_up branch with no clicks, which accepts the
  // dial as it opened. The opening of the dialog is already included, so callers must not add
  // open_dialog() before it.
  return open_dialog() + command(button) +
         clicks(amount < 0 ? dial_down : dial_up, std::abs(amount)) + command(dial_accept);
}

// y = x² + 2x + 3 from the start function.
std::string standard_function() {
  // No click touches a, which is already 1 in the start function. Four clicks bring b to 2 and six
  // bring c to 3, half a unit a click.
  return clicks(buttons::b_up, 4) + clicks(buttons::c_up, 6);
}
// y = 2(x - 1)² + 3.
std::string vertex_function() {
  // The form is switched first, so the clicks set the vertex form's own numbers: two on a give 2,
  // two on b give 1 and six on c give 3. In this form b is the vertex's x, stored as {2, 1, 3}.
  return command(form_button) + clicks(buttons::a_up, 2) + clicks(buttons::b_up, 2) +
         clicks(buttons::c_up, 6);
}

TEST(MoveDialog, MessagesHoverAndCancel) {
  // The dumps are taken while the dialog is still open, since cancelling removes what they show.
  // With cells of 8 by 16 pixels, (600, 168) is column 76 of row 11, inside 原点対称, and (600, 184)
  // is the same column one row lower, inside 取り消し.
  const std::string script = standard_function() + open_dialog() + "text open\ncolours open\n" +
                             "move 600 168\nwait 50\ncolours origin\n" +
                             "move 600 184\nwait 50\ncolours cancel\nstate open\n" +
                             command(cancel) + "state closed\n";
  Session s("move_cancel", script);
  EXPECT_EQ(s.dump_text("open.txt", 9, 52, 28), "現在黄色の関数は緑色で登録さ");
  EXPECT_EQ(s.dump_colour("open.colours", 9, 52), 6);
  // Eight full-width characters take columns 52 to 67, so column 68 is where 緑色 begins and the
  // message changes colour.
  EXPECT_EQ(s.dump_colour("open.colours", 9, 68), 2);
  EXPECT_EQ(s.dump_text("open.txt", 10, 52, 28), "れます。                    ");
  EXPECT_EQ(s.dump_text("open.txt", 11, 53, 27), "X平行移動Ｘ軸対称 原点対称 ");
  EXPECT_EQ(s.dump_text("open.txt", 12, 53, 27), "Y平行移動Ｙ軸対称 取り消し ");
  EXPECT_EQ(s.dump_text("open.txt", 13, 52, 28), "平行移動は 1刻み -10～10が可");
  EXPECT_EQ(s.dump_colour("open.colours", 13, 52), 5);
  EXPECT_EQ(s.dump_colour("open.colours", 22, 56), 4) << "移動 highlighted";
  // Colour 2 marks the label under the pointer, while its neighbour in column 62 keeps the unlit
  // 7. The cancel label lights in 5 instead, and 原点対称 must be back at 7 once the pointer has left
  // it.
  EXPECT_EQ(s.dump_colour("origin.colours", 11, 71), 2);
  EXPECT_EQ(s.dump_colour("origin.colours", 11, 62), 7);
  EXPECT_EQ(s.dump_colour("cancel.colours", 12, 71), 5);
  EXPECT_EQ(s.dump_colour("cancel.colours", 11, 71), 7);
  EXPECT_NE(s.read_dump("open.state").find("move_dialog_open=1\n"), std::string::npos);

  // Cancelling leaves no trace in the state: the function is as it was, no kind of move is
  // recorded and the green slot is still unused.
  EXPECT_EQ(s.state().current_fn, (Coefficients{1, 2, 3}));
  EXPECT_EQ(s.state().transform_kind, core::TransformKind::none);
  EXPECT_EQ(s.state().move_dialog_open, 0);
  EXPECT_EQ(s.state().slot(core::Slot::green).count, 0);
  EXPECT_EQ(s.screen().cell(22, 56).colour, 2);
  // The dialog confines the pointer while it is open, so the limits must be the whole screen again
  // afterwards.
  EXPECT_EQ(s.machine().mouse.limits(), (platform::Rect{0, 0, 639, 399}));
  const auto sweep = s.find_effect(tunes::dialog_sweep_tones());
  // An assertion rather than an expectation, because the next line dereferences the result.
  ASSERT_TRUE(sweep);
  EXPECT_TRUE(s.find_effect(tunes::falling_sweep_tones(), *sweep));
  EXPECT_EQ(s.count_pixels(4, 416, 160, 629, 192), 0) << "the boxes are gone";
}

TEST(MoveDialog, ClickedLabelStaysLitWhileTheDialRuns) {
  // The pointer rests on Y平行移動 (pushed there from the menu) when X平行移動 is clicked.
  Session s("move_clicked_label", open_dialog() + "colours resting\n" + command(x_translation) +
                                      "colours dial\n" + command(dial_accept));
  EXPECT_EQ(s.dump_colour("resting.colours", 12, 53), 2);
  EXPECT_EQ(s.dump_colour("dial.colours", 11, 53), 2);
  EXPECT_EQ(s.dump_colour("dial.colours", 12, 53), 7);
}

TEST(MoveDialog, PointerStaysInsideTheDialog) {
  Session s("move_pointer", open_dialog() + "move 0 0\nwait 50\nstate corner\n");
  // The corner the pointer is held at, (416, 160), is the top left of column 53 in row 11, where
  // the labels begin.
  EXPECT_NE(s.read_dump("corner.state").find("mouse_x=416\nmouse_y=160\n"), std::string::npos);
}

TEST(Transformations, StandardForm) {
  struct Case {
    const char* name;
    std::string steps;
    Coefficients result;
    const std::vector<tunes::EffectTone> choice_sound;
  };
  // All start from y = x² + 2x + 3. Moving by 2 along X gives (x - 2)² + 2(x - 2) + 3 = x² - 2x +
  // 3, and by -1 along Y only lowers c to 2. The Y axis reflection negates b, the X axis one
  // negates all three, and the origin one does both, so b keeps its sign.
  const Case cases[] = {
      {"x_by_2", translate(x_translation, 2), {1, -2, 3}, tunes::dialog_chirp_tones()},
      {"y_by_minus_1", translate(y_translation, -1), {1, 2, 2}, tunes::dialog_chirp_tones()},
      {"origin", open_dialog() + command(origin), {-1, 2, -3}, tunes::reflection_sweep_tones()},
      {"y_axis", open_dialog() + command(y_axis), {1, -2, 3}, tunes::reflection_sweep_tones()},
      {"x_axis", open_dialog() + command(x_axis), {-1, -2, -3}, tunes::reflection_sweep_tones()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(std::string("move_standard_") + c.name, standard_function() + c.steps);
    EXPECT_EQ(s.state().current_fn, c.result);
    EXPECT_EQ(s.state().current_form, Form::standard);
    // The function before the change, kept in green and drawn beside the new one.
    EXPECT_EQ(s.state().slot(core::Slot::green).record, (Coefficients{1, 2, 3}));
    EXPECT_EQ(s.state().slot(core::Slot::green).count, 1);
    EXPECT_EQ(s.text(15, 52, 28), "ｙ＝  1.0ｘ²+  2.0ｘ+   3.0");
    EXPECT_GT(s.count_pixels(2, 3, 3, 399, 396), 0);
    EXPECT_GT(s.count_pixels(6, 3, 3, 399, 396), 0);
    // The move ends up in the coefficients, so no shift may remain that would displace the new
    // function a second time.
    EXPECT_EQ(s.state().shift_x, 0.0f);
    EXPECT_EQ(s.state().shift_y, 0.0f);
    EXPECT_EQ(s.state().move_dialog_open, 0);
    EXPECT_TRUE(s.find_effect(c.choice_sound));
  }
}

TEST(Transformations, VertexFormTwiceUpdatesTheGreenFunction) {
  // y = 2(x - 1)² + 3 by -3 along X, then by 4 along Y.
  const std::string script = vertex_function() + translate(x_translation, -3) + "state after_x\n" +
                             open_dialog() + "text second\ncolours second\n" +
                             command(y_translation) + clicks(dial_up, 4) + command(dial_accept);
  Session s("move_vertex", script);
  EXPECT_NE(s.read_dump("after_x.state").find("current_fn=2,-2,3\n"), std::string::npos);
  // The first move has already filled the green slot, so the dialog now announces an update
  // instead of a registration, in colour 4 on both rows.
  EXPECT_EQ(s.dump_text("second.txt", 9, 52, 28), "緑色で登録済みの関数は更新さ");
  EXPECT_EQ(s.dump_colour("second.colours", 9, 52), 4);
  EXPECT_EQ(s.dump_colour("second.colours", 10, 52), 4);
  // The vertex goes from (1, 3) to (-2, 3) and then to (-2, 7), while a stays 2.
  EXPECT_EQ(s.state().current_fn, (Coefficients{2, -2, 7}));
  EXPECT_EQ(s.state().current_form, Form::vertex);
  // Green holds the function before the latest move, not the one the test began with, and its
  // count has risen to 2.
  EXPECT_EQ(s.state().slot(core::Slot::green).record, (Coefficients{2, -2, 3}));
  EXPECT_EQ(s.state().slot(core::Slot::green).form, Form::vertex);
  EXPECT_EQ(s.state().slot(core::Slot::green).count, 2);
  // The printed sign is the opposite of the stored one: a vertex at x = -2 reads as ｘ+ 2.0.
  EXPECT_EQ(s.text(2, 52, 28), "ｙ＝  2.0(ｘ+  2.0)²+   7.0");
}

TEST(Transformations, VertexFormReflections) {
  struct Case {
    const char* name;
    std::string button;
    Coefficients result;
  };
  // The vertex (1, 3) goes to (1, -3), (-1, 3) and (-1, -3). The factor a changes sign where the
  // parabola is turned over, so not for the Y axis.
  const Case cases[] = {{"x_axis", x_axis, {-2, 1, -3}},
                        {"y_axis", y_axis, {2, -1, 3}},
                        {"origin", origin, {-2, -1, -3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s(std::string("move_vertex_") + c.name,
              vertex_function() + open_dialog() + command(c.button));
    EXPECT_EQ(s.state().current_fn, c.result);
  }
}

TEST(Transformations, AmountZeroChangesAndKeepsNothing) {
  Session s("move_by_zero", standard_function() + translate(x_translation, 0));
  EXPECT_EQ(s.state().current_fn, (Coefficients{1, 2, 3}));
  EXPECT_EQ(s.state().slot(core::Slot::green).count, 0);
  EXPECT_EQ(s.state().slot(core::Slot::green).record, s.state().empty_marker);
  // Unlike a cancelled dialog, which leaves none, an accepted amount of zero still records the
  // chosen kind.
  EXPECT_EQ(s.state().transform_kind, core::TransformKind::translate_x);
}

// During a challenge the dialog prints no messages and gives the problem's talk rows back.
// Column 52 before the labels is blank in every language, whatever text stood on the rows
// before: the move button's help, or a challenge's talk.
TEST(MoveDialog, TheColumnBeforeTheLabelsIsBlank) {
  for (const texts::Language language : {texts::Language::japanese, texts::Language::english}) {
    // The empty string opens the dialog straight from the menu, the other one from within a
    // challenge.
    for (const std::string& before : {std::string(), command(challenge_button) + "wait 1000\n"}) {
      Session s("move_label_edge", before + open_dialog() + "text open\n",
                [language](app::RunOptions& options, platform::HeadlessHost&) {
                  options.language = language;
                });
      EXPECT_EQ(s.dump_text("open.txt", 11, 52, 1), " ") << before;
      EXPECT_EQ(s.dump_text("open.txt", 12, 52, 1), " ") << before;
      // Shows that labels really were drawn, as a row left empty would also pass the two checks
      // for a blank column.
      EXPECT_NE(s.dump_text("open.txt", 11, 53, 6), "      ") << before;
    }
  }
}

TEST(MoveDialog, ChallengeTalkRowsComeBack) {
  struct Case {
    Form form;
    const char* row11;
    const char* row12;
  };
  const Case cases[] = {
      {Form::standard, "僕達は果物が大好きなんだ。  ", "僕達と果物を通る形にしてね。"},
      {Form::vertex, "僕達、本当はおやつが大好き。", "今度はおやつをくれませんか？"},
  };
  for (const Case& c : cases) {
    // The click comes once the dialog is on the screen (a press made before it acts on nothing
    // in it).
    auto parsed =
        platform::parse_script(std::string("wait 600\nclick ") + cancel + "\nwait 3000\n");
    // std::get throws if the script did not parse, so a mistake in it cannot pass unnoticed.
    session::Bench bench(std::get<std::vector<platform::ScriptCommand>>(parsed));
    platform::Platform& machine = bench.machine();
    App& app = bench.app();
    // The dialog is called directly here, so the challenge and the form are set by hand instead of
    // being reached through buttons.
    app.s.challenge_prize = 10;
    app.s.current_form = c.form;
    app.m.mouse.reset();
    try {
      transform::transform_dialog(app);
    } catch (const platform::ProgramEnd& end) {
      // The end of the program arrives as an exception. Catching it here reports its message as
      // this test's failure.
      FAIL() << "the session ended inside the dialog: " << end.message;
    }
    EXPECT_EQ(app.s.transform_kind, core::TransformKind::none);
    EXPECT_EQ(machine.screen.cell(11, 52).colour, 2);
    std::string row11;
    std::string row12;
    for (int column = 52; column <= 79; ++column) {
      // A full-width character covers two cells, the second marked as a continuation. Skipping
      // that one adds each character once, so 28 cells give the 13 characters and two spaces of
      // the first expected row.
      if (!machine.screen.cell(11, column).continuation) {
        platform::append_utf8(row11, machine.screen.cell(11, column).character);
      }
      if (!machine.screen.cell(12, column).continuation) {
        platform::append_utf8(row12, machine.screen.cell(12, column).character);
      }
    }
    EXPECT_EQ(row11, c.row11);
    EXPECT_EQ(row12, c.row12);
    EXPECT_EQ(machine.screen.cell(9, 52).character, U' ') << "no registration message";
    EXPECT_EQ(machine.screen.cell(13, 52).character, U' ');
  }
}

}  // namespace
