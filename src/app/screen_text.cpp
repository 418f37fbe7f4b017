// The screen's text for the mirror.
#include "app/screen_text.hpp"

#include "graph/graph_area.hpp"
#include "machine/screen/screen.hpp"
#include "texts/text_encoding.hpp"

namespace app {

namespace {

// A button's cell holds this private-use character, which means nothing when read as text.
// mirror_row gives a space in its place, as it does for the cells of a scale label that is still
// whole on the screen.
constexpr char32_t registration_button = U'\uE0AA';

// Whether the scale label stands on the screen as drawn (a curve's text or a dialog may have
// covered part of it).
bool label_shown(const platform::Screen& screen, const platform::TextCatalogue& texts,
                 const graph::ScaleLabel& label) {
  int column = label.column;
  for (const char32_t c : platform::decode_utf8(texts(label.text))) {
    // One differing character makes the whole label count as covered, so what is left of it is
    // then read out as ordinary text. The column is tested first, so no cell right of the last
    // column is asked for.
    if (column > platform::text_columns || screen.cell(label.row, column).character != c) {
      return false;
    }
    column += platform::shift_jis_columns(c);
  }
  return true;
}

bool in_shown_label(const platform::Screen& screen, const platform::TextCatalogue& texts, int row,
                    int column) {
  for (const graph::ScaleLabel& label : graph::scale_labels()) {
    if (label.row != row || column < label.column ||
        column >= label.column + platform::text_width(texts(label.text))) {
      continue;
    }
    // A covered label does not settle the answer, as another label may include the same cell.
    if (label_shown(screen, texts, label)) return true;
  }
  return false;
}

}  // namespace

std::string mirror_row(const platform::Screen& screen, int row, int first_column, int last_column,
                       const platform::TextCatalogue& texts) {
  std::string out;
  for (int column = first_column; column <= last_column; ++column) {
    const platform::TextCell& cell = screen.cell(row, column);
    // The second half of a double-width character, which was already written with its first half.
    if (cell.continuation) continue;
    if (cell.character == registration_button || in_shown_label(screen, texts, row, column)) {
      out += ' ';
    } else {
      platform::append_utf8(out, cell.character);
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace app
