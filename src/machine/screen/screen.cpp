// Graphics, text layer and composition of the program's screen.
#include "machine/screen/screen.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "machine/screen/block.hpp"
#include "machine/screen/font.hpp"
#include "machine/screen/number_picture.hpp"
#include "texts/text_encoding.hpp"

namespace platform {
namespace {

constexpr std::size_t pixel_index(int x, int y) {
  return static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x);
}

// Nearest whole pixel of a real coordinate (halves go up).
int round_pixel(float v) {
  return static_cast<int>(std::floor(v + 0.5f));
}

// Lines are cut to this box before they are turned into integers: wide enough that every line
// through the visible screen keeps its exact pixels, small enough that no integer overflows.
constexpr float safe_low = -4096.0f;
constexpr float safe_high = 4096.0f;

// Liang-Barsky clipping of the segment to the safe box; false when nothing is left.
bool clip_to_safe_box(float& x0, float& y0, float& x1, float& y1) {
  double t0 = 0.0;
  double t1 = 1.0;
  const double dx = static_cast<double>(x1) - x0;
  const double dy = static_cast<double>(y1) - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {static_cast<double>(x0) - safe_low, safe_high - static_cast<double>(x0),
                       static_cast<double>(y0) - safe_low, safe_high - static_cast<double>(y0)};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    if (t0 > t1) return false;
  }
  const double ox = x0;
  const double oy = y0;
  if (t0 > 0.0) {
    x0 = static_cast<float>(ox + t0 * dx);
    y0 = static_cast<float>(oy + t0 * dy);
  }
  if (t1 < 1.0) {
    x1 = static_cast<float>(ox + t1 * dx);
    y1 = static_cast<float>(oy + t1 * dy);
  }
  // With enormous end points the intersection loses its precision; keep it inside the box so
  // that the conversion to integers stays defined.
  x0 = std::clamp(x0, safe_low, safe_high);
  y0 = std::clamp(y0, safe_low, safe_high);
  x1 = std::clamp(x1, safe_low, safe_high);
  y1 = std::clamp(y1, safe_low, safe_high);
  return true;
}

// The mouse pointer: an arrow of our own, '#' outline (black) and 'o' face (white).
constexpr const char* pointer_shape[] = {"#",         "##",         "#o#",         "#oo#",
                                         "#ooo#",     "#oooo#",     "#ooooo#",     "#oooooo#",
                                         "#ooooooo#", "#oooooooo#", "#ooooo#####", "#oo#oo#",
                                         "#o# #oo#",  "##  #oo#",   "#    #oo#",   "      ##"};

}  // namespace

std::uint32_t palette_rgb(std::uint16_t code) {
  const std::uint32_t g = (code >> 8) & 15;
  const std::uint32_t r = (code >> 4) & 15;
  const std::uint32_t b = code & 15;
  return ((r * 17) << 16) | ((g * 17) << 8) | (b * 17);
}

