// The screen in a window of any size: where it lies, how window positions map to screen pixels,
// which parts of a frame changed, and the scaling of those parts alone.
#include "hosts/shared/window_layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "hosts/shared/frame_scaler.hpp"
#include "machine/seam/types.hpp"

namespace {

using platform::PixelRect;
using platform::ScaleMode;
using platform::screen_height;
using platform::screen_width;
using platform::WindowLayout;

constexpr std::size_t frame_pixels = static_cast<std::size_t>(screen_width) * screen_height;

struct LayoutCase {
  std::string name;
  int window_w, window_h, shown_height;
  ScaleMode mode;
  PixelRect expected;
};

const LayoutCase layout_cases[] = {
    {"whole_factor_fills_exactly", 1280, 800, 400, ScaleMode::fit, {0, 0, 1280, 800}},
    {"projector_fills_at_fitting_size", 1024, 768, 400, ScaleMode::fit, {0, 64, 1024, 640}},
    {"projector_whole_factors_only", 1024, 768, 400, ScaleMode::integer, {192, 184, 640, 400}},
    {"full_hd_fills", 1920, 1080, 400, ScaleMode::fit, {96, 0, 1728, 1080}},
    {"whole_factor_kept_when_it_nearly_fills", 1300, 820, 400, ScaleMode::fit, {10, 10, 1280, 800}},
    {"fractional_where_a_whole_factor_leaves_much_empty",
     2560,
     1440,
     400,
     ScaleMode::fit,
     {128, 0, 2304, 1440}},
    {"four_by_three", 1280, 1024, 480, ScaleMode::fit, {0, 32, 1280, 960}},
    {"small_window_shows_all_smaller", 400, 300, 400, ScaleMode::fit, {0, 25, 400, 250}},
    {"small_window_even_with_whole_factors", 400, 300, 400, ScaleMode::integer, {0, 25, 400, 250}},
};

class Layout : public testing::TestWithParam<LayoutCase> {};

TEST_P(Layout, ScreenIsCentredAtItsScale) {
  const LayoutCase& c = GetParam();
  const WindowLayout layout =
      platform::lay_out_window(c.window_w, c.window_h, c.shown_height, c.mode);
  EXPECT_EQ(layout.screen, c.expected);
}

TEST_P(Layout, TheFourCornersMapBothWays) {
  const LayoutCase& c = GetParam();
  const WindowLayout layout =
      platform::lay_out_window(c.window_w, c.window_h, c.shown_height, c.mode);
  const PixelRect& r = layout.screen;
  // A window smaller than the screen cannot show every screen pixel apart.
  if (r.w < screen_width || r.h < screen_height) {
    GTEST_SKIP() << "a " << r.w << " x " << r.h << " screen cannot show every pixel apart";
  }
  struct Corner {
    int wx, wy, sx, sy;
  };
  const Corner corners[] = {{r.x, r.y, 0, 0},
                            {r.x + r.w - 1, r.y, screen_width - 1, 0},
                            {r.x, r.y + r.h - 1, 0, screen_height - 1},
                            {r.x + r.w - 1, r.y + r.h - 1, screen_width - 1, screen_height - 1}};
  for (const Corner& corner : corners) {
    int sx = -1;
    int sy = -1;
    platform::window_to_screen(layout, corner.wx, corner.wy, sx, sy);
    EXPECT_EQ(sx, corner.sx) << corner.wx << "," << corner.wy;
    EXPECT_EQ(sy, corner.sy) << corner.wx << "," << corner.wy;
    int wx = -1;
    int wy = -1;
    platform::screen_to_window(layout, corner.sx, corner.sy, wx, wy);
    platform::window_to_screen(layout, wx, wy, sx, sy);
    EXPECT_EQ(sx, corner.sx);
    EXPECT_EQ(sy, corner.sy);
  }
  // On the bars the position is held at the screen's edge.
  int sx = -1;
  int sy = -1;
  platform::window_to_screen(layout, 0, 0, sx, sy);
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 0);
  platform::window_to_screen(layout, c.window_w - 1, c.window_h - 1, sx, sy);
  EXPECT_EQ(sx, screen_width - 1);
  EXPECT_EQ(sy, screen_height - 1);
}

