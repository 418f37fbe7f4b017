// The children's talk during a challenge problem.
#include "core/challenge_talk.hpp"

#include "core/app.hpp"

namespace core {

void print_talk(App& app, int first_row, int last_row) {
  auto& screen = app.m.screen;
  // The help area holds the children's talk now, no help text.
  app.m.host.help_rows(0, 0);
  const bool standard = app.s.current_form == Form::standard;
  for (const TalkLine& line : talk_lines) {
    if (line.row < first_row || line.row > last_row) continue;
    screen.locate(line.row, talk_column);
    screen.set_text_colour(line.colour);
    screen.print(app.m.text(standard ? line.standard : line.vertex), line.end);
    if (&line == &talk_lines.back()) {
      screen.set_text_colour(4);
      screen.print(app.m.text(texts::TextId::talk_kiss), platform::LineEnd::yes);
    }
  }
  screen.set_text_colour(7);
}

}  // namespace core
