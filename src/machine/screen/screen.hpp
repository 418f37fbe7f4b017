// The program's screen: 640 x 400 indexed pixels with a 16-entry analogue palette and
// an 80 x 25 text layer over them.
//
// All drawing is clipped to the clip rectangle (viewport), given in absolute pixel coordinates.
// Clearing the screen clears the text layer and the graphics inside the clip rectangle. The
// screen also composes what the pupil sees: the graphics through the palette, the text layer on
// top, and the mouse pointer over everything. Writes that change nothing leave the screen clean,
// so an unchanged screen is never presented twice.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/seam/types.hpp"

namespace platform {

// One cell of the text layer. A double-width character occupies two cells: the left one holds
// the character, the right one is marked as its continuation.
struct TextCell {
  char32_t character = U' ';
  std::uint8_t colour = 7;
  bool continuation = false;
  bool operator==(const TextCell&) const = default;
};

// The start values of the palette: 0 black, 1-7 blue, green, light blue, red, magenta,
// yellow and white at full intensity; 8 grey and 9-15 the bright versions of 1-7.
inline constexpr std::array<std::uint16_t, 16> start_palette = {
    0x000, 0x00F, 0xF00, 0xF0F, 0x0F0, 0x0FF, 0xFF0, 0xFFF,
    0x777, 0x77F, 0xF77, 0xF7F, 0x7F7, 0x7FF, 0xFF7, 0xFFF};

// 0x00RRGGBB of a 12-bit 0xGRB code; intensity n shows as 17 * n.
std::uint32_t palette_rgb(std::uint16_t code);

// 0x00RRGGBB of text hue 0-7 (black, blue, green, light blue, red, magenta, yellow, white).
std::uint32_t text_hue_rgb(int hue);

// How the screen shows its colours. The colour numbers are the same in both; only the RGB a
// pupil sees differs. `clear` keeps the current function, the three slots, the afterimages and
// the two form backgrounds far apart for protan, deutan and tritan eyes as well as for normal
// vision (and the program adds a dot pattern per slot, so that colour is not the only cue).
enum class ColourScheme { standard, clear };

// The RGB the pupil sees for palette entry `entry` holding `code`, and for text hue `hue`, in a
// scheme. The clear scheme changes the roles' colours only: entries 1-4 and 6 while they hold
// their start values, entry 0 while it holds a form's background, and text hues 1-4 and 6.
std::uint32_t shown_palette_rgb(ColourScheme scheme, int entry, std::uint16_t code);
std::uint32_t shown_text_hue_rgb(ColourScheme scheme, int hue);

// A dot pattern for lines: '#' plots a point, anything else leaves it out. The pattern runs on
// from one line to the next, and a line that starts where the last one ended does not count
// that point twice, so a polyline shows one even pattern.
struct LinePattern {
  std::string_view marks;
  std::size_t phase = 0;
  bool has_last = false;
  int last_x = 0;
  int last_y = 0;
};

class Screen {
 public:
  Screen();

  // Graphics mode: palette back to the start values, clip rectangle the whole screen,
  // graphics and text cleared.
  void select_mode();

  void set_palette(int entry, int code);
  int palette(int entry) const { return palette_[static_cast<std::size_t>(entry & 15)]; }

  // Clears the text layer and the graphics inside the clip rectangle.
  void clear();
  // How often the text layer has been cleared (by clear() or select_mode()), so that a caller
  // can tell whether text it printed earlier can still be on the screen.
  std::uint32_t text_clears() const { return text_clears_; }
  void set_clip(int x0, int y0, int x1, int y1);
  void set_clip(const Rect& r) { set_clip(r.x0, r.y0, r.x1, r.y1); }
  Rect clip() const { return clip_; }

  // Graphics, all clipped. Real end points are rounded to the nearest pixel; the line is cut to
  // a safe range in floating point first, so any end point is harmless (non-finite ones draw
  // nothing).
  void line(float x0, float y0, float x1, float y1, int colour);
  // The same points as line(), some left out as `pattern` says (an empty pattern leaves none
  // out).
  void line(float x0, float y0, float x1, float y1, int colour, LinePattern& pattern);
  void box(int x0, int y0, int x1, int y1, int colour);
  void fill_box(int x0, int y0, int x1, int y1, int colour);
  void fill_box(const Rect& r, int colour) { fill_box(r.x0, r.y0, r.x1, r.y1, colour); }
  // Paints the region around (x, y) bounded by `border`. Paint values outside 0-15 keep their
  // low four bits (the dialog's 4095 paints the bright colour 15).
  void flood_fill(int x, int y, int paint, int border);
  void circle(float cx, float cy, float radius, int colour);
  // Combines a block (see block.hpp) with the screen at top-left (x, y). The block must have
  // been checked; parts outside the clip rectangle are cut off.
  void put_block(int x, int y, std::span<const std::uint8_t> block, PutMode mode);
  void set_pixel(int x, int y, int colour);
  int pixel(int x, int y) const;