INSTANTIATE_TEST_SUITE_P(Windows, Layout, testing::ValuesIn(layout_cases),
                         [](const testing::TestParamInfo<LayoutCase>& case_info) {
                           return case_info.param.name;
                         });

// A window-sized buffer with the whole frame scaled into it.
std::vector<std::uint32_t> scaled(const platform::FrameScaler& scaler,
                                  const std::vector<std::uint32_t>& frame) {
  const WindowLayout& layout = scaler.layout();
  std::vector<std::uint32_t> window(static_cast<std::size_t>(layout.window_w) *
                                    static_cast<std::size_t>(layout.window_h));
  scaler.scale(frame, {0, 0, screen_width, screen_height}, window.data(), layout.window_w * 4);
  return window;
}

std::uint32_t at(const std::vector<std::uint32_t>& window, const WindowLayout& layout, int x,
                 int y) {
  return window[static_cast<std::size_t>(y) * static_cast<std::size_t>(layout.window_w) +
                static_cast<std::size_t>(x)];
}

TEST(FrameScaler, AWholeFactorRepeatsEveryPixelAsASquare) {
  platform::FrameScaler scaler;
  scaler.set_layout(platform::lay_out_window(1280, 800, 400, ScaleMode::fit));
  std::vector<std::uint32_t> frame(frame_pixels);
  std::mt19937 random(7);
  for (auto& p : frame) p = random() & 0xFFFFFFu;
  const auto window = scaled(scaler, frame);
  for (int y = 0; y < 800; ++y) {
    for (int x = 0; x < 1280; ++x) {
      ASSERT_EQ(
          at(window, scaler.layout(), x, y),
          frame[static_cast<std::size_t>(y / 2) * screen_width + static_cast<std::size_t>(x / 2)])
          << x << "," << y;
    }
  }
}

TEST(FrameScaler, AFractionalSizeKeepsEdgesOnePixelWideAndEveryScreenPixelItsShare) {
  platform::FrameScaler scaler;
  scaler.set_layout(platform::lay_out_window(1024, 768, 400, ScaleMode::fit));  // 1.6 times
  const WindowLayout& layout = scaler.layout();
  // White columns one screen pixel wide on black, every fifth column.
  std::vector<std::uint32_t> frame(frame_pixels, 0);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; x += 5) {
      frame[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)] = 0xFFFFFFu;
    }
  }
  const auto window = scaled(scaler, frame);
  const int y = layout.screen.y + 100;
  for (int column = 0; column < screen_width; column += 5) {
    // The window pixels that show this screen column and its neighbours' halves.
    const int first = layout.screen.x + column * 8 / 5;
    int light = 0;
    int mixed = 0;
    long sum = 0;
    for (int x = std::max(layout.screen.x, first - 1); x <= first + 2; ++x) {
      const auto blue = static_cast<int>(at(window, layout, x, y) & 0xFF);
      sum += blue;
      if (blue == 255) ++light;
      if (blue > 0 && blue < 255) ++mixed;
    }
    // 1.6 window pixels of white: one pure, at most two mixed at its edges.
    EXPECT_GE(light, 1) << column;
    EXPECT_LE(mixed, 2) << column;
    EXPECT_NEAR(static_cast<double>(sum), 1.6 * 255, 3.0) << column;
  }
  // One colour stays that colour everywhere, joins included.
  std::vector<std::uint32_t> plain(frame_pixels, 0x123456u);
  const auto filled = scaled(scaler, plain);
  for (int wy = layout.screen.y; wy < layout.screen.y + layout.screen.h; ++wy) {
    for (int wx = layout.screen.x; wx < layout.screen.x + layout.screen.w; ++wx) {
      ASSERT_EQ(at(filled, layout, wx, wy), 0x123456u) << wx << "," << wy;
    }
  }
}