std::uint32_t text_hue_rgb(int hue) {
  static constexpr std::uint32_t hues[8] = {0x000000, 0x0000FF, 0x00FF00, 0x00FFFF,
                                            0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
  return hues[hue & 7];
}

namespace {

// The clear scheme's colours for the roles, as 0x00RRGGBB. Chosen with a simulation of protan,
// deutan and tritan vision (Machado, Oliveira and Fernandes 2009, full severity, on linear RGB):
// every pair is more than 25 apart in CIEDE2000 for all four kinds of vision, and the current
// function stays a yellow, the slots green, light blue and red, the afterimages blue.
constexpr std::uint32_t clear_afterimage = 0x1034BC;
constexpr std::uint32_t clear_green = 0x3D9883;
constexpr std::uint32_t clear_light_blue = 0x83FBFF;
constexpr std::uint32_t clear_red = 0xED280B;
constexpr std::uint32_t clear_yellow = 0xFFE518;
constexpr std::uint32_t clear_standard_background = 0x000020;
constexpr std::uint32_t clear_vertex_background = 0x480E01;

// Entries and text hues 1-7 with a role: 0 where the scheme keeps the usual colour.
constexpr std::uint32_t clear_roles[8] = {
    0, clear_afterimage, clear_green, clear_light_blue, clear_red, 0, clear_yellow, 0};

// The codes palette entry 0 holds as the background of the standard and of the vertex form.
constexpr std::uint16_t standard_background_code = 0x005;
constexpr std::uint16_t vertex_background_code = 0x070;

}  // namespace

std::uint32_t shown_palette_rgb(ColourScheme scheme, int entry, std::uint16_t code) {
  if (scheme == ColourScheme::clear) {
    if (entry == 0 && code == standard_background_code) return clear_standard_background;
    if (entry == 0 && code == vertex_background_code) return clear_vertex_background;
    if (entry > 0 && entry < 8 && code == start_palette[static_cast<std::size_t>(entry)] &&
        clear_roles[entry] != 0) {
      return clear_roles[entry];
    }
  }
  return palette_rgb(code);
}

std::uint32_t shown_text_hue_rgb(ColourScheme scheme, int hue) {
  hue &= 7;
  if (scheme == ColourScheme::clear && clear_roles[hue] != 0) return clear_roles[hue];
  return text_hue_rgb(hue);
}

Screen::Screen()
    : pixels_(static_cast<std::size_t>(screen_width) * screen_height, 0),
      cells_(static_cast<std::size_t>(text_columns) * text_rows),
      print_memos_(static_cast<std::size_t>(text_columns) * text_rows) {
  palette_ = start_palette;
}

void Screen::select_mode() {
  palette_ = start_palette;
  clip_ = {0, 0, screen_width - 1, screen_height - 1};
  std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
  std::fill(cells_.begin(), cells_.end(), TextCell{});
  text_changed_all_rows();
  ++text_clears_;
  cursor_row_ = 0;
  cursor_column_ = 0;
  rows_changed(all_rows);
}

void Screen::set_palette(int entry, int code) {
  auto& slot = palette_[static_cast<std::size_t>(entry & 15)];
  const auto value = static_cast<std::uint16_t>(code & 0xFFF);
  if (slot != value) {
    slot = value;
    rows_changed(all_rows);
  }
}

void Screen::clear() {
  for (int y = clip_.y0; y <= clip_.y1; ++y) fill_row(y, clip_.x0, clip_.x1, 0);
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (cells_[i] != TextCell{}) {
      cells_[i] = TextCell{};
      text_row_changed(static_cast<int>(i / text_columns));
    }
  }
  text_changed_all_rows();
  ++text_clears_;
  cursor_row_ = 0;
  cursor_column_ = 0;
}

void Screen::set_clip(int x0, int y0, int x1, int y1) {
  x0 = std::clamp(x0, 0, screen_width - 1);
  x1 = std::clamp(x1, 0, screen_width - 1);
  y0 = std::clamp(y0, 0, screen_height - 1);
  y1 = std::clamp(y1, 0, screen_height - 1);
  clip_ = {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

void Screen::plot(int x, int y, int colour) {
  if (!clip_.contains(x, y)) return;
  auto& p = pixels_[pixel_index(x, y)];
  const auto value = static_cast<std::uint8_t>(colour & 15);
  if (p != value) {
    p = value;
    // Most points go on rows already changed (a line, a curve): those cost one look.
    if (!row_changed_[static_cast<std::size_t>(y)]) rows_changed({y, y});
  }
}

void Screen::fill_row(int y, int x0, int x1, int colour) {
  if (x0 > x1) return;
  const auto value = static_cast<std::uint8_t>(colour & 15);
  const auto from = pixels_.begin() + static_cast<std::ptrdiff_t>(pixel_index(x0, y));
  const auto to = from + (x1 - x0 + 1);
  if (!row_changed_[static_cast<std::size_t>(y)] &&
      std::any_of(from, to, [value](std::uint8_t p) { return p != value; })) {
    rows_changed({y, y});
  }
  std::fill(from, to, value);
}

void Screen::set_pixel(int x, int y, int colour) {
  plot(x, y, colour);
}

int Screen::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= screen_width || y >= screen_height) return 0;
  return pixels_[pixel_index(x, y)];
}