  // Text layer (rows 1-25, columns 1-80 as the program counts them).
  void locate(int row, int column);
  int cursor_row() const { return cursor_row_ + 1; }
  int cursor_column() const { return cursor_column_ + 1; }
  void set_text_colour(int colour) { text_colour_ = colour & 31; }
  int text_colour() const { return text_colour_; }
  void print(std::string_view utf8, LineEnd end = LineEnd::yes);
  void print_number(float value, std::string_view picture, LineEnd end = LineEnd::yes);
  const TextCell& cell(int row, int column) const;
  // A copy of the whole text layer, and putting columns first-last of a row back from one: a
  // dialog gives back the cells that its lines ran over. A double-width character cut by the
  // edge of the columns is blanked rather than left half.
  std::vector<TextCell> text_layer() const { return cells_; }
  void restore_text(const std::vector<TextCell>& saved, int row, int first_column, int last_column);

  // The scheme compose() shows the colours in.
  void set_colour_scheme(ColourScheme scheme);
  ColourScheme colour_scheme() const { return scheme_; }

  // Composition: 640 x 400 pixels as 0x00RRGGBB. `blink_lit` chooses the phase of blinking
  // text; the pointer is drawn when `pointer_shown`.
  void compose(std::span<std::uint32_t> out, bool blink_lit, bool pointer_shown, int pointer_x,
               int pointer_y) const;
  // Draws the mouse pointer into a composed picture with its tip at (x, y); it covers at most
  // pointer_width x pointer_height pixels from there.
  static void draw_pointer(std::span<std::uint32_t> out, int x, int y);
  // Composes only the pixel rows `rows` (no pointer); the rest of `out` is left as it is.
  void compose_rows(std::span<std::uint32_t> out, bool blink_lit, RowRange rows) const;
  static constexpr int pointer_width = 11;
  static constexpr int pointer_height = 16;

  // True when something visible changed since the last call of mark_clean().
  bool dirty() const { return !changed_rows_.empty(); }
  // The pixel rows where something visible may have changed since then (every row after a
  // change of the palette, the colours or the mode, or a scroll of the text layer): from the
  // first to the last, and as the runs of rows between which nothing changed (appended to
  // `runs`, top to bottom). Empty when the screen is clean.
  RowRange changed_rows() const { return changed_rows_; }
  void changed_row_runs(std::vector<RowRange>& runs) const;
  void mark_clean();
  // True when some cell blinks (the composed picture then changes with the phase).
  bool has_blinking_text() const;
  // A number that changes whenever a cell of text row `row` (1-25) changes.
  std::uint64_t row_generation(int row) const {
    return row_generation_[static_cast<std::size_t>(std::clamp(row, 1, text_rows) - 1)];
  }

 private:
  void put_character(char32_t cp);
  void new_line();
  void write_cell(int row, int column, const TextCell& cell);
  void plot(int x, int y, int colour);
  // Paints pixels x0..x1 of row y, all inside the clip, as plot() would one by one.
  void fill_row(int y, int x0, int x1, int colour);
  void text_changed_all_rows();
  // Something visible changed in these pixel rows, or in the 16 pixel rows of text row `row`
  // (0-24).
  void rows_changed(RowRange rows);
  void text_row_changed(int row);
  template <typename Plot>
  void bresenham(float x0, float y0, float x1, float y1, Plot plot_point);

  // The last text printed from each cell, for repaints that change nothing: valid while its
  // row's generation (counted up by every change of a cell of the row) is the same.
  struct PrintMemo {
    std::string text;
    int end_column = -1;  // cursor after the text; -1 when nothing is remembered
    std::uint8_t colour = 0;
    std::uint64_t generation = 0;
  };

  std::vector<std::uint8_t> pixels_;
  std::array<std::uint16_t, 16> palette_{};
  Rect clip_{0, 0, screen_width - 1, screen_height - 1};
  std::vector<TextCell> cells_;
  std::vector<PrintMemo> print_memos_;
  std::array<std::uint64_t, text_rows> row_generation_{};
  // The last number printed through a picture and its text.
  bool number_memo_valid_ = false;
  std::uint32_t number_memo_bits_ = 0;
  std::string number_memo_picture_;
  std::string number_memo_text_;
  int cursor_row_ = 0;
  int cursor_column_ = 0;
  int text_colour_ = 7;
  ColourScheme scheme_ = ColourScheme::standard;
  std::uint32_t text_clears_ = 0;
  RowRange changed_rows_ = all_rows;
  std::array<bool, screen_height> row_changed_ = all_rows_changed();
  static constexpr std::array<bool, screen_height> all_rows_changed() {
    std::array<bool, screen_height> rows{};
    rows.fill(true);
    return rows;
  }
};

}  // namespace platform
