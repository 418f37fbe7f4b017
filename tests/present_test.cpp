// What a window or a page is shown: the frames the machine presents, whole or as the parts that
// a pointer move names, add up to the screen as composed with the pointer, whatever mix of
// pointer moves, hiding, showing and drawing came between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "machine/platform.hpp"

namespace {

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

}  // namespace