// Each window pixel is the mix of the screen pixels it covers, in proportion to the area it
// covers of each (computed exactly here), up to the rounding of the weights; at every size the
// program meets: full HD and 4K full screen, a projector, 4:3 and a whole factor.
TEST(FrameScaler, EveryWindowPixelIsTheAreaWeightedMixOfTheScreenPixelsItCovers) {
  struct Size {
    int w, h, shown_height;
  };
  for (const Size& size : {Size{1920, 1080, 400}, Size{3840, 2160, 400}, Size{1024, 768, 400},
                           Size{1366, 768, 480}, Size{1280, 800, 400}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + "/" +
                 std::to_string(size.shown_height));
    platform::FrameScaler scaler;
    scaler.set_layout(platform::lay_out_window(size.w, size.h, size.shown_height, ScaleMode::fit));
    const WindowLayout& layout = scaler.layout();
    std::vector<std::uint32_t> frame(frame_pixels);
    std::mt19937 random(5);
    for (auto& p : frame) p = random() & 0xFFFFFFu;
    const auto window = scaled(scaler, frame);
    // The share of screen pixel `i` in window pixel `j` along one axis.
    auto share = [](int j, int i, int shown, int source) {
      const double a = static_cast<double>(j) * source / shown;
      const double b = static_cast<double>(j + 1) * source / shown;
      return std::max(0.0, std::min(b, i + 1.0) - std::max(a, static_cast<double>(i))) * shown /
             source;
    };
    int worst = 0;
    for (int wy = 0; wy < layout.screen.h; wy += 7) {
      const int sy = wy * screen_height / layout.screen.h;
      for (int wx = 0; wx < layout.screen.w; wx += 3) {
        const int sx = wx * screen_width / layout.screen.w;
        for (int channel = 0; channel < 24; channel += 8) {
          double expected = 0;
          for (int y = sy; y <= std::min(sy + 1, screen_height - 1); ++y) {
            for (int x = sx; x <= std::min(sx + 1, screen_width - 1); ++x) {
              const double weight = share(wx, x, layout.screen.w, screen_width) *
                                    share(wy, y, layout.screen.h, screen_height);
              const auto value =
                  frame[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)] >>
                      channel &
                  0xFFu;
              expected += weight * value;
            }
          }
          const auto got = static_cast<int>(
              at(window, layout, layout.screen.x + wx, layout.screen.y + wy) >> channel & 0xFFu);
          worst = std::max(worst, std::abs(got - static_cast<int>(std::lround(expected))));
        }
      }
    }
    EXPECT_LE(worst, 3);
  }
}

TEST(ChangedRects, CoverEveryChangedPixelAndNothingForAnUnchangedFrame) {
  std::vector<std::uint32_t> before(frame_pixels, 0);
  EXPECT_TRUE(platform::changed_rects(before, before).empty());
  std::vector<std::uint32_t> after = before;
  // A pointer of 11 x 16 pixels drawn at two places.
  for (const auto& [px, py] : {std::pair{100, 200}, std::pair{631, 390}}) {
    for (int y = py; y < std::min(py + 16, screen_height); ++y) {
      for (int x = px; x < std::min(px + 11, screen_width); ++x) {
        after[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)] = 0xFFFFFFu;
      }
    }
  }
  const std::vector<PixelRect> rects = platform::changed_rects(before, after);
  EXPECT_LE(rects.size(), 6u);
  long area = 0;
  for (const PixelRect& r : rects) area += static_cast<long>(r.w) * r.h;
  EXPECT_LE(area, 8L * 16 * 16);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      const auto i = static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x);
      if (before[i] == after[i]) continue;
      bool covered = false;
      for (const PixelRect& r : rects) {
        covered = covered || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
      }
      ASSERT_TRUE(covered) << x << "," << y;
    }
  }
}

