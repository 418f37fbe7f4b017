// Benchmark: how much faster than real time a scripted session runs without a display.
//
// Runs a one-minute lesson (bench/lesson.script, or the script given) on the headless host
// several times and prints the virtual time of the session, the wall time one run takes and
// their ratio ("x real time").
//
// usage: headless_lesson [SCRIPT] [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "app/run.hpp"
#include "session/headless_host.hpp"
#include "session/script.hpp"

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : WAKUWAKU_SOURCE_DIR "/bench/lesson.script";
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "headless_lesson: cannot read %s\n", path.c_str());
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  auto parsed = platform::parse_script(text.str());
  if (const auto* error = std::get_if<platform::ScriptError>(&parsed)) {
    std::fprintf(stderr, "headless_lesson: %s\n", error->message.c_str());
    return 2;
  }
  const auto& script = std::get<std::vector<platform::ScriptCommand>>(parsed);

  double best = 1e300;
  double total = 0;
  double virtual_seconds = 0;
  for (int run = 0; run < runs; ++run) {
    platform::HeadlessHost host(script, ".");
    app::RunOptions options;
    options.data_folders = {WAKUWAKU_BUILD_DATA_DIR};
    options.attach = [&host](platform::Platform& machine) { host.attach(machine); };
    const auto start = std::chrono::steady_clock::now();
    const app::RunResult result = app::run_program(host, options);
    if (!result.message.empty()) {
      std::fprintf(stderr, "headless_lesson: %s\n", result.message.c_str());
      return 1;
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, wall);
    total += wall;
    virtual_seconds = host.now_seconds();
  }
  std::printf("lesson: %.1f s of virtual time, %d runs\n", virtual_seconds, runs);
  std::printf("wall time per run: best %.2f ms, mean %.2f ms\n", best * 1e3, total / runs * 1e3);
  std::printf("speed: %.0fx real time (best run), %.0fx (mean)\n", virtual_seconds / best,
              virtual_seconds * runs / total);
  return 0;
}
