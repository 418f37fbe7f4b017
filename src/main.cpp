// wakuwaku-parabola: the program's entry. Picks the backend (a window, or a scripted session
// without a display), builds the machine and runs the program until it ends.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/run.hpp"
#include "hosts/window/sdl_host.hpp"
#include "hosts/window/window_replay_host.hpp"
#include "session/end_signals.hpp"
#include "session/headless_host.hpp"
#include "session/recorder.hpp"
#include "session/script.hpp"

namespace {

struct Options {
  bool headless = false;
  bool fullscreen = false;
  bool muted = false;
  int scale = 0;
  bool whole_factors_only = false;
  int display = 0;
  bool aspect_4_3 = false;
  texts::Language language = texts::Language::japanese;
  std::string script;
  std::string out = ".";
  std::string record;
};

#ifndef WAKUWAKU_VERSION
#define WAKUWAKU_VERSION "unknown"
#endif

void print_version() {
  const platform::TextCatalogue texts;
  std::printf("wakuwaku-parabola (%s) %s\n",
              std::string(texts(texts::TextId::program_name)).c_str(), WAKUWAKU_VERSION);
}

// The usage, with the buttons named in every language.
void print_usage() {
  const platform::TextCatalogue japanese;
  std::printf("%s (Wakuwaku Parabola): change the coefficients of a quadratic function and\n",
              std::string(japanese(texts::TextId::program_name)).c_str());
  std::puts(
      "watch its parabola move.\n"
      "\n"
      "usage: wakuwaku-parabola [OPTIONS] [--record FILE]\n"
      "       wakuwaku-parabola [OPTIONS] --script FILE [--out DIR]\n"
      "       wakuwaku-parabola --headless --script FILE [--out DIR]\n"
      "\n"
      "  --fullscreen      start in full screen (F11 or Alt+Enter switch at any time)\n"
      "  --headless        run without a display on a virtual clock, input from the script\n"
      "  --script FILE     the scripted session to run (in the window, or with --headless)\n"
      "  --out DIR         folder for the session's screenshots and dumps (default: .)\n"
      "  --record FILE     write the pupil's input as a script while the window runs\n"
      "  --mute            start with the sound off (M switches it on and off)\n"
      "  --scale N         open the window at N times 640 x 400 (default, and where N does not\n"
      "                    fit the display: the largest that fits)\n"
      "  --scale integer   scale the screen by whole factors only (default: fit, which fills a\n"
      "                    window that a whole factor would leave largely empty, pixels sharp)\n"
      "  --display K       open on monitor K (1 is the first), e.g. the projector\n"
      "  --aspect 4:3      stretch the screen to 4:3 (640 x 480), for a 4:3 projector");
  std::printf("  --lang CODE       the language of the screen texts: %s\n",
              texts::code_choices().c_str());
  std::puts(
      "  --version         print the version and end\n"
      "  --help            print this text and end\n"
      "\n"
      "The buttons:");
  std::fputs(platform::buttons_in_every_language().c_str(), stdout);
  std::puts(
      "\n"
      "Both mouse buttons at once quit. HELP key: F1 (or the keyboard's Help key) shows the\n"
      "challenge target. T plays the yellow curve as sound: the pitch follows y, a click marks\n"
      "each root and a trill the vertex.\n"
      "\n"
      "Keys: arrows move the pointer 8 pixels (Shift: 1), Tab / Shift+Tab jump to the next /\n"
      "previous button, Space or Enter is the left button, Shift+Enter or Menu the right one,\n"
      "Escape+Space both (quit). M mutes, + and - change the volume. F12 or Print Screen\n"
      "saves the screen as PNG (and a 2x copy) in the pictures folder.");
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
      // An empty name would quietly mean no file (or the current folder).
      if (out.empty()) {
        std::fprintf(stderr, "wakuwaku-parabola: %s needs a name, not an empty one\n", arg.c_str());
        return false;
      }
      return true;
    };
    if (arg == "--headless") {
      o.headless = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--mute") {
      o.muted = true;
    } else if (arg == "--scale" || arg == "--display") {
      std::string text;
      if (!value(text)) return 2;
      if (arg == "--scale" && (text == "integer" || text == "fit")) {
        o.whole_factors_only = text == "integer";
        continue;
      }
      int n = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
      const int most = arg == "--scale" ? 16 : 64;
      if (error != std::errc{} || end != text.data() + text.size() || n < 1 || n > most) {
        std::fprintf(stderr, "wakuwaku-parabola: %s needs a whole number from 1 to %d, not %s\n",
                     arg.c_str(), most, text.c_str());
        return 2;
      }
      (arg == "--scale" ? o.scale : o.display) = n;
    } else if (arg == "--aspect") {
      std::string text;
      if (!value(text)) return 2;
      if (text != "4:3" && text != "16:10") {
        std::fprintf(stderr,
                     "wakuwaku-parabola: --aspect takes 4:3 (or 16:10, the default), not %s\n",
                     text.c_str());
        return 2;
      }
      o.aspect_4_3 = text == "4:3";
    } else if (arg == "--script") {
      if (!value(o.script)) return 2;
    } else if (arg == "--out") {
      if (!value(o.out)) return 2;
    } else if (arg == "--record") {
      if (!value(o.record)) return 2;
    } else if (arg == "--lang") {
      std::string code;
      if (!value(code)) return 2;
      const auto language = platform::language_of_code(code);
      if (!language) {
        std::fprintf(stderr, "wakuwaku-parabola: %s\n", texts::unknown_code_message(code).c_str());
        return 2;
      }
      o.language = *language;
    } else if (arg == "--help" || arg == "-h" || arg == "--version") {
      // These stand alone: anything beside them is a mistake worth saying.
      if (argc != 2) {
        std::fprintf(stderr, "wakuwaku-parabola: %s stands alone, without other arguments\n",
                     arg.c_str());
        return 2;
      }
      if (arg == "--version") {
        print_version();
      } else {
        print_usage();
      }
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

// Runs the program through the composition root and reports how it ended.
int run(platform::Host& host, app::RunOptions options, const Options& command_line) {
  options.muted = command_line.muted;
  options.language = command_line.language;
  const app::RunResult result = app::run_program(host, options);
  if (!result.message.empty())
    std::fprintf(stderr, "wakuwaku-parabola: %s\n", result.message.c_str());
  for (const auto& e : result.host_errors)
    std::fprintf(stderr, "wakuwaku-parabola: %s\n", e.c_str());
  return result.status;
}

// Options that show a scripted session's dumps of the machine and report its dump errors.
app::RunOptions scripted_options(platform::HeadlessHost& script,
                                 const std::filesystem::path& executable) {
  app::RunOptions options;
  options.mouse_installed = script.mouse_installed();
  options.executable = executable;
  options.attach = [&script](platform::Platform& machine) { script.attach(machine); };
  options.host_errors = [&script] { return script.errors(); };
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything else, so that a signal however early ends the program cleanly.
  platform::catch_end_signals();
  Options options;
  if (const int stop = parse_options(argc, argv, options); stop != 0) return stop < 0 ? 0 : stop;
  const auto executable = executable_path(argv[0]);

  std::unique_ptr<platform::HeadlessHost> scripted;
  if (!options.script.empty()) {
    auto commands = load_script(options.script);
    if (!commands) return 2;
    scripted = std::make_unique<platform::HeadlessHost>(std::move(*commands), options.out);
  }
  if (options.headless) return run(*scripted, scripted_options(*scripted, executable), options);

  std::unique_ptr<platform::Host> window;
  try {
    platform::SdlHostOptions sdl_options;
    sdl_options.fullscreen = options.fullscreen;
    sdl_options.scale = options.scale;
    sdl_options.scale_mode =
        options.whole_factors_only ? platform::ScaleMode::integer : platform::ScaleMode::fit;
    sdl_options.display = options.display;
    sdl_options.aspect_4_3 = options.aspect_4_3;
    sdl_options.language = options.language;
    window = platform::make_sdl_host(sdl_options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wakuwaku-parabola: %s\n", e.what());
    return 1;
  }
  if (scripted) {
    // Watching a script play in the window: the same screens as without a display.
    app::RunOptions replay_options = scripted_options(*scripted, executable);
    platform::WindowReplayHost replay(std::move(scripted), std::move(window));
    return run(replay, std::move(replay_options), options);
  }
  if (!options.record.empty()) {
    platform::Recorder recorder(options.record, window->time_of_day_seconds());
    if (!recorder.ok()) {
      std::fprintf(stderr, "wakuwaku-parabola: %s\n", recorder.error().c_str());
      return 2;
    }
    app::RunOptions record_options;
    record_options.executable = executable;
    record_options.recorder = &recorder;
    return run(*window, std::move(record_options), options);
  }
  app::RunOptions window_options;
  window_options.executable = executable;
  return run(*window, std::move(window_options), options);
}
