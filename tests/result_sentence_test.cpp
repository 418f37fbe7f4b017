// What each command says it did, for a pupil who hears the program: scripted sessions in
// Japanese and English, and the sentences the host was given, in order. Each is a whole sentence
// from the catalogue written for the ear (never the rows that changed); the screen is as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "buttons.hpp"
#include "session_fixture.hpp"

namespace {

using session::clicks;
using session::command;
using session::Session;

struct Case {
  const char* name;
  std::string script;
  std::vector<std::string> japanese;
  std::vector<std::string> english;
};

// The start function y = x² in both languages' words.
const std::string ja_start = "y イコール 1 x 二乗 たす 0 x たす 0";
const std::string en_start = "y equals 1 x squared plus 0 x plus 0";

// The challenge's problem at this time of day is y = 1.5x² − 6x − 5.
const std::string challenge_clock = "clock 10:46:07.000\n";
const std::string ja_talk =
    "ぼく大地 下は妹の陽菜。 僕達は果物が大好きなんだ。 僕達と果物を通る形にしてね。 "
    "絵の真ん中を通らなくっちゃ 果物がとれないんだって。 大変だけどがんばってね!チュ";

std::vector<Case> cases() {
  using namespace buttons;
  return {
      {"step",
       command(a_up),
       {"2次係数 a 1.5。 y イコール 1.5 x 二乗 たす 0 x たす 0"},
       {"x squared coefficient a 1.5. y equals 1.5 x squared plus 0 x plus 0"}},
      {"step_in_vertex_form",
       command(form_button) + command(b_up),
       {"y イコール 1 かっこ x ひく 0 かっこ閉じ 二乗 たす 0",
        "p の 値 p 0.5。 y イコール 1 かっこ x ひく 0.5 かっこ閉じ 二乗 たす 0"},
       {"y equals 1 open bracket x minus 0 close bracket squared plus 0",
        "vertex x p 0.5. y equals 1 open bracket x minus 0.5 close bracket squared plus 0"}},
      {"vertex_on_and_off",
       command(vertex_button) + "wait 500\n" + command(vertex_button),
       {"頂点の座標は ( 0, 0)", "頂点の表示を消しました"},
       {"Vertex is at ( 0, 0)", "Vertex hidden"}},
      {"vertex_of_a_straight_line",
       clicks(a_down, 2) + clicks(b_up, 2) + "wait 300\n" + command(vertex_button) + "wait 1200\n",
       {"2次係数 a 0.5。 y イコール 0.5 x 二乗 たす 0 x たす 0",
        "2次係数 a 0。 y イコール 0 x 二乗 たす 0 x たす 0",
        "1次係数 b 0.5。 y イコール 0 x 二乗 たす 0.5 x たす 0",
        "1次係数 b 1。 y イコール 0 x 二乗 たす 1 x たす 0", "残念ながら頂点はなし。 でしょ!"},
       {"x squared coefficient a 0.5. y equals 0.5 x squared plus 0 x plus 0",
        "x squared coefficient a 0. y equals 0 x squared plus 0 x plus 0",
        "x coefficient b 0.5. y equals 0 x squared plus 0.5 x plus 0",
        "x coefficient b 1. y equals 0 x squared plus 1 x plus 0", "No vertex, I'm afraid. See?"}},
      {"registration_and_recall",
       command(register_lightblue) + command(a_up) + command(recall_lightblue),
       {"水色に登録しました。 " + ja_start, "2次係数 a 1.5。 y イコール 1.5 x 二乗 たす 0 x たす 0",
        "水色の関数を呼び出しました。 " + ja_start},
       {"Saved in light blue. " + en_start,
        "x squared coefficient a 1.5. y equals 1.5 x squared plus 0 x plus 0",
        "The light blue function is back. " + en_start}},
      {"dial_accept",
       command(a_letter) + command(dial_up) + command(dial_accept),
       {"a の値 1", "a の値 1.5", "2次係数 a 1.5。 y イコール 1.5 x 二乗 たす 0 x たす 0"},
       {"a equals 1", "a equals 1.5",
        "x squared coefficient a 1.5. y equals 1.5 x squared plus 0 x plus 0"}},
      // 取消 keeps the value: nothing changed, nothing more is said.
      {"dial_cancel",
       command(a_letter) + command(dial_up) + command(dial_cancel),
       {"a の値 1", "a の値 1.5"},
       {"a equals 1", "a equals 1.5"}},
      {"step_width_dial",
       command(step_width_button) + command(dial_down) + command(dial_accept),
       {"変化幅 0.5", "変化幅 0.4", "変化幅 0.4"},
       {"Step 0.5", "Step 0.4", "Step 0.4"}},
      {"form_change",
       command(form_button),
       {"y イコール 1 かっこ x ひく 0 かっこ閉じ 二乗 たす 0"},
       {"y equals 1 open bracket x minus 0 close bracket squared plus 0"}},
      // The right button on 型変更: the panel of exact values, in the screen's order, and its
      // button.
      {"exact_values",
       clicks(form_button + " right") + "wait 500\n" + command(form_button),
       {"本来の a, p, q の値は小 数第7位を四捨五入すると a イコール 1 p イコール 0 q イコール 0 "
        "なのですが 表示スペースの関係で小数 第2位を四捨五入したため a イコール 1, p イコール 0, "
        "q イコール 0 となります。よって正確な 型変更でない時があります 了解"},
       {"The exact a, p, q are, to 6 decimal places: a equals 1 p equals 0 q equals 0 but shown "
        "rounded to 1 decimal for space, they become a equals 1, p equals 0, q equals 0 so a form "
        "change may not always be exact. OK"}},
      {"grid_and_afterimage",
       command(grid_button) + command(grid_button) + command(afterimage_button) +
           command(afterimage_button),
       {"方眼を表示しました", "方眼を消しました", "残像を残します", "残像を消しました"},
       {"Grid on", "Grid off", "Trail on", "Trail cleared"}},
      {"reflection_in_the_x_axis",
       command(move_button) + command(x_axis) + "wait 500\n",
       {"y イコール マイナス 1 x 二乗 たす 0 x たす 0"},
       {"y equals minus 1 x squared plus 0 x plus 0"}},
      {"reset",
       command(a_up) + command(reset_button),
       {"2次係数 a 1.5。 y イコール 1.5 x 二乗 たす 0 x たす 0", ja_start},
       {"x squared coefficient a 1.5. y equals 1.5 x squared plus 0 x plus 0", en_start}},
      // The step that catches says the catch instead of its value; the new problem says its
      // talk.
      {"challenge_catch",
       challenge_clock + command(challenge_button) + command(a_up) + clicks(b_down, 12) +
           clicks(c_down, 10) + "wait 8000\n",
       {},
       {}},
  };
}

// The results of the challenge's session: the talk, the steps up to the last, the catch and the
// next problem's talk.
void expect_challenge(const std::vector<std::string>& said, const std::string& talk,
                      const std::string& catch_sentence, const std::string& last_step) {
  ASSERT_GE(said.size(), 4u);
  EXPECT_EQ(said.front(), talk);
  EXPECT_EQ(said[said.size() - 3], last_step);
  EXPECT_EQ(said[said.size() - 2], catch_sentence);
  EXPECT_EQ(said.back(), talk);
  // 1 talk, a up, 12 b down, 9 c down, the catch, the talk again.
  EXPECT_EQ(said.size(), 1u + 1u + 12u + 9u + 1u + 1u);
}

TEST(ResultSentence, EachCommandSaysWhatItDidInJapaneseAndEnglish) {
  for (const Case& c : cases()) {
    for (const auto language : {texts::Language::japanese, texts::Language::english}) {
      const bool japanese = language == texts::Language::japanese;
      SCOPED_TRACE(std::string(c.name) + (japanese ? " (ja)" : " (en)"));
      Session s(std::string("result_") + c.name + (japanese ? "_ja" : "_en"),
                c.script + "wait 2000\nresults said\n",
                [language](app::RunOptions& options, platform::HeadlessHost&) {
                  options.language = language;
                });
      ASSERT_EQ(s.status(), 0) << s.end_message();
      const std::vector<std::string>& said = s.host().results();
      if (std::string(c.name) == "challenge_catch") {
        if (japanese) {
          expect_challenge(said, ja_talk, "果物がとれたよ!",
                           "定数項 c マイナス 4.5。 y イコール 1.5 x 二乗 ひく 6 x ひく 4.5");
        } else {
          EXPECT_EQ(said[said.size() - 2], "You got the fruit!");
          EXPECT_EQ(said.front(), said.back());
        }
        continue;
      }
      EXPECT_EQ(said, japanese ? c.japanese : c.english);
      // The dump lists the same, one a line.
      std::string lines;
      for (const std::string& line : said) lines += line + "\n";
      EXPECT_EQ(s.read_dump("said.results"), lines);
      // Nothing of the screen reader's announcements (the trace, the description) changes.
      EXPECT_TRUE(s.host().announced().empty());
    }
  }
}

}  // namespace
