// wakuwaku-parabola: the program's entry. Picks the backend (a window, or a scripted session
// without a display), builds the machine and runs the program until it ends.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/app.hpp"
#include "app/startup.hpp"
#include "platform/host/headless/headless_host.hpp"
#include "platform/host/headless/script.hpp"
#include "platform/host/sdl/sdl_host.hpp"
#include "platform/host/sdl/window_replay_host.hpp"
#include "platform/program_end.hpp"
#include "platform/recorder.hpp"

namespace {

struct Options {
  bool headless = false;
  bool fullscreen = false;
  std::string script;
  std::string out = ".";
  std::string record;
};

void print_usage() {
  std::puts(
      "usage: wakuwaku-parabola [--fullscreen] [--record FILE]\n"
      "       wakuwaku-parabola [--fullscreen] --script FILE [--out DIR]\n"
      "       wakuwaku-parabola --headless --script FILE [--out DIR]\n"
      "\n"
      "  --fullscreen      start in full screen (F11 or Alt+Enter switch at any time)\n"
      "  --headless        run without a display on a virtual clock, input from the script\n"
      "  --script FILE     the scripted session to run (in the window, or with --headless)\n"
      "  --out DIR         folder for the session's screenshots and dumps (default: .)\n"
      "  --record FILE     write the pupil's input as a script while the window runs\n"
      "\n"
      "HELP key: F1 (or the keyboard's Help key) shows the challenge target.");
}

// Returns 0 to go on, or the exit status to stop with.
int parse_options(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "wakuwaku-parabola: %s needs a value\n", arg.c_str());
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--script") {
      if (!value(o.script)) return 2;
    } else if (arg == "--out") {
      if (!value(o.out)) return 2;
    } else if (arg == "--record") {
      if (!value(o.record)) return 2;
    } else if (arg == "--help" || arg == "-h") {
      print_usage();
      return -1;
    } else {
      std::fprintf(stderr, "wakuwaku-parabola: unknown option %s (try --help)\n", arg.c_str());
      return 2;
    }
  }
  if (o.headless && o.script.empty()) {
    std::fprintf(stderr, "wakuwaku-parabola: --headless needs --script FILE\n");
    return 2;
  }
  if (!o.record.empty() && (o.headless || !o.script.empty())) {
    std::fprintf(stderr, "wakuwaku-parabola: --record records the window, not a script\n");
    return 2;
  }
  return 0;
}

std::filesystem::path executable_path(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
  return std::filesystem::absolute(argv0, ec);
}

// Reads and checks a whole script; prints the error and gives nullopt when it is malformed.
std::optional<std::vector<platform::ScriptCommand>> load_script(const std::string& path) {
  auto loaded = platform::load_script(path);
  if (auto* error = std::get_if<platform::ScriptError>(&loaded)) {
    std::fprintf(stderr, "wakuwaku-parabola: %s\n", error->message.c_str());
    return std::nullopt;
  }
  return std::get<std::vector<platform::ScriptCommand>>(std::move(loaded));
}

int run(platform::Host& host, bool mouse_installed, const std::filesystem::path& executable,
        platform::HeadlessHost* headless, platform::Recorder* recorder) {
  platform::Platform machine(host);
  machine.files.set_data_folders(platform::default_data_folders(executable));
  machine.mouse.set_driver_installed(mouse_installed);
  App app{{}, machine};
  machine.state_dump = [&app] { return app::dump_state(app.s); };
  if (headless != nullptr) headless->attach(machine);
  if (recorder != nullptr) {
    machine.recorder = recorder;
    machine.clock.set_source([recorder, &machine] { return recorder->time_of_day(machine.now()); });
  }
  int status = 0;
  try {
    app::start_program(app);
  } catch (const platform::ProgramEnd& end) {
    if (!end.message.empty()) std::fprintf(stderr, "wakuwaku-parabola: %s\n", end.message.c_str());
    status = end.status;
  }
  if (recorder != nullptr) recorder->finish(machine.now());
  if (headless != nullptr) {
    for (const auto& e : headless->errors())
      std::fprintf(stderr, "wakuwaku-parabola: %s\n", e.c_str());
    if (!headless->errors().empty() && status == 0) status = 1;
  }
  host.finish(status);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (const int stop = parse_options(argc, argv, options); stop != 0) return stop < 0 ? 0 : stop;
  const auto executable = executable_path(argv[0]);

  std::unique_ptr<platform::HeadlessHost> scripted;
  if (!options.script.empty()) {
    auto commands = load_script(options.script);
    if (!commands) return 2;
    scripted = std::make_unique<platform::HeadlessHost>(std::move(*commands), options.out);
  }
  if (options.headless)
    return run(*scripted, scripted->mouse_installed(), executable, scripted.get(), nullptr);

  std::unique_ptr<platform::Host> window;
  try {
    platform::SdlHostOptions sdl_options;
    sdl_options.fullscreen = options.fullscreen;
    window = platform::make_sdl_host(sdl_options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wakuwaku-parabola: %s\n", e.what());
    return 1;
  }
  if (scripted) {
    // Watching a script play in the window: the same screens as without a display.
    const bool mouse = scripted->mouse_installed();
    platform::HeadlessHost* script = scripted.get();
    platform::WindowReplayHost replay(std::move(scripted), std::move(window));
    return run(replay, mouse, executable, script, nullptr);
  }
  if (!options.record.empty()) {
    platform::Recorder recorder(options.record, window->time_of_day_seconds());
    if (!recorder.ok()) {
      std::fprintf(stderr, "wakuwaku-parabola: cannot write the recording %s\n",
                   options.record.c_str());
      return 2;
    }
    return run(*window, true, executable, nullptr, &recorder);
  }
  return run(*window, true, executable, nullptr, nullptr);
}
