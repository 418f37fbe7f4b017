// Benchmark: the cost of one full redraw with its three slot refreshes, and of composing one
// frame, on the headless machine; and of presenting a frame in which the help text changed and
// the pointer moved (the pointer going across the panel), to a host that compares it with the
// last one as the window and the page do. Prints microseconds per operation.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/run.hpp"
#include "core/app.hpp"
#include "graph/equation.hpp"
#include "hosts/shared/window_layout.hpp"
#include "panels/working_screen.hpp"
#include "session/headless_host.hpp"

namespace {

template <typename F>
double microseconds_per_run(int runs, F&& f) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < runs; ++i) f();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count() / runs;
}

// A host that shows frames as the page does: it compares each with the last one shown (only
// in the rows the machine names) and keeps the parts that changed.
class ComparingHost : public platform::Host {
 public:
  double now = 0;
  platform::PointerState pointer{500, 60, false, false};
  std::vector<std::uint32_t> shown =
      std::vector<std::uint32_t>(platform::screen_width * platform::screen_height, 0);
  long changed_pixels = 0;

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
    keep(frame, platform::changed_rects(shown, frame));
  }
  void present_rows(std::span<const std::uint32_t> frame,
                    std::span<const platform::RowRange> rows) override {
    keep(frame, platform::changed_rects(shown, frame, 48, rows));
  }
  void play(const platform::Tone&) override {}
  int tones_pending() override { return 0; }

 private:
  void keep(std::span<const std::uint32_t> frame, const std::vector<platform::PixelRect>& parts) {
    for (const platform::PixelRect& r : parts) {
      for (int y = r.y; y < r.y + r.h; ++y) {
        const auto from = static_cast<std::ptrdiff_t>(y) * platform::screen_width + r.x;
        std::copy_n(frame.begin() + from, r.w, shown.begin() + from);
      }
      changed_pixels += static_cast<long>(r.w) * r.h;
    }
  }
};

// Microseconds per presented frame while the pointer goes from button to button across the
// panel and the help text (rows 9-13) changes with it.
double present_help_change(int runs) {
  ComparingHost host;
  app::Program program(host, {});
  platform::Platform& machine = program.machine();
  machine.screen.select_mode();
  machine.screen.set_palette(0, 0x005);
  machine.screen.fill_box(0, 0, 399, 399, 1);
  machine.mouse.reset();
  machine.mouse.show_pointer();
  const int places[][2] = {{480, 55}, {560, 86}, {440, 312}, {600, 372}};
  const char* helps[] = {"the coefficient a", "the coefficient b", "draw the graph", "the menu"};
  int row = 0;
  int column = 0;
  int left = 0;
  int right = 0;
  machine.mouse.read_pointer(row, column, left, right);
  host.now += 0.1;
  machine.interruption_point();
  return microseconds_per_run(runs, [&, n = 0]() mutable {
    const auto k = static_cast<std::size_t>(n++ % 4);
    host.pointer.x = places[k][0];
    host.pointer.y = places[k][1];
    host.now += 0.02;
    machine.mouse.read_pointer(row, column, left, right);
    for (int line = 9; line <= 13; ++line) {
      machine.screen.locate(line, 52);
      machine.screen.print(std::string(helps[k]) + " " + std::to_string(line) + "          ",
                           platform::LineEnd::no);
    }
    host.now += 0.02;
    machine.interruption_point();
  });
}

}  // namespace

int main() {
  platform::HeadlessHost host({}, ".");
  // The machine and the context as the composition root builds them; no run, only the redraws.
  app::Program program(host, {});
  App& app = program.app();
  platform::Platform& machine = program.machine();
  machine.screen.select_mode();
  machine.screen.set_palette(0, 0x005);
  // Three registered functions, as a busy classroom screen has them.
  app.s.slot(core::Slot::green) = {{0.5f, 1.0f, -2.0f}, {}, {}, {}, 1};
  app.s.slot(core::Slot::lightblue) = {{-1.0f, 0.0f, 4.0f}, {}, {}, {}, 1};
  app.s.slot(core::Slot::red) = {{2.0f, -3.0f, 1.0f}, {}, {}, {}, 1};

  const int runs = 300;
  const double redraw = microseconds_per_run(runs, [&] {
    panels::full_redraw(app, app.s.current_fn);
    graph::redraw_slots(app);
  });
  std::vector<std::uint32_t> frame;
  const double compose = microseconds_per_run(runs, [&] { machine.compose(frame); });
  std::printf("full_redraw + 3 refresh_slot: %.1f us\n", redraw);
  std::printf("compose one frame:            %.1f us\n", compose);
  std::printf("together:                     %.1f us (%.2f ms)\n", redraw + compose,
              (redraw + compose) / 1000.0);
  std::printf("present help change + move:   %.1f us\n", present_help_change(2000));
  return 0;
}
