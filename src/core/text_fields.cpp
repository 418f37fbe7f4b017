// Remembering how far each text field's last print reached, and blanking the rest.
#include "core/text_fields.hpp"

#include <algorithm>
#include <string>

#include "core/app.hpp"

namespace core {

void end_text_field(App& app, int row) {
  auto& screen = app.m.screen;
  auto& s = app.s;
  if (row < 1 || row >= static_cast<int>(s.text_field_end.size())) return;
  if (s.text_field_clears != screen.text_clears()) {
    s.text_field_end.fill(0);  // a cleared screen holds no earlier text
    s.text_field_clears = screen.text_clears();
  }
  const int cursor_row = screen.cursor_row();
  const int cursor_column = screen.cursor_column();
  const int end = (cursor_row - 1) * platform::text_columns + cursor_column - 1;
  // Never onto the last row: a text that reaches its end would scroll the screen.
  const int previous = std::min<int>(s.text_field_end[static_cast<std::size_t>(row)],
                                     (platform::text_rows - 1) * platform::text_columns);
  if (previous > end) {
    const int colour = screen.text_colour();
    screen.set_text_colour(7);
    screen.print(std::string(static_cast<std::size_t>(previous - end), ' '), platform::LineEnd::no);
    screen.set_text_colour(colour);
    screen.locate(cursor_row, cursor_column);
  }
  s.text_field_end[static_cast<std::size_t>(row)] = static_cast<std::int16_t>(end);
}

}  // namespace core
