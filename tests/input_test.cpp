// Pointer input and help: the hit map at the edges of its buttons, the help texts as they land
// on the text layer, the click wait's button report, and the mouse module's show/hide
// bookkeeping and its refusal to run without a driver.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/buttons.hpp"
#include "app/click_wait.hpp"
#include "core/app.hpp"
#include "help/help_texts.hpp"
#include "machine/seam/program_end.hpp"
#include "session/headless_host.hpp"
#include "session_fixture.hpp"
#include "texts/text_encoding.hpp"

namespace {

using app::show_help_text;
using core::Command;
using core::Form;
using help::show_intro_text;

// Runs each row and column through hit_map and then command_code, so a wrong edge in the map and a
// wrong code both show up. The code "xx" stands for a point that no button covers. EXPECT_EQ lets
// the loop go on after a mismatch, so one run reports every bad edge.
TEST(HitMap, EdgesOfEveryButton) {
  struct Case {
    // The row comes first here, as in hit_map, while script clicks give x and then y.
    int row;
    int column;
    const char* code;
  };
  // Neighbouring bands share no pixel and leave none between them: at column 475, row 63 still
  // gives "an" and row 64 already "bn". Between the panel and the recall boxes there is a gap, so
  // rows 93 and 95 give "xx" and row 96 is the first to hit again.
  const Case cases[] = {
      // Coefficient panel: both ends of every range, in the first and last row of each band.
      {48, 475, "an"},
      {63, 505, "an"},
      {48, 506, "ad"},
      {63, 535, "ad"},
      {48, 536, "au"},
      {63, 565, "au"},
      {48, 474, "xx"},
      {63, 566, "xx"},
      {64, 475, "bn"},
      {78, 505, "bn"},
      {64, 506, "bd"},
      {78, 535, "bd"},
      {64, 536, "bu"},
      {78, 565, "bu"},
      {64, 474, "xx"},
      {78, 566, "xx"},
      {79, 475, "cn"},
      {92, 505, "cn"},
      {79, 506, "cd"},
      {92, 535, "cd"},
      {79, 536, "cu"},
      {92, 565, "cu"},
      {79, 474, "xx"},
      {92, 566, "xx"},
      {47, 500, "xx"},
      {93, 500, "xx"},
      {95, 500, "xx"},
      // Recall boxes and the gaps between them.
      {96, 486, "chmido"},
      {112, 504, "chmido"},
      {96, 510, "chmizu"},
      {112, 528, "chmizu"},
      {96, 534, "chaka"},
      {112, 552, "chaka"},
      {100, 485, "xx"},
      {100, 505, "xx"},
      {100, 509, "xx"},
      {100, 529, "xx"},
      {100, 533, "xx"},
      {100, 553, "xx"},
      {113, 500, "xx"},
      // Registration buttons.
      {224, 440, "xx"},
      {225, 430, "c1"},
      {240, 450, "c1"},
      {241, 430, "c2"},
      {255, 450, "c2"},
      {256, 430, "c3"},
      {270, 450, "c3"},
      {271, 440, "xx"},
      {240, 429, "xx"},
      {240, 451, "xx"},
      // Menu panel; only 終了 reaches column 611.
      {296, 450, "xx"},
      {297, 430, "ch"},
      {327, 490, "ch"},
      {297, 491, "de"},
      {327, 550, "de"},
      {297, 551, "gl"},
      {327, 610, "gl"},
      {327, 611, "xx"},
      {328, 430, "id"},
      {357, 490, "id"},
      {328, 491, "ai"},
      {357, 550, "ai"},
      {328, 551, "tr"},
      {357, 610, "tr"},
      {357, 611, "xx"},
      {358, 430, "ka"},
      {387, 490, "ka"},
      {358, 491, "re"},
      {387, 550, "re"},
      {358, 551, "quit"},
      {387, 611, "quit"},
      {387, 612, "xx"},
      {388, 600, "xx"},
      {399, 639, "xx"},
      // The graph area, left of every button.
      {56, 429, "xx"},
      {100, 429, "xx"},
      {230, 429, "xx"},
      {300, 429, "xx"},
      {370, 0, "xx"},
      {0, 0, "xx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::command_code(app::hit_map(c.row, c.column)), c.code)
        << "row " << c.row << ", column " << c.column;
  }
}

// A machine with the headless host and no script.
class Machine : public testing::Test {
 protected:
  // Must stay the first member: the references below are bound from it, and members are
  // initialised in the order of their declaration. Each test gets a new fixture, so no state
  // passes from one test to the next.
  session::Bench bench;
  platform::HeadlessHost& host = bench.host();
  platform::Platform& m = bench.machine();
  App& app = bench.app();

  // The characters shown from `column` over `columns` text columns of `row`.
  std::string text(int row, int column, int columns) const {
    // The count is in text columns, not characters. A full-width character takes two cells and the
    // second is skipped as a continuation, so 28 columns of kana give 14 characters.
    std::string out;
    for (int c = column; c < column + columns; ++c) {
      const platform::TextCell& cell = m.screen.cell(row, c);
      if (!cell.continuation) platform::append_utf8(out, cell.character);
    }
    return out;
  }
  int colour(int row, int column) const { return m.screen.cell(row, column).colour; }
  // Fills the help area with marks, so that rows printed as spaces are seen to be printed.
  void mark_help_area() {
    // 29 marks from column 52 end at column 80, one column past the 28 that most help rows are
    // compared over.
    for (int row = 9; row <= 13; ++row) {
      m.screen.locate(row, 52);
      m.screen.print(std::string(29, '#'), platform::LineEnd::no);
    }
  }
};

// The number fills four columns, 56 to 59, so " 0.5" and "10.0" both leave 刻 at column 60 and the
// row 28 columns wide.
TEST_F(Machine, StepWidthSitsBetweenItsWords) {
  struct Case {
    float step_width;
    const char* row_12;
  };
  for (const Case c :
       {Case{0.5f, "から 0.5刻みで減少します。  "}, Case{10.0f, "から10.0刻みで減少します。  "}}) {
    app.s.step_width = c.step_width;
    show_help_text(app, Command::a_down);
    EXPECT_EQ(text(11, 52, 28), "ここを押すと、ａの値が今の値");
    EXPECT_EQ(text(12, 52, 28), c.row_12) << c.step_width;
    // With 0.5 this cell is the padding blank, which carries the number's colour too.
    EXPECT_EQ(colour(12, 56), 6);
  }
}

TEST_F(Machine, CoefficientTextsKeepTheTwoRowsAbove) {
  show_help_text(app, Command::quit);
  app.s.current_form = Form::vertex;
  show_help_text(app, Command::c_up);
  EXPECT_EQ(text(9, 52, 28), "ここを押すとプログラムを終了");
  EXPECT_EQ(text(10, 52, 28), "してデスクトップに戻っちゃい");
  EXPECT_EQ(text(11, 52, 28), "ここを押すと、ｑの値が今の値");
  EXPECT_EQ(text(12, 52, 28), "から 0.5刻みで増加します。  ");
}

// A host whose user, after the end, is back on the page with its start-again button.
class PageEndHost : public platform::HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  platform::AfterEnd after_end() const override { return platform::AfterEnd::restart_button; }
};

// The quit button's help says truly where the pupil will be and how to come back: the desktop
// for the window and a scripted session, the page's start-again button for the page; in every
// language, the same rows, and no other operating system.
TEST(QuitHelp, SaysWhereTheEndLeadsOnEachHost) {
  struct Case {
    platform::AfterEnd after_end;
    texts::Language language;
    std::string row_10;
    std::string row_12;
  };
  const Case cases[] = {
      {platform::AfterEnd::desktop, texts::Language::japanese, "してデスクトップに戻っちゃい",
       "また起動すれば帰れますけど  "},
      {platform::AfterEnd::restart_button, texts::Language::japanese,
       "して画面がまっ暗になっちゃい", "「もう一度」で帰れますけど  "},
      {platform::AfterEnd::desktop, texts::Language::english, "be back on the desktop.     ",
       "Start it again to come back."},
      {platform::AfterEnd::restart_button, texts::Language::english, "see a dark screen.          ",
       "Press Start again to return."},
  };
  testing_support::TempFolder folder{"wakuwaku-quit-help"};
  for (const Case& c : cases) {
    std::unique_ptr<platform::HeadlessHost> host =
        c.after_end == platform::AfterEnd::desktop
            ? std::make_unique<platform::HeadlessHost>(std::vector<platform::ScriptCommand>{},
                                                       folder.path())
            : std::make_unique<PageEndHost>(std::vector<platform::ScriptCommand>{}, folder.path());
    app::RunOptions options;
    options.mouse_installed = true;
    options.language = c.language;
    options.data_folders = {WAKUWAKU_BUILD_DATA_DIR};
    options.attach = [&host](platform::Platform& machine) { host->attach(machine); };
    app::Program program(*host, std::move(options));
    show_help_text(program.app(), Command::quit);
    const auto row = [&](int r) {
      std::string out;
      for (int column = 52; column < 80; ++column) {
        const platform::TextCell& cell = program.machine().screen.cell(r, column);
        if (!cell.continuation) platform::append_utf8(out, cell.character);
      }
      return out;
    };
    EXPECT_EQ(row(10), c.row_10);
    EXPECT_EQ(row(12), c.row_12);
    for (int r = 9; r <= 13; ++r) {
      EXPECT_EQ(row(r).find("MS-DOS"), std::string::npos) << r;
      EXPECT_EQ(row(r).find("AUTOEXEC"), std::string::npos) << r;
    }
  }
}

TEST_F(Machine, RedRegistrationWarnsOnlyWhileTheSlotIsInUse) {
  struct Case {
    std::int16_t red_count;
    std::string row_11;
    std::string row_12;
  };
  // The blank rows reach column 80; the warnings end at column 79 and leave the mark there.
  const std::string blank(29, ' ');
  const Case cases[] = {
      {0, blank, blank},
      {1, "ただし現在赤色で登録されてい#", "いる関数は消えてしまいます。#"},
  };
  for (const Case& c : cases) {
    // Needed before each case: the blank rows of the first case wipe column 80, and without new
    // marks the second case would find a space there instead of #.
    mark_help_area();
    app.s.slot(core::Slot::red).count = c.red_count;
    show_help_text(app, Command::register_red);
    EXPECT_EQ(text(10, 52, 28), "ている関数を赤色で登録します");
    // Column 64 is where 赤 starts, after six full-width characters from column 52.
    EXPECT_EQ(colour(10, 64), 4);
    EXPECT_EQ(text(11, 52, 29), c.row_11) << c.red_count;
    EXPECT_EQ(text(12, 52, 29), c.row_12) << c.red_count;
    // Holds for the blank case as well, so the spaces are printed in the colour of the warning.
    EXPECT_EQ(colour(11, 52), 5);
    EXPECT_EQ(text(13, 52, 28), std::string(28, ' '));
  }
}

TEST_F(Machine, WordingFollowsTheForm) {
  struct Case {
    Form form;
    Command command;  // none: the introduction text
    int row;
    const char* line;
  };
  // Each line fills 28 columns, where ² counts as two: in the line with y=a(x-p)²+q, 12 for
  // ここを押すと, 14 for the formula with its spaces and 2 for の.
  const Case cases[] = {
      {Form::standard, Command::reset, 9, "ここを押すとa=1,b=0,c=0 の初"},
      {Form::vertex, Command::reset, 9, "ここを押すとa=1,p=0,q=0 の初"},
      {Form::standard, Command::change_form, 9, "ここを押すと y=a(x-p)²+q の"},
      {Form::vertex, Command::change_form, 9, "ここを押すと y=ax²+bx+c の "},
      {Form::standard, Command::none, 11, "マウスの左ボタンで、各係数を"},
      {Form::vertex, Command::none, 11, "マウスの左ボタンで、各数値を"},
  };
  for (const Case& c : cases) {
    app.s.current_form = c.form;
    if (c.command == Command::none) {
      show_intro_text(app);
    } else {
      show_help_text(app, c.command);
    }
    EXPECT_EQ(text(c.row, 52, 28), c.line) << app::command_code(c.command);
  }
}

TEST_F(Machine, IntroductionColoursEachLetter) {
  struct Case {
    Form form;
    int column;
    const char* character;
    int colour;
  };
  // The three coefficients keep colours 4, 2 and 6 in both forms though their columns shift, as
  // from 72 for ｂ to 71 for ｐ. The signs after them are back at 7.
  const Case cases[] = {
      {Form::standard, 52, "今", 7}, {Form::standard, 64, "ａ", 4}, {Form::standard, 66, "ｘ", 7},
      {Form::standard, 68, "²", 7},  {Form::standard, 72, "ｂ", 2}, {Form::standard, 74, "ｘ", 7},
      {Form::standard, 78, "ｃ", 6}, {Form::vertex, 64, "ａ", 4},   {Form::vertex, 66, "(", 7},
      {Form::vertex, 71, "ｐ", 2},   {Form::vertex, 73, ")", 7},    {Form::vertex, 74, "²", 7},
      {Form::vertex, 78, "ｑ", 6},
  };
  for (const Case& c : cases) {
    app.s.current_form = c.form;
    show_intro_text(app);
    // One column is enough for a full-width character, since its first cell holds it; a column
    // that fell on the second cell would give an empty string.
    EXPECT_EQ(text(9, c.column, 1), c.character) << "column " << c.column;
    EXPECT_EQ(colour(9, c.column), c.colour) << "column " << c.column;
  }
  // The last case leaves the vertex form on the screen, so these two rows are checked in that
  // form.
  EXPECT_EQ(colour(10, 52), 7);
  EXPECT_EQ(colour(11, 52), 6);
}

// The click wait with a script that clicks once on the ▽ of row a, after a HELP key press.
class ClickWait
    : public testing::TestWithParam<std::pair<platform::ScriptButtons, core::ClickKind>> {};

// Builds its own bench, because the script has to be handed over at construction. The point x 520,
// y 56 lies in the "ad" field of the hit map, rows 48 to 63 and columns 506 to 535.
TEST_P(ClickWait, ReportsTheButtonsWhereTheyWentDown) {
  platform::ScriptCommand click;
  click.kind = platform::ScriptCommand::Kind::click;
  click.x = 520;
  click.y = 56;
  click.buttons = GetParam().first;
  platform::ScriptCommand rest;  // keeps the session open after the click
  rest.kind = platform::ScriptCommand::Kind::wait;
  rest.seconds = 1;
  session::Bench bench({click, rest});
  platform::Platform& m = bench.machine();
  App& app = bench.app();
  // Set beforehand so that the wait can be seen to clear it.
  app.s.help_key_pressed = 1;
  // Sixteen marks, of which the wait blanks the first 14; the two left over show where the
  // blanking ends.
  m.screen.locate(20, 1);
  m.screen.print(std::string(16, '#'), platform::LineEnd::no);

  app::wait_for_click(app);

  EXPECT_EQ(app.s.click_kind, GetParam().second);
  EXPECT_EQ(app.s.pointer_y, 56);
  EXPECT_EQ(app.s.pointer_x, 520);
  // The wait shows the pointer once and has hidden it again by the time it returns.
  EXPECT_FALSE(m.mouse.shown());
  EXPECT_EQ(m.mouse.show_calls(), 1);
  EXPECT_EQ(app.s.help_key_pressed, 0);
  std::string row_20;
  for (int column = 1; column <= 16; ++column)
    row_20 += static_cast<char>(m.screen.cell(20, column).character);
  EXPECT_EQ(row_20, std::string(14, ' ') + "##");
  // The help text for ａ's ▽ was printed during the wait: 刻 follows the four-column step width.
  EXPECT_EQ(m.screen.cell(12, 60).character, U'刻');
  EXPECT_EQ(m.screen.text_colour(), 7);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ClickWait,
    testing::Values(std::pair{platform::ScriptButtons::right, core::ClickKind::right},
                    std::pair{platform::ScriptButtons::left, core::ClickKind::left},
                    std::pair{platform::ScriptButtons::both, core::ClickKind::both}));

// The counters count driver calls, not requests, so the repeated show and the repeated hide add
// nothing.
TEST_F(Machine, ShowAndHideCallTheDriverOnlyOnAChange) {
  m.mouse.show_pointer();
  m.mouse.show_pointer();
  EXPECT_EQ(m.mouse.show_calls(), 1);
  m.mouse.hide_pointer();
  m.mouse.hide_pointer();
  EXPECT_EQ(m.mouse.hide_calls(), 1);
  EXPECT_FALSE(m.mouse.shown());
}

TEST_F(Machine, WithoutADriverEveryOperationStopsTheProgram) {
  m.mouse.set_driver_installed(false);
  EXPECT_EQ(m.mouse.driver_check(), 0);
  int row = 0;
  int column = 0;
  int left = 0;
  int right = 0;
  // Each operation is run on its own below, since the first exception would otherwise keep the
  // rest from being tried.
  const std::vector<std::function<void()>> operations = {
      [&] { m.mouse.reset(); },
      [&] { m.mouse.show_pointer(); },
      [&] { m.mouse.hide_pointer(); },
      [&] { m.mouse.read_pointer(row, column, left, right); },
      [&] { m.mouse.move_pointer(80, 570); },
      [&] { m.mouse.limit_pointer(0, 0, 399, 639); },
  };
  for (std::size_t i = 0; i < operations.size(); ++i) {
    try {
      operations[i]();
      ADD_FAILURE() << "operation " << i << " ran without a driver";
    } catch (const platform::ProgramEnd& end) {
      EXPECT_NE(end.status, 0) << "operation " << i;
    }
  }
  // The refused show_pointer was not counted as a driver call.
  EXPECT_EQ(m.mouse.show_calls(), 0);
  // An absent driver is not remembered: a later check asks again.
  m.mouse.set_driver_installed(true);
  // driver_check gives -1 with a driver and 0 without one.
  EXPECT_EQ(m.mouse.driver_check(), -1);
}

}  // namespace
