// Remembering how far each text field's last print reached, and blanking the rest.
#include "core/text_fields.hpp"

#include <algorithm>
#include <string>

#include "core/app.hpp"

namespace core {

namespace {

// The cell index (row - 1) * 80 + column - 1 of the cursor.
int cursor_index(const platform::Screen& screen) {
  return (screen.cursor_row() - 1) * platform::text_columns + screen.cursor_column() - 1;
}

// The end of the field's previous print on `row` (0 when the screen was cleared since), never
// on the last row: a text that reaches its end would scroll the screen.
int previous_end(App& app, int row) {
  auto& s = app.s;
  if (s.text_field_clears != app.m.screen.text_clears()) {
    s.text_field_end.fill(0);  // a cleared screen holds no earlier text
    s.text_field_clears = app.m.screen.text_clears();
  }
  return std::min<int>(s.text_field_end[static_cast<std::size_t>(row)],
                       (platform::text_rows - 1) * platform::text_columns);
}

// Blanks cells `from` to `to` - 1 in colour 7 and puts the cursor and the colour back.
void blank_cells(platform::Screen& screen, int from, int to) {
  if (to <= from) return;
  const int cursor_row = screen.cursor_row();
  const int cursor_column = screen.cursor_column();
  const int colour = screen.text_colour();
  screen.locate(from / platform::text_columns + 1, from % platform::text_columns + 1);
  screen.set_text_colour(7);
  screen.print(std::string(static_cast<std::size_t>(to - from), ' '), platform::LineEnd::no);
  screen.set_text_colour(colour);
  screen.locate(cursor_row, cursor_column);
}

bool is_field_row(const App& app, int row) {
  return row >= 1 && row < static_cast<int>(app.s.text_field_end.size());
}

}  // namespace

void end_text_field(App& app, int row) {
  if (!is_field_row(app, row)) return;
  auto& screen = app.m.screen;
  const int end = cursor_index(screen);
  blank_cells(screen, end, previous_end(app, row));
  app.s.text_field_end[static_cast<std::size_t>(row)] = static_cast<std::int16_t>(end);
}

void end_line_field(App& app, int row, int last_column) {
  if (!is_field_row(app, row)) return;
  auto& screen = app.m.screen;
  const int end = cursor_index(screen);
  const int previous = previous_end(app, row);
  if (previous > row * platform::text_columns) {
    blank_cells(screen, std::max(end, (row - 1) * platform::text_columns + last_column), previous);
  }
  app.s.text_field_end[static_cast<std::size_t>(row)] = static_cast<std::int16_t>(end);
}

}  // namespace core
