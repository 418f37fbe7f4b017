// The step of a coefficient and the value dial. The dial is a blocking loop that polls the mouse,
// as every modal part of the program is; it owns the pointer, confined to its strip on row 18,
// until 決定 or 取消 closes it.
#include "panels/coefficient_editing.hpp"

#include <array>
#include <string>
#include <vector>

#include "core/app.hpp"
#include "core/challenge_talk.hpp"
#include "core/result.hpp"
#include "core/screen_frame.hpp"
#include "machine/screen/number_picture.hpp"
#include "panels/coefficient_panel.hpp"
#include "texts/text_id.hpp"
#include "tunes/effects.hpp"

namespace panels {
namespace {

using core::Form;
using platform::LineEnd;
using texts::TextId;

// Row 18 of the dial: label at column 52, value at 58, ▽ 65, △ 68, 決定 71, 取消 76.
constexpr int dial_row = 18;
constexpr std::string_view dial_value_picture = "###.#  ";

// What lies under the pointer column on the dial's strip.
enum class DialButton { none, down, up, accept, cancel };

// The dial's buttons on its strip (pixel rows 270-290): ▽ △ 決定 取消, in Tab order.
struct DialButtonArea {
  DialButton button;
  platform::Rect area;
};
constexpr std::array<DialButtonArea, 4> dial_buttons = {{
    {DialButton::down, {510, 270, 529, 290}},
    {DialButton::up, {530, 270, 549, 290}},
    {DialButton::accept, {550, 270, 589, 290}},
    {DialButton::cancel, {590, 270, 629, 290}},
}};
// The strip the dial confines the pointer to: from the first button to the last.
constexpr platform::Rect dial_strip = {dial_buttons.front().area.x0, dial_buttons.front().area.y0,
                                       dial_buttons.back().area.x1, dial_buttons.back().area.y1};

// The button under a pointer column (the strip holds the pointer's row).
DialButton dial_button_at(int column) {
  for (const DialButtonArea& b : dial_buttons) {
    if (column >= b.area.x0 && column <= b.area.x1) return b.button;
  }
  return DialButton::none;
}

void print_in_colour(App& app, int colour, std::string_view text, LineEnd end) {
  app.m.screen.set_text_colour(colour);
  app.m.screen.print(text, end);
}

// What the dial's buttons show from column 64 with one of them lit: pieces of text in their
// colours, the last with line end.
struct DialPiece {
  int colour = -1;  // -1: no piece
  TextId text = TextId::count;
};
struct LitDial {
  DialButton lit;
  std::array<DialPiece, 3> pieces;
};
constexpr std::array<LitDial, 4> lit_dial = {{
    {DialButton::down, {{{3, TextId::dial_arrows_down_lit}, {7, TextId::dial_accept_cancel}}}},
    {DialButton::up, {{{3, TextId::dial_arrows_up_lit}, {7, TextId::dial_accept_cancel}}}},
    {DialButton::accept,
     {{{3, TextId::dial_arrows}, {2, TextId::dial_accept}, {7, TextId::dial_cancel}}}},
    {DialButton::cancel,
     {{{3, TextId::dial_arrows}, {7, TextId::dial_accept}, {5, TextId::dial_cancel}}}},
}};

// Reprints the buttons from column 64 with the one under the pointer marked.
void show_dial_button(App& app, DialButton button) {
  for (const LitDial& row : lit_dial) {
    if (row.lit != button) continue;
    app.m.screen.locate(dial_row, 64);
    for (std::size_t i = 0; i < row.pieces.size() && row.pieces[i].colour >= 0; ++i) {
      const bool last = i + 1 == row.pieces.size() || row.pieces[i + 1].colour < 0;
      print_in_colour(app, row.pieces[i].colour, app.m.text(row.pieces[i].text),
                      last ? LineEnd::yes : LineEnd::no);
    }
  }
}

void print_dial_value(App& app, float v) {
  app.m.screen.locate(dial_row, 58);
  app.m.screen.print_number(v, dial_value_picture, LineEnd::no);
}

void blank_dial_row(App& app) {
  app.m.screen.locate(dial_row, 52);
  app.m.screen.print(std::string(29, ' '), LineEnd::no);
}

// The last line of the challenge talk, which the dial covered.
void restore_challenge_line(App& app) {
  if (app.s.challenge_prize == 0) return;
  core::print_talk(app, dial_row, dial_row);
}

// Polls until the left button is down (the right one is ignored), marking the button under the
// pointer on every poll; returns the button where the left one was found down.
DialButton wait_for_dial_press(App& app) {
  for (;;) {
    int row = 0;
    int column = 0;
    int left = 0;
    int right = 0;
    app.m.mouse.read_pointer(row, column, left, right);
    const DialButton button = dial_button_at(column);
    show_dial_button(app, button);
    if (left != 0) return button;
  }
}

void close_dial(App& app) {
  blank_dial_row(app);
  restore_challenge_line(app);
  app.m.mouse.limit_pointer(core::whole_screen);
}

}  // namespace

void say_dial_value(App& app, std::string_view label, float v) {
  std::string text{label};
  text += ' ';
  text += platform::format_picture(v, dial_value_picture);
  core::say_result(app, text);
}

std::vector<platform::Rect> dial_button_rectangles() {
  std::vector<platform::Rect> out;
  for (const DialButtonArea& b : dial_buttons) out.push_back(b.area);
  return out;
}

void print_value_field(App& app, float value, ValueField field) {
  print_value(app, field.row, value, field.picture);
}

void step_coefficient(App& app, float& coefficient, StepDirection direction, int tone_multiplier,
                      ValueField field) {
  const float step = app.s.step_width;
  const float v = direction == StepDirection::down ? coefficient - step : coefficient + step;
  coefficient = core::round_tenth(v);
  tunes::play_value_tone(app.m, coefficient, tone_multiplier);
  print_value_field(app, coefficient, field);
}

void dial_value(App& app, float& variable, float step, float minimum, float maximum,
                std::string_view label) {
  auto& m = app.m;
  tunes::play_dialog_chirp(m);
  float v = variable;
  blank_dial_row(app);
  m.screen.locate(dial_row, 52);
  m.screen.print(label, LineEnd::yes);
  print_dial_value(app, v);
  print_in_colour(app, 3, app.m.text(TextId::dial_first_arrows), LineEnd::no);
  print_in_colour(app, 7, app.m.text(TextId::dial_first_accept_cancel), LineEnd::yes);
  say_dial_value(app, label, v);
  m.mouse.show_pointer();
  m.mouse.limit_pointer(dial_strip);
  // Tab goes through ▽ △ 決定 取消.
  const platform::DialogButtons tab_buttons(m.pointer_keys, dial_button_rectangles());
  for (;;) {
    // Holding an arrow repeats its step at the rate of this pause.
    m.pause(platform::pause_count_4000);
    switch (wait_for_dial_press(app)) {
      case DialButton::down:
        v = v - step;
        // The tone follows the value before it is held at the bound.
        tunes::play_dial_tone(m, v);
        // The value is the one shown, at one decimal, as the step buttons leave theirs.
        v = core::round_tenth(v);
        if (v <= minimum) v = minimum;
        print_dial_value(app, v);
        say_dial_value(app, label, v);
        break;
      case DialButton::up:
        v = step + v;
        tunes::play_dial_tone(m, v);
        v = core::round_tenth(v);
        if (v >= maximum) v = maximum;
        print_dial_value(app, v);
        say_dial_value(app, label, v);
        break;
      case DialButton::accept:
        tunes::play_accept_beep(m);
        m.mouse.hide_pointer();
        variable = v;
        close_dial(app);
        return;
      case DialButton::cancel:
        tunes::play_falling_sweep(m);
        m.mouse.hide_pointer();
        close_dial(app);
        return;
      case DialButton::none:
        break;
    }
  }
}

}  // namespace panels
