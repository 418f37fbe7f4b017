// The help texts, line by line as the pupil sees them.
//
// Each line is set in its colour at column 52 of its row; a line of several coloured pieces is
// printed piece by piece without line end and its last piece with line end. The coefficient
// texts own rows 11-13 only, so the first two lines of the previous text (usually the
// introduction) stay above them; every other text owns all five rows.
#include "input/help_texts.hpp"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/app.hpp"
#include "core/text_fields.hpp"

namespace input {
namespace {

using core::Coefficient;
using core::Form;
using core::Slot;
using platform::LineEnd;

constexpr int help_column = 52;
// The last column of the help lines; some reach column 80, and leave it alone otherwise.
constexpr int help_last_column = 79;

// What a piece of a line shows: its own text, or the step width through the picture "##.#".
enum class PieceKind { text, step_width };

struct Piece {
  int colour;
  std::string_view text;
  PieceKind kind = PieceKind::text;
};

Piece step_width_piece(int colour) {
  return {colour, {}, PieceKind::step_width};
}

std::string spaces(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// Where the form preview on row 12 ran past the row's end (a number too long for its picture),
// the next line printed there blanks what it left beyond column 79.
void print_line(App& app, int row, std::initializer_list<Piece> pieces) {
  auto& screen = app.m.screen;
  screen.locate(row, help_column);
  for (const Piece& piece : pieces) {
    screen.set_text_colour(piece.colour);
    if (piece.kind == PieceKind::step_width) {
      screen.print_number(app.s.step_width, "##.#", LineEnd::no);
    } else {
      screen.print(piece.text, LineEnd::no);
    }
  }
  core::end_line_field(app, row, help_last_column);
  screen.print("", LineEnd::yes);
}

// The full-width letter of a coefficient as the current form names it.
std::string_view coefficient_letter(const App& app, Coefficient coefficient) {
  const bool vertex = app.s.current_form == Form::vertex;
  switch (coefficient) {
    case Coefficient::a:
      return "ａ";
    case Coefficient::b:
      return vertex ? "ｐ" : "ｂ";
    case Coefficient::c:
      break;
  }
  return vertex ? "ｑ" : "ｃ";
}

}  // namespace

void show_direct_entry_text(App& app, Coefficient coefficient) {
  const std::string first =
      "ここを押すと" + std::string(coefficient_letter(app, coefficient)) + "の値をマウスで";
  print_line(app, 11, {{6, first}});
  print_line(app, 12, {{6, "直接入力することができます。"}});
  print_line(app, 13, {{6, spaces(28)}});
}

void show_step_text(App& app, Coefficient coefficient, Step step) {
  const std::string first =
      "ここを押すと、" + std::string(coefficient_letter(app, coefficient)) + "の値が今の値";
  const std::string_view rest =
      step == Step::down ? "刻みで減少します。  " : "刻みで増加します。  ";
  print_line(app, 11, {{6, first}});
  print_line(app, 12, {{6, "から"}, step_width_piece(6), {6, rest}});
  print_line(app, 13, {{6, spaces(28)}});
}

void show_vertex_display_text(App& app) {
  print_line(app, 9, {{6, "ここを押すと頂点の座標を小数"}});
  print_line(app, 10, {{6, "点第７位で四捨五入した値を左"}});
  print_line(app, 11, {{6, "上に表示し、さらに頂点に"}, {3, "○"}, {6, "を"}});
  print_line(app, 12, {{6, "つけますので、頂点の軌跡が描"}});
  print_line(app, 13, {{6, "けます。                    "}});
}

void show_step_width_text(App& app) {
  print_line(app, 9, {{6, "ここを押すと１回の操作で変化"}});
  print_line(app, 10, {{6, "する幅を変更できます。　　　"}});
  print_line(app, 11, {{5, "ただし最小値 0.1で、0.1刻み "}});
  print_line(app, 12, {{5, "の増減が可能です。　　　　　"}});
  print_line(app, 13, {{14, "現在の設定値は"}, step_width_piece(14), {14, "です。"}, {7, "   "}});
}

void show_grid_text(App& app) {
  print_line(app, 9, {{6, "ここを押すとグラフ用紙のよう"}});
  print_line(app, 10, {{6, "な方眼があらわれます。　　　"}});
  print_line(app, 11, {{6, "　" + spaces(22) + "　" + spaces(3)}});
  print_line(app, 12, {{6, spaces(29)}});
  print_line(app, 13, {{6, spaces(28)}});
}

void show_reset_text(App& app) {
  const std::string_view first = app.s.current_form == Form::vertex
                                     ? "ここを押すとa=1,p=0,q=0 の初"
                                     : "ここを押すとa=1,b=0,c=0 の初";
  print_line(app, 9, {{6, first}});
  print_line(app, 10, {{6, "期状態にもどります。（登録し"}});
  print_line(app, 11, {{6, "てあった関数はすべて消えます"}});
  print_line(app, 12, {{6, "ので注意して下さい。）      "}});
  print_line(app, 13, {{6, spaces(28)}});
}

void show_afterimage_text(App& app) {
  print_line(app, 9, {{6, "ここを押すと係数を変化させて"}});
  print_line(app, 10, {{6, "も青い色で残像がのこり、変化"}});
  print_line(app, 11, {{6, "の様子がわかりやすくなります"}});
  print_line(app, 12, {{6, spaces(28)}});
  print_line(app, 13, {{6, spaces(28)}});
}

void show_challenge_text(App& app) {
  print_line(app, 9, {{6, "ここを押すとハイレベル問題に"}});
  print_line(app, 10, {{6, "チャレンジできます。　　　　"}});
  print_line(app, 11, {{6, "自由に放物線をあやつれる君は"}});
  print_line(app, 12, {{6, "もう２次関数"}, {12, "マジシャン"}, {7, "      "}});
  print_line(app, 13, {{7, spaces(28)}});
}

void show_move_dialog_text(App& app) {
  print_line(app, 9, {{6, "ここを押すと現在黄色の関数の"}});
  print_line(app, 10, {{6, "Ｘ軸対称、Ｙ軸対称、原点対称"}});
  print_line(app, 11, {{6, "の移動や平行移動ができます。"}});
  print_line(app, 12, {{5, "このときもとの関数は"}, {2, "緑"}, {5, "で登録"}});
  print_line(app, 13, {{5, "されます。                  "}});
  app.m.screen.set_text_colour(7);
}

// Row 12 is left for the preview of the current function in the other form, which the caller
// prints after this text (after row 13 has been cleared).
void show_form_change_text(App& app) {
  const std::string_view first = app.s.current_form == Form::vertex ? "ここを押すと y=ax²+bx+c の "
                                                                    : "ここを押すと y=a(x-p)²+q の";
  print_line(app, 9, {{6, first}});
  print_line(app, 10, {{6, "型に変更します。"}, {12, "詳細右ボタン"}});
  print_line(app, 11, {{14, "現在黄色の関数はこうなります"}});
  print_line(app, 13, {{7, spaces(28)}});
}

void show_quit_text(App& app) {
  print_line(app, 9, {{10, "ここを押すとプログラムを終了"}});
  print_line(app, 10, {{10, "してMS-DOSの世界にいっちゃい"}});
  print_line(app, 11, {{10, "ます。--Please Take Care--  "}});
  print_line(app, 12, {{11, "AUTOEXECと打てば帰れますけど"}});
  print_line(app, 13, {{7, spaces(28)}});
}

namespace {

// The colour word of each slot and the two warning lines its registration button shows while
// the slot holds a function, indexed by Slot.
struct SlotWords {
  std::string_view word;
  std::string_view warning_first;
  std::string_view warning_second;
};

constexpr std::array<SlotWords, 3> slot_words = {{
    {"緑色", "ただし現在緑色で登録されてい", "る関数は消えてしまいます。  "},
    {"水色", "ただし現在水色で登録されてい", "る関数は消えてしまいます。　"},
    {"赤色", "ただし現在赤色で登録されてい", "いる関数は消えてしまいます。"},
}};

}  // namespace

void show_intro_text(App& app) {
  if (app.s.current_form == Form::vertex) {
    print_line(app, 9,
               {{7, "今から　ｙ＝"}, {4, "ａ"}, {7, "(ｘ－"}, {2, "ｐ"}, {7, ")²＋"}, {6, "ｑ"}});
  } else {
    print_line(app, 9,
               {{7, "今から　ｙ＝"}, {4, "ａ"}, {7, "ｘ²＋"}, {2, "ｂ"}, {7, "ｘ＋"}, {6, "ｃ"}});
  }
  print_line(app, 10, {{7, "のグラフの形を調べてみよう。"}});
  const std::string_view third = app.s.current_form == Form::vertex
                                     ? "マウスの左ボタンで、各数値を"
                                     : "マウスの左ボタンで、各係数を";
  print_line(app, 11, {{6, third}});
  print_line(app, 12, {{6, "　　　　変化させて下さいネ。"}});
  print_line(app, 13, {{6, spaces(28)}});
}

void show_release_hint(App& app) {
  print_line(app, 9, {{7, spaces(27)}});
  print_line(app, 10, {{13, " もう一度押すと、設定を解除 "}});
  print_line(app, 11, {{13, " します。                   "}});
  print_line(app, 12, {{7, spaces(28)}});
  print_line(app, 13, {{7, spaces(28)}});
}

void show_registration_text(App& app, Slot slot) {
  const SlotWords& w = slot_words[core::slot_index(slot)];
  const int colour = core::slot_info(slot).colour;
  const bool in_use = app.s.slot(slot).count != 0;
  print_line(app, 9, {{6, "ここを押すと今黄色で表示され"}});
  print_line(app, 10, {{6, "ている関数を"}, {colour, w.word}, {6, "で登録します"}});
  print_line(app, 11, {{5, in_use ? std::string(w.warning_first) : spaces(29)}});
  print_line(app, 12, {{5, in_use ? std::string(w.warning_second) : spaces(29)}});
  // Row 13 keeps the colour that row 12 left.
  print_line(app, 13, {{5, spaces(28)}});
}

void show_recall_text(App& app, Slot slot) {
  const int colour = core::slot_info(slot).colour;
  print_line(app, 9, {{6, "ここを押すと今黄色で表示され"}});
  print_line(app, 10,
             {{6, "ている関数を"},
              {colour, slot_words[core::slot_index(slot)].word},
              {6, "で登録されて"}});
  print_line(app, 11, {{6, "いる関数に一致させます。    "}});
  print_line(app, 12, {{5, " ただし型が異なるなる場合は "}});
  print_line(app, 13, {{5, "同時に型変更も実行されます。"}});
}

}  // namespace input