// Changes spread over the screen (text redrawn on many rows): up to the limit each changed tile
// is shown by itself; beyond it the bounding box stands for them all.
TEST(ChangedRects, ManySpreadChangesAreTilesUpToTheLimitThenOneBox) {
  std::vector<std::uint32_t> before(frame_pixels, 0);
  std::vector<std::uint32_t> after = before;
  std::vector<std::pair<int, int>> changed;
  for (int y = 20; y < 380; y += 40) {
    for (int x = 37; x < 600; x += 64) changed.emplace_back(x, y);
  }
  for (const auto& [x, y] : changed) {
    after[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)] = 0xFFFFu;
  }
  const std::vector<PixelRect> box = platform::changed_rects(before, after);
  ASSERT_EQ(box.size(), 1u);
  EXPECT_EQ(box.front(), (PixelRect{32, 16, 528, 336}));
  const std::vector<PixelRect> tiles = platform::changed_rects(before, after, 400);
  EXPECT_EQ(tiles.size(), changed.size());
  for (const auto& [x, y] : changed) {
    bool covered = false;
    for (const PixelRect& r : tiles) {
      EXPECT_EQ(r.w * r.h, 16 * 16);
      covered = covered || (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h);
    }
    EXPECT_TRUE(covered) << x << "," << y;
  }
}

// Frames known to differ only in some rows: comparing only those rows finds the same parts as
// comparing the whole frames, wherever the rows start and end within the tiles.
TEST(ChangedRects, ComparingOnlyTheChangedRowsFindsTheSameParts) {
  const platform::RowRange ranges[] = {{0, 0},     {37, 90},   {144, 159}, {150, 165},
                                       {383, 399}, {399, 399}, {0, 399}};
  std::mt19937 random(5);
  for (const platform::RowRange& rows : ranges) {
    SCOPED_TRACE(std::to_string(rows.first) + "-" + std::to_string(rows.last));
    std::vector<std::uint32_t> before(frame_pixels);
    for (auto& p : before) p = random() & 0xFFFFFFu;
    std::vector<std::uint32_t> after = before;
    const auto height = static_cast<unsigned>(rows.last - rows.first + 1);
    for (int n = 0; n < 30; ++n) {
      const auto y = static_cast<std::size_t>(rows.first) + random() % height;
      after[y * screen_width + random() % screen_width] ^= 0x10101u;
    }
    // The first and the last of the rows change too.
    after[static_cast<std::size_t>(rows.first) * screen_width + 3] ^= 1u;
    after[static_cast<std::size_t>(rows.last) * screen_width + 600] ^= 1u;
    for (const std::size_t most : {std::size_t{4}, std::size_t{48}, std::size_t{400}}) {
      EXPECT_EQ(platform::changed_rects(before, after, most, {&rows, 1}),
                platform::changed_rects(before, after, most))
          << most << " rectangles at most";
    }
    EXPECT_TRUE(platform::changed_rects(before, before, 48, {&rows, 1}).empty());
    EXPECT_TRUE(platform::changed_rects(before, after, 48, {}).empty());
  }
  // Runs apart, overlapping and in one row of tiles: each changed pixel is found once.
  const std::vector<platform::RowRange> runs = {{130, 140}, {300, 305}, {136, 150}, {398, 399}};
  std::vector<std::uint32_t> before(frame_pixels, 0);
  std::vector<std::uint32_t> after = before;
  for (const platform::RowRange& run : runs) {
    for (const int y : {run.first, run.last}) {
      after[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(y)] = 1u;
    }
  }
  EXPECT_EQ(platform::changed_rects(before, after, 400, runs),
            platform::changed_rects(before, after, 400));
}

TEST(FrameScaler, ScalingOnlyTheChangedPartsGivesTheWholeNewFrame) {
  for (const auto& [w, h] : {std::pair{1024, 768}, std::pair{1280, 800}, std::pair{1366, 768}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    platform::FrameScaler scaler;
    scaler.set_layout(platform::lay_out_window(w, h, 400, ScaleMode::fit));
    std::mt19937 random(11);
    std::vector<std::uint32_t> before(frame_pixels);
    for (auto& p : before) p = random() & 0xFFFFFFu;
    std::vector<std::uint32_t> after = before;
    for (int n = 0; n < 40; ++n) {
      after[random() % frame_pixels] = random() & 0xFFFFFFu;
    }
    auto window = scaled(scaler, before);
    for (const PixelRect& r : platform::changed_rects(before, after)) {
      scaler.scale(after, r, window.data(), w * 4);
    }
    EXPECT_TRUE(window == scaled(scaler, after));
  }
}

}  // namespace