template <typename Plot>
void Screen::bresenham(float x0, float y0, float x1, float y1, Plot plot_point) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  if (!clip_to_safe_box(x0, y0, x1, y1)) return;
  int ax = round_pixel(x0);
  int ay = round_pixel(y0);
  const int bx = round_pixel(x1);
  const int by = round_pixel(y1);
  // Bresenham over the whole (safe) segment; plot() cuts what lies outside the clip.
  const int dx = std::abs(bx - ax);
  const int dy = -std::abs(by - ay);
  const int sx = ax < bx ? 1 : -1;
  const int sy = ay < by ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    plot_point(ax, ay);
    if (ax == bx && ay == by) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      ax += sx;
    }
    if (e2 <= dx) {
      err += dx;
      ay += sy;
    }
  }
}

void Screen::line(float x0, float y0, float x1, float y1, int colour) {
  bresenham(x0, y0, x1, y1, [this, colour](int x, int y) { plot(x, y, colour); });
}

void Screen::line(float x0, float y0, float x1, float y1, int colour, LinePattern& pattern) {
  if (pattern.marks.empty()) {
    line(x0, y0, x1, y1, colour);
    return;
  }
  bool first = true;
  bresenham(x0, y0, x1, y1, [&](int x, int y) {
    // The start of a line that goes on from the last one is that line's end point, already
    // counted.
    const bool repeated = first && pattern.has_last && x == pattern.last_x && y == pattern.last_y;
    first = false;
    pattern.has_last = true;
    pattern.last_x = x;
    pattern.last_y = y;
    if (repeated) return;
    if (pattern.marks[pattern.phase] == '#') plot(x, y, colour);
    pattern.phase = (pattern.phase + 1) % pattern.marks.size();
  });
}

void Screen::box(int x0, int y0, int x1, int y1, int colour) {
  const auto fx0 = static_cast<float>(x0);
  const auto fy0 = static_cast<float>(y0);
  const auto fx1 = static_cast<float>(x1);
  const auto fy1 = static_cast<float>(y1);
  line(fx0, fy0, fx1, fy0, colour);
  line(fx1, fy0, fx1, fy1, colour);
  line(fx1, fy1, fx0, fy1, colour);
  line(fx0, fy1, fx0, fy0, colour);
}

void Screen::fill_box(int x0, int y0, int x1, int y1, int colour) {
  const int left = std::max(std::min(x0, x1), clip_.x0);
  const int right = std::min(std::max(x0, x1), clip_.x1);
  const int top = std::max(std::min(y0, y1), clip_.y0);
  const int bottom = std::min(std::max(y0, y1), clip_.y1);
  for (int y = top; y <= bottom; ++y) fill_row(y, left, right, colour);
}

void Screen::flood_fill(int x, int y, int paint, int border) {
  if (!clip_.contains(x, y)) return;
  const int paint_colour = paint & 15;
  const int border_colour = border & 15;
  if (pixel(x, y) == border_colour) return;
  // Scanline fill over the pixels that are not the border colour, inside the clip.
  std::vector<std::uint8_t> seen(pixels_.size(), 0);
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [sx, sy] = stack.back();
    stack.pop_back();
    if (seen[pixel_index(sx, sy)] || pixel(sx, sy) == border_colour) continue;
    int left = sx;
    while (left - 1 >= clip_.x0 && pixel(left - 1, sy) != border_colour &&
           !seen[pixel_index(left - 1, sy)])
      --left;
    int right = sx;
    while (right + 1 <= clip_.x1 && pixel(right + 1, sy) != border_colour &&
           !seen[pixel_index(right + 1, sy)])
      ++right;
    for (int px = left; px <= right; ++px) {
      seen[pixel_index(px, sy)] = 1;
      plot(px, sy, paint_colour);
      for (int ny : {sy - 1, sy + 1}) {
        if (ny < clip_.y0 || ny > clip_.y1) continue;
        if (!seen[pixel_index(px, ny)] && pixel(px, ny) != border_colour)
          stack.emplace_back(px, ny);
      }
    }
  }
}

