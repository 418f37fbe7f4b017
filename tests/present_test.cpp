// What a window or a page is shown: the frames the machine presents, whole, as the rows that
// changed or as the parts that a pointer move names, add up to the screen as composed with the
// pointer, whatever mix of pointer moves, hiding, showing and drawing came between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "machine/platform.hpp"

namespace {

using platform::RowRange;
using platform::ScreenRect;

constexpr int width = platform::screen_width;
constexpr int height = platform::screen_height;

// A host that keeps what it was shown, as a canvas does: a whole frame replaces it, a pointer
// move changes only the parts it names.
class CanvasHost : public platform::Host {
 public:
  double now = 0;
  platform::PointerState pointer{320, 200, false, false};
  std::vector<std::uint32_t> shown = std::vector<std::uint32_t>(width * height, 0);
  int whole_frames = 0;
  int pointer_moves = 0;

  double now_seconds() override { return now; }
  double time_of_day_seconds() override { return 0; }
  void wait_until(double t) override { now = std::max(now, t); }
  std::optional<platform::HostEventKind> next_event() override { return std::nullopt; }
  platform::PointerState read_pointer() override { return pointer; }
  void warp_pointer(int x, int y) override {
    pointer.x = x;
    pointer.y = y;
  }
  bool wants_frames() const override { return true; }
  void present(std::span<const std::uint32_t> frame) override {
    shown.assign(frame.begin(), frame.end());
    ++whole_frames;
  }
  void present_pointer_move(std::span<const std::uint32_t> frame,
                            std::span<const ScreenRect> changed) override {
    for (const ScreenRect& r : changed) {
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= width &&
                  r.y + r.h <= height)
          << r.x << "," << r.y << " " << r.w << "x" << r.h;
      for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
          shown[static_cast<std::size_t>(y * width + x)] =
              frame[static_cast<std::size_t>(y * width + x)];
        }
      }
    }
    ++pointer_moves;
  }
  void play(const platform::Tone&) override {}
  int tones_pending() override { return 0; }
};

TEST(Present, PointerMovesShowOnlyThePointersPlacesAndAddUpToTheScreen) {
  CanvasHost host;
  platform::Platform m(host);
  m.screen.select_mode();
  m.mouse.reset();
  m.screen.fill_box(3, 3, 399, 396, 1);
  m.screen.locate(2, 52);
  m.screen.print("ABC");
  m.mouse.show_pointer();

  enum class Step { move, hide, show, draw };
  struct Case {
    Step step;
    int x = 0;
    int y = 0;
  };
  // Moves that overlap the old place and that jump far, to the corners (where the pointer is
  // cut off by the screen's edges), with the pointer hidden and shown, and a drawing between.
  const Case cases[] = {
      {Step::move, 325, 204}, {Step::move, 0, 0},     {Step::move, 639, 399},
      {Step::move, 634, 390}, {Step::move, 100, 100}, {Step::hide},
      {Step::move, 120, 130}, {Step::show},           {Step::move, 122, 131},
      {Step::draw, 125, 135}, {Step::move, 140, 140}, {Step::move, 639, 0},
      {Step::move, 0, 399},   {Step::move, 300, 300},
  };
  std::vector<std::uint32_t> expected;
  int n = 0;
  for (const Case& c : cases) {
    switch (c.step) {
      case Step::move:
        host.pointer.x = c.x;
        host.pointer.y = c.y;
        break;
      case Step::hide:
        m.mouse.hide_pointer();
        break;
      case Step::show:
        m.mouse.show_pointer();
        break;
      case Step::draw:
        m.screen.fill_box(c.x, c.y, c.x + 20, c.y + 20, 14);
        break;
    }
    int row = 0;
    int column = 0;
    int left = 0;
    int right = 0;
    m.mouse.read_pointer(row, column, left, right);
    // The next poll finds nothing new and shows what changed before it blocks.
    m.mouse.read_pointer(row, column, left, right);
    m.compose(expected);
    EXPECT_TRUE(host.shown == expected) << "after step " << n;
    ++n;
  }
  // Only the first frame and the one after the drawing are whole.
  EXPECT_EQ(host.whole_frames, 2);
  EXPECT_GE(host.pointer_moves, 10);
}

// A canvas that takes from a frame only the rows it is told may have changed.
class RowCanvasHost : public CanvasHost {
 public:
  RowRange last_rows;  // from the first row of the last frame to its last
  void present_rows(std::span<const std::uint32_t> frame, std::span<const RowRange> rows) override {
    last_rows = {};
    for (const RowRange& run : rows) {
      EXPECT_TRUE(run.first >= 0 && run.last < height && !run.empty())
          << run.first << "-" << run.last;
      std::copy(frame.begin() + run.first * width, frame.begin() + (run.last + 1) * width,
                shown.begin() + run.first * width);
      last_rows.add(run.first, run.last);
    }
    presented_at = now;
    ++row_frames;
  }
  void present_pointer_move(std::span<const std::uint32_t> frame,
                            std::span<const ScreenRect> changed) override {
    CanvasHost::present_pointer_move(frame, changed);
    presented_at = now;
  }
  int row_frames = 0;
  double presented_at = 0;
};

