// Benchmark: the cost of one full redraw with its three slot refreshes, and of composing one
// frame, on the headless machine. Prints microseconds per operation.
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/run.hpp"
#include "core/app.hpp"
#include "graph/equation.hpp"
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
  return 0;
}
