// Small value types shared by the platform services and the program.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 400;
inline constexpr int text_columns = 80;
inline constexpr int text_rows = 25;

// Whether a print ends with a line end (cursor to column 1 of the next row) or stays after it.
enum class LineEnd { no, yes };

// The three ways a pixel block is combined with the screen.
enum class PutMode { copy, bit_or, bit_xor };

// A rectangle of pixels, both corners included.
struct Rect {
  int x0 = 0;
  int y0 = 0;
  int x1 = 0;
  int y1 = 0;
  bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  bool operator==(const Rect&) const = default;
};

// A run of whole pixel rows of the screen, first to last, both included; empty when last is
// before first.
struct RowRange {
  int first = 0;
  int last = -1;
  bool empty() const { return last < first; }
  // The range grown to hold rows a..b as well.
  void add(int a, int b) {
    if (b < a) return;
    if (empty()) {
      first = a;
      last = b;
    } else {
      first = a < first ? a : first;
      last = b > last ? b : last;
    }
  }
  bool operator==(const RowRange&) const = default;
};

// Every row of the screen, and the same as a list of runs.
inline constexpr RowRange all_rows{0, screen_height - 1};
inline constexpr std::span<const RowRange> every_row{&all_rows, 1};

}  // namespace platform