void Screen::circle(float cx, float cy, float radius, int colour) {
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(radius) || radius < 0) return;
  if (std::fabs(cx) > safe_high || std::fabs(cy) > safe_high || radius > safe_high) return;
  const int x0 = round_pixel(cx);
  const int y0 = round_pixel(cy);
  const int r = round_pixel(radius);
  // Midpoint circle.
  int x = r;
  int y = 0;
  int err = 1 - r;
  while (x >= y) {
    const int pts[8][2] = {{x0 + x, y0 + y}, {x0 + y, y0 + x}, {x0 - y, y0 + x}, {x0 - x, y0 + y},
                           {x0 - x, y0 - y}, {x0 - y, y0 - x}, {x0 + y, y0 - x}, {x0 + x, y0 - y}};
    for (const auto& p : pts) plot(p[0], p[1], colour);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

void Screen::put_block(int x, int y, std::span<const std::uint8_t> block, PutMode mode) {
  if (check_block(block)) return;  // callers check first; an unchecked bad block draws nothing
  const int width = block_width(block);
  const int height = block_height(block);
  for (int row = 0; row < height; ++row) {
    const int py = y + row;
    if (py < clip_.y0 || py > clip_.y1) continue;
    for (int col = 0; col < width; ++col) {
      const int px = x + col;
      if (px < clip_.x0 || px > clip_.x1) continue;
      const int value = block_pixel(block, col, row);
      const int under = pixel(px, py);
      switch (mode) {
        case PutMode::copy:
          plot(px, py, value);
          break;
        case PutMode::bit_or:
          plot(px, py, under | value);
          break;
        case PutMode::bit_xor:
          plot(px, py, under ^ value);
          break;
      }
    }
  }
}

void Screen::locate(int row, int column) {
  cursor_row_ = std::clamp(row, 1, text_rows) - 1;
  cursor_column_ = std::clamp(column, 1, text_columns) - 1;
}

const TextCell& Screen::cell(int row, int column) const {
  row = std::clamp(row, 1, text_rows);
  column = std::clamp(column, 1, text_columns);
  return cells_[static_cast<std::size_t>(row - 1) * text_columns +
                static_cast<std::size_t>(column - 1)];
}

void Screen::restore_text(const std::vector<TextCell>& saved, int row, int first_column,
                          int last_column) {
  if (saved.size() != cells_.size() || row < 1 || row > text_rows) return;
  first_column = std::max(first_column, 1);
  last_column = std::min(last_column, text_columns);
  const std::size_t start = static_cast<std::size_t>(row - 1) * text_columns;
  for (int column = first_column; column <= last_column; ++column) {
    TextCell value = saved[start + static_cast<std::size_t>(column - 1)];
    const bool cut_left = column == first_column && value.continuation;
    const bool cut_right =
        column == last_column && !value.continuation && shift_jis_columns(value.character) == 2;
    if (cut_left || cut_right) value = TextCell{U' ', value.colour, false};
    write_cell(row - 1, column - 1, value);
  }
}

void Screen::write_cell(int row, int column, const TextCell& value) {
  auto& c = cells_[static_cast<std::size_t>(row) * text_columns + static_cast<std::size_t>(column)];
  if (c != value) {
    c = value;
    text_row_changed(row);
    ++row_generation_[static_cast<std::size_t>(row)];
  }
}

void Screen::rows_changed(RowRange rows) {
  changed_rows_.add(rows.first, rows.last);
  for (int y = rows.first; y <= rows.last; ++y) row_changed_[static_cast<std::size_t>(y)] = true;
}

void Screen::mark_clean() {
  for (int y = changed_rows_.first; y <= changed_rows_.last; ++y) {
    row_changed_[static_cast<std::size_t>(y)] = false;
  }
  changed_rows_ = {};
}

void Screen::changed_row_runs(std::vector<RowRange>& runs) const {
  RowRange run;
  for (int y = changed_rows_.first; y <= changed_rows_.last; ++y) {
    if (row_changed_[static_cast<std::size_t>(y)]) {
      run.add(y, y);
    } else if (!run.empty()) {
      runs.push_back(run);
      run = {};
    }
  }
  if (!run.empty()) runs.push_back(run);
}

void Screen::text_row_changed(int row) {
  rows_changed({row * glyph_rows, row * glyph_rows + glyph_rows - 1});
}

void Screen::text_changed_all_rows() {
  for (auto& g : row_generation_) ++g;
}

void Screen::new_line() {
  cursor_column_ = 0;
  if (cursor_row_ < text_rows - 1) {
    ++cursor_row_;
    return;
  }
  // Line end on the last row: the text layer scrolls up by one row.
  std::move(cells_.begin() + text_columns, cells_.end(), cells_.begin());
  std::fill(cells_.end() - text_columns, cells_.end(), TextCell{});
  text_changed_all_rows();
  rows_changed(all_rows);
}

void Screen::put_character(char32_t cp) {
  const int width = shift_jis_columns(cp);
  // A cursor past column 80, or a double-width character that would not fit, continues on
  // the next row.
  if (cursor_column_ + width > text_columns) new_line();
  // Overwriting half of a double-width character blanks its other half (unless this character
  // covers that half too: then nothing changes when the same text is printed again).
  const int first = cursor_column_;
  const int last = cursor_column_ + width - 1;
  auto blank_partner = [&](int column) {
    const TextCell& existing = cells_[static_cast<std::size_t>(cursor_row_) * text_columns +
                                      static_cast<std::size_t>(column)];
    int partner = -1;
    if (existing.continuation) {
      partner = column - 1;
    } else if (shift_jis_columns(existing.character) == 2) {
      partner = column + 1;
    }
    if (partner < 0 || partner >= text_columns || (partner >= first && partner <= last)) return;
    write_cell(cursor_row_, partner, TextCell{U' ', existing.colour, false});
  };
  blank_partner(first);
  if (width == 2) blank_partner(last);
  const auto colour = static_cast<std::uint8_t>(text_colour_);
  write_cell(cursor_row_, cursor_column_, TextCell{cp, colour, false});
  if (width == 2) write_cell(cursor_row_, cursor_column_ + 1, TextCell{cp, colour, true});
  cursor_column_ += width;
}

void Screen::print(std::string_view utf8, LineEnd end) {
  // The program repaints many texts on every poll (the help area, the panel highlight). A text
  // printed at the same place in the same colour as last time, on a row that has not changed
  // since, would change nothing: it only moves the cursor.
  const int row = cursor_row_;
  PrintMemo& memo = print_memos_[static_cast<std::size_t>(row) * text_columns +
                                 static_cast<std::size_t>(cursor_column_)];
  const auto colour = static_cast<std::uint8_t>(text_colour_);
  const auto generation = row_generation_[static_cast<std::size_t>(row)];
  if (memo.end_column >= 0 && memo.colour == colour && memo.generation == generation &&
      memo.text == utf8) {
    cursor_column_ = memo.end_column;
  } else {
    for (std::size_t i = 0; i < utf8.size();) {
      const char32_t cp = next_utf8(utf8, i);
      // The same character in the same colour already there (both halves of a double-width
      // one) is left as it is.
      const int width = shift_jis_columns(cp);
      if (cursor_column_ + width <= text_columns) {
        const std::size_t at = static_cast<std::size_t>(cursor_row_) * text_columns +
                               static_cast<std::size_t>(cursor_column_);
        if (cells_[at] == TextCell{cp, colour, false} &&
            (width == 1 || cells_[at + 1] == TextCell{cp, colour, true})) {
          cursor_column_ += width;
          continue;
        }
      }
      put_character(cp);
    }
    // Only a text that stayed on its row is remembered (one that wrapped changed two rows).
    if (cursor_row_ == row) {
      memo.text.assign(utf8);
      memo.colour = colour;
      memo.end_column = cursor_column_;
      memo.generation = row_generation_[static_cast<std::size_t>(row)];
    } else {
      memo.end_column = -1;
    }
  }
  if (end == LineEnd::yes) {
    new_line();
  } else if (cursor_column_ >= text_columns) {
    new_line();  // a text that reaches column 80 continues on the next row
  }
}

void Screen::print_number(float value, std::string_view picture, LineEnd end) {
  // The help area prints the same number on every poll: the last picture is kept.
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  if (!number_memo_valid_ || bits != number_memo_bits_ || picture != number_memo_picture_) {
    number_memo_text_ = format_picture(value, picture);
    number_memo_picture_.assign(picture);
    number_memo_bits_ = bits;
    number_memo_valid_ = true;
  }
  print(number_memo_text_, end);
}

void Screen::set_colour_scheme(ColourScheme scheme) {
  if (scheme_ == scheme) return;
  scheme_ = scheme;
  rows_changed(all_rows);
}

bool Screen::has_blinking_text() const {
  return std::any_of(cells_.begin(), cells_.end(), [](const TextCell& c) {
    return c.colour >= 16 && (c.character != U' ' || (c.colour & 8));
  });
}

void Screen::compose(std::span<std::uint32_t> out, bool blink_lit, bool pointer_shown,
                     int pointer_x, int pointer_y) const {
  compose_rows(out, blink_lit, all_rows);
  if (pointer_shown) draw_pointer(out, pointer_x, pointer_y);
}

void Screen::compose_rows(std::span<std::uint32_t> out, bool blink_lit, RowRange rows) const {
  const int top = std::max(rows.first, 0);
  const int bottom = std::min(rows.last, screen_height - 1);
  if (bottom < top) return;
  std::array<std::uint32_t, 16> rgb{};
  for (std::size_t i = 0; i < 16; ++i) {
    rgb[i] = shown_palette_rgb(scheme_, static_cast<int>(i), palette_[i]);
  }
  for (auto i = pixel_index(0, top); i < pixel_index(0, bottom + 1); ++i) out[i] = rgb[pixels_[i]];

  for (int row = top / glyph_rows; row <= bottom / glyph_rows; ++row) {
    // The glyph lines of this text row that lie inside the rows composed.
    const int first_line = std::max(top - row * glyph_rows, 0);
    const int last_line = std::min(bottom - row * glyph_rows, glyph_rows - 1);
    for (int column = 0; column < text_columns; ++column) {
      const TextCell& c =
          cells_[static_cast<std::size_t>(row) * text_columns + static_cast<std::size_t>(column)];
      const bool reverse = (c.colour & 8) != 0;
      const bool blinking = c.colour >= 16;
      if (blinking && !blink_lit) continue;
      if (c.character == U' ' && !reverse) continue;  // a plain space is transparent
      const std::uint32_t hue = shown_text_hue_rgb(scheme_, c.colour & 7);
      const Glyph* glyph = find_glyph(c.character);
      int glyph_column = 0;  // which 8-pixel half of the glyph this cell shows
      if (c.continuation) glyph_column = 1;
      for (int gy = first_line; gy <= last_line; ++gy) {
        std::uint8_t bits = 0;
        if (glyph != nullptr && glyph_column < glyph->columns) {
          bits = glyph->bits[static_cast<std::size_t>(gy * glyph->columns + glyph_column)];
        }
        for (int gx = 0; gx < 8; ++gx) {
          const bool on = ((bits >> (7 - gx)) & 1) != 0;
          if (on != reverse) {
            out[pixel_index(column * 8 + gx, row * glyph_rows + gy)] = hue;
          }
        }
      }
    }
  }
}

void Screen::draw_pointer(std::span<std::uint32_t> out, int x, int y) {
  for (int py = 0; py < pointer_height; ++py) {
    const std::string_view shape_row = pointer_shape[py];
    for (int px = 0; px < static_cast<int>(shape_row.size()); ++px) {
      const char ch = shape_row[static_cast<std::size_t>(px)];
      const int sx = x + px;
      const int sy = y + py;
      if (ch == ' ' || sx < 0 || sy < 0 || sx >= screen_width || sy >= screen_height) continue;
      out[pixel_index(sx, sy)] = ch == '#' ? 0x000000 : 0xFFFFFF;
    }
  }
}

}  // namespace platform