TEST(Present, ChangedRowsAddUpToTheScreenAndAreFewForASmallChange) {
  RowCanvasHost host;
  platform::Platform m(host);
  m.screen.select_mode();
  m.mouse.reset();
  m.screen.fill_box(3, 3, 399, 396, 1);
  m.screen.locate(9, 52);
  m.screen.print("help text");
  m.mouse.show_pointer();

  enum class Step { move, print, hover, blink, draw, palette, hide, show, half_second };
  struct Case {
    Step step;
    int x = 0;  // where the pointer goes, or the text row and column
    int y = 0;
    const char* text = "";
    RowRange most = platform::all_rows;  // the rows the frame may name at most
  };
  // Texts that change on a row while the pointer hovers (as the help text does), next to the
  // pointer and far from it, blinking text through its phases, drawings and the palette.
  const Case cases[] = {
      {Step::move, 500, 150},
      {Step::print, 10, 52, "other help", {144, 165}},
      {Step::move, 505, 152},
      {Step::print, 12, 52, "a second row", {150, 191}},
      {Step::print, 2, 52, "far away", {16, 167}},
      {Step::move, 100, 380},
      {Step::print, 13, 52, "x", {192, 395}},
      // The pointer goes onto a button and the help text changes in the same frame, near the
      // pointer's old place and far from it.
      {Step::hover, 520, 60, "a button"},
      {Step::hover, 530, 170, "another button"},
      {Step::hover, 90, 390, "the graph"},
      {Step::move, 300, 10},
      {Step::draw, 200, 300, "", {10, 320}},
      {Step::palette},
      {Step::hide},
      {Step::print, 3, 1, "hidden", {32, 47}},
      {Step::show},
      {Step::move, 639, 399},
      {Step::print, 25, 70, "corner", {384, 399}},
      // While text blinks every wait ends at the next change of its phase.
      {Step::blink, 20, 2, "blinking"},
      {Step::half_second},
      {Step::print, 11, 52, "while it blinks"},
      {Step::move, 320, 200},
      {Step::half_second},
      {Step::move, 100, 100},
  };
  std::vector<std::uint32_t> expected;
  int n = 0;
  for (const Case& c : cases) {
    switch (c.step) {
      case Step::move:
        host.pointer.x = c.x;
        host.pointer.y = c.y;
        break;
      case Step::hover: {
        // The program reads the pointer's new place, then draws the help for it.
        host.pointer.x = c.x;
        host.pointer.y = c.y;
        int row = 0;
        int column = 0;
        int left = 0;
        int right = 0;
        m.mouse.read_pointer(row, column, left, right);
        m.screen.locate(10, 52);
        m.screen.print(c.text, platform::LineEnd::no);
        break;
      }
      case Step::print:
      case Step::blink:
        m.screen.set_text_colour(c.step == Step::blink ? 16 + 6 : 7);
        m.screen.locate(c.x, c.y);
        m.screen.print(c.text, platform::LineEnd::no);
        break;
      case Step::draw:
        m.screen.fill_box(c.x, c.y, c.x + 20, c.y + 20, 14);
        break;
      case Step::palette:
        m.screen.set_palette(1, 0x0F0);
        break;
      case Step::hide:
        m.mouse.hide_pointer();
        break;
      case Step::show:
        m.mouse.show_pointer();
        break;
      case Step::half_second:
        host.now += 0.5;
        break;
    }
    int row = 0;
    int column = 0;
    int left = 0;
    int right = 0;
    m.mouse.read_pointer(row, column, left, right);
    // The next poll finds nothing new and shows what changed before it blocks.
    m.mouse.read_pointer(row, column, left, right);
    // The screen as it was when last presented (blinking text in that phase).
    expected.resize(host.shown.size());
    m.screen.compose(expected, std::fmod(host.presented_at, 1.0) < 0.5, m.mouse.shown(),
                     m.mouse.x(), m.mouse.y());
    EXPECT_TRUE(host.shown == expected) << "after step " << n;
    if (c.most != platform::all_rows) {
      EXPECT_TRUE(host.last_rows.first >= c.most.first && host.last_rows.last <= c.most.last)
          << "after step " << n << ": rows " << host.last_rows.first << "-" << host.last_rows.last;
    }
    ++n;
  }
  // Every frame but the pointer moves went through the rows.
  EXPECT_EQ(host.whole_frames, 0);
  EXPECT_GE(host.row_frames, 12);
}

}  // namespace
