// Benchmark: scaling a whole changed frame into the window at the sizes of a classroom (a
// projector, full HD and 4K full screen, 4:3), as the window does for a frame that changed
// everywhere. Prints the best and the median of 40 runs in milliseconds and nanoseconds per
// window pixel.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "hosts/shared/frame_scaler.hpp"
#include "hosts/shared/window_layout.hpp"
#include "machine/seam/types.hpp"

int main() {
  struct Size {
    int w, h, shown_height;
  };
  std::vector<std::uint32_t> frame(static_cast<std::size_t>(platform::screen_width) *
                                   platform::screen_height);
  std::mt19937 random(1);
  for (auto& p : frame) p = random() & 0xFFFFFFu;
  std::printf("%-22s %-12s %10s %10s %10s\n", "window", "screen", "best ms", "median ms",
              "ns/pixel");
  for (const Size& size : {Size{1024, 768, 400}, Size{1280, 800, 400}, Size{1920, 1080, 400},
                           Size{3840, 2160, 400}, Size{1920, 1080, 480}}) {
    platform::FrameScaler scaler;
    scaler.set_layout(
        platform::lay_out_window(size.w, size.h, size.shown_height, platform::ScaleMode::fit));
    const platform::PixelRect& shown = scaler.layout().screen;
    std::vector<std::uint32_t> window(static_cast<std::size_t>(size.w) *
                                      static_cast<std::size_t>(size.h));
    std::vector<double> times;
    for (int run = 0; run < 40; ++run) {
      const auto start = std::chrono::steady_clock::now();
      scaler.scale(frame, {0, 0, platform::screen_width, platform::screen_height}, window.data(),
                   size.w * 4);
      const auto end = std::chrono::steady_clock::now();
      times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    char window_name[32];
    char screen_name[32];
    std::snprintf(window_name, sizeof window_name, "%dx%d%s", size.w, size.h,
                  size.shown_height == 480 ? " (4:3)" : "");
    std::snprintf(screen_name, sizeof screen_name, "%dx%d", shown.w, shown.h);
    std::printf("%-22s %-12s %10.2f %10.2f %10.2f\n", window_name, screen_name, times.front(),
                times[times.size() / 2], times.front() * 1e6 / (shown.w * shown.h));
  }
  return 0;
}