// A large change is scaled in stripes, each on its own thread with its own scratch rows, in any
// order: the stripes together are the same, pixel for pixel, as the part scaled at once, and
// nothing outside the part is written.
TEST(FrameScaler, StripesOfAPartGiveTheSamePixelsAsThePartAtOnce) {
  struct Size {
    int w, h, shown_height;
  };
  const std::vector<PixelRect> parts = {
      {0, 0, screen_width, screen_height}, {16, 32, 400, 48}, {624, 384, 16, 16}, {3, 5, 1, 390}};
  for (const Size& size :
       {Size{3840, 2160, 400}, Size{1920, 1080, 400}, Size{1024, 768, 400}, Size{1366, 768, 480}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + "/" +
                 std::to_string(size.shown_height));
    platform::FrameScaler scaler;
    scaler.set_layout(platform::lay_out_window(size.w, size.h, size.shown_height, ScaleMode::fit));
    std::vector<std::uint32_t> frame(frame_pixels);
    std::mt19937 random(3);
    for (auto& p : frame) p = random() & 0xFFFFFFu;
    const int pitch = size.w * 4;
    const auto pixels = static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h);
    for (const PixelRect& part : parts) {
      SCOPED_TRACE(std::to_string(part.x) + "," + std::to_string(part.y));
      std::vector<std::uint32_t> at_once(pixels, 0xFF000000u);
      const PixelRect area = scaler.scale(frame, part, at_once.data(), pitch);
      EXPECT_EQ(area, scaler.window_rect(part));
      ASSERT_GT(area.w, 0);
      // Stripes of an odd height, the last one shorter, done last to first.
      std::vector<PixelRect> stripes;
      for (int y = area.y; y < area.y + area.h; y += 37) {
        stripes.push_back({area.x, y, area.w, std::min(37, area.y + area.h - y)});
      }
      std::vector<std::uint32_t> striped(pixels, 0xFF000000u);
      std::vector<std::vector<std::uint32_t>> scratch(stripes.size());
      for (std::size_t i = stripes.size(); i-- > 0;) {
        scaler.scale_area(frame, stripes[i], scratch[i], striped.data(), pitch);
      }
      EXPECT_TRUE(striped == at_once);
    }
  }
}

// Scaling keeps no more than two screen rows scaled across at a time, whatever the size of the
// change: a whole 4K frame takes two rows of the window's width, not the screen's 400.
TEST(FrameScaler, ScalingAWholeFrameHoldsTwoRowsAtATime) {
  for (const int width : {1280, 1920, 3840}) {
    SCOPED_TRACE(width);
    platform::FrameScaler scaler;
    const int height = width * 9 / 16;
    scaler.set_layout(platform::lay_out_window(width, height, screen_height, ScaleMode::fit));
    const std::vector<std::uint32_t> frame(frame_pixels, 0x123456u);
    std::vector<std::uint32_t> window(static_cast<std::size_t>(width) *
                                      static_cast<std::size_t>(height));
    std::vector<std::uint32_t> scratch;
    const PixelRect area = scaler.window_rect({0, 0, screen_width, screen_height});
    scaler.scale_area(frame, area, scratch, window.data(), width * 4);
    EXPECT_LE(scratch.size(), 2 * static_cast<std::size_t>(area.w));
    EXPECT_EQ(
        window[static_cast<std::size_t>(area.y + area.h / 2) * static_cast<std::size_t>(width) +
               static_cast<std::size_t>(area.x + area.w / 2)],
        0x123456u);
  }
}
