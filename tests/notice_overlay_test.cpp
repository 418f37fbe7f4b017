// The notice a window draws over the picture: where its box lies, that the text is in it and
// wraps onto further lines instead of running off the screen, and that nothing else changes.
#include "hosts/shared/notice_overlay.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "machine/seam/types.hpp"

namespace {

using platform::PixelRect;
using platform::screen_height;
using platform::screen_width;

constexpr std::uint32_t background = 0x123456u;

struct Drawn {
  std::vector<std::uint32_t> frame;
  PixelRect box;
  long ink = 0;  // white pixels inside the frame of the box
  bool outside_kept = true;
};

Drawn draw(const std::string& text) {
  Drawn d;
  d.frame.assign(static_cast<std::size_t>(screen_width) * screen_height, background);
  d.box = platform::draw_notice(d.frame, text);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      const std::uint32_t p =
          d.frame[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)];
      const bool in_box =
          x >= d.box.x && x < d.box.x + d.box.w && y >= d.box.y && y < d.box.y + d.box.h;
      if (!in_box && p != background) d.outside_kept = false;
      const bool in_frame =
          x > d.box.x && x < d.box.x + d.box.w - 1 && y > d.box.y && y < d.box.y + d.box.h - 1;
      if (in_frame && p == 0xFFFFFFu) ++d.ink;
    }
  }
  return d;
}

TEST(NoticeOverlay, ABoxAtTheBottomLeftWithTheTextInItAndNothingElseChanged) {
  const Drawn muted = draw("消音 (M)");
  EXPECT_EQ(muted.box.x, 8);
  EXPECT_EQ(muted.box.y + muted.box.h, screen_height - 8);
  EXPECT_EQ(muted.box.h, 16 + 2 * 4 + 2);     // one line
  EXPECT_EQ(muted.box.w, 8 * 8 + 2 * 4 + 2);  // 消音 (M): two wide and four narrow glyphs
  EXPECT_GT(muted.ink, 40);
  EXPECT_TRUE(muted.outside_kept);
  // The box's frame is white all round.
  const auto at = [&](int x, int y) {
    return muted.frame[static_cast<std::size_t>(y) * screen_width + static_cast<std::size_t>(x)];
  };
  EXPECT_EQ(at(muted.box.x, muted.box.y), 0xFFFFFFu);
  EXPECT_EQ(at(muted.box.x + muted.box.w - 1, muted.box.y + muted.box.h - 1), 0xFFFFFFu);
}

TEST(NoticeOverlay, ALongTextWrapsWithinTheScreenAndAnEmptyOneDrawsNothing) {
  const std::string long_path =
      "保存しました: /home/teacher/Pictures/a-very-long-folder-name-for-the-class-of-2026/"
      "wakuwaku-20261221-191541.png";
  const Drawn wrapped = draw(long_path);
  EXPECT_LE(wrapped.box.x + wrapped.box.w, screen_width - 8);
  EXPECT_EQ(wrapped.box.h, 2 * 16 + 2 * 4 + 2);  // two lines
  EXPECT_TRUE(wrapped.outside_kept);
  const Drawn empty = draw("");
  EXPECT_EQ(empty.box.w, 0);
  EXPECT_TRUE(empty.outside_kept);
}

}  // namespace
