// wakuwaku-parabola: the program's entry. Picks the backend (a window, or a scripted session
// without a display), builds the machine and runs the program until it ends.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/run.hpp"
#include "app/start_setting.hpp"
#include "hosts/window/error_box.hpp"
#include "hosts/window/sdl_host.hpp"
#include "hosts/window/window_replay_host.hpp"
#include "machine/files/settings_file.hpp"
#include "session/demo_host.hpp"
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
  platform::ColourScheme colours = platform::ColourScheme::standard;
  std::string script;
  std::string out = ".";
  std::string record;
  // A demonstration played in the window before the teacher takes it over.
  std::string demo;
  // A lesson's starting state, as written (read once the language is known).
  std::vector<app::StartWord> start_words;
  // Which of the kept settings the command line gave (it beats the settings file for its run).
  bool scale_given = false;
  bool scale_mode_given = false;
  bool fullscreen_given = false;
  bool display_given = false;
  bool language_given = false;
  bool muted_given = false;
  bool no_settings = false;
  bool colours_given = false;
  app::StartSetting start;
  std::vector<std::string> start_notices;
};

#ifndef WAKUWAKU_VERSION
// Keeps the program compiling when the build passes no version; a definition from the compiler's
// command line wins.
#define WAKUWAKU_VERSION "unknown"
#endif

// The colour scheme of the name --colours and the settings file take, or nothing.
std::optional<platform::ColourScheme> colour_scheme_named(std::string_view name) {
  if (name == "clear") return platform::ColourScheme::clear;
  if (name == "standard") return platform::ColourScheme::standard;
  return std::nullopt;
}

void print_version() {
  const platform::TextCatalogue texts;
  // The temporary std::string gives printf a null-terminated text and lives until the call is
  // over.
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
      "  --demo FILE       play a recording or script in the window at its own pace, then\n"
      "                    hand the window to the teacher; a click or key stops it at once\n"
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
      "  --colours clear   colours that protan, deutan and tritan eyes tell apart as well, and\n"
      "                    a dot pattern for each slot's curve (--colours standard: the usual)\n"
      "  --no-settings     neither read nor write the kept settings (scale, full screen,\n"
      "                    display, language, volume, mute, colours; kept in\n"
      "                    $XDG_CONFIG_HOME/wakuwaku-parabola/settings.ini); an option given\n"
      "                    beats the kept value for its run\n"
      "  --version         print the version and end\n"
      "  --help            print this text and end\n"
      "\n"
      "A lesson's start (each optional; values rounded to one decimal, held to the buttons'\n"
      "bounds):\n"
      "  --y F             start with the function F, in the standard form (\"2x^2-4x+1\") or\n"
      "                    the vertex form (\"2(x-1)^2-1\", which also switches the form)\n"
      "  --green F, --lightblue F, --red F   start with F registered in that colour\n"
      "  --grid, --afterimage, --vertex      start with that switch on\n"
      "  --step N          start with the step width N (0.1 to 10)\n"
      "  --class WORD      the challenge poses the same problems to everyone with WORD (up to\n"
      "                    12 letters, digits, - or _), at any time of day\n"
      "\n"
      "The buttons:");
  std::fputs(platform::buttons_in_every_language().c_str(), stdout);
  std::puts(
      "\n"
      "Both mouse buttons at once quit. HELP key: F1 (or the keyboard's Help key) shows the\n"
      "challenge target. T plays the yellow curve as sound: the pitch follows y, a click marks\n"
      "each root and a trill the vertex. D describes the yellow graph in words (in the window's\n"
      "title).\n"
      "\n"
      "Keys: arrows move the pointer 8 pixels (Shift: 1), Tab / Shift+Tab jump to the next /\n"
      "previous button, Space or Enter is the left button, Shift+Enter or Menu the right one,\n"
      "Escape+Space both (quit). M mutes, + and - change the volume. F12 or Print Screen\n"
      "saves the screen as PNG (and a 2x copy) in the pictures folder. F11 or Alt+Enter switch\n"
      "between window and full screen.");
}

// Reads the lesson's starting state in the program's language: a value that cannot be used
// stops with status 2, one held at a bound is said here and again when the window opens.
int read_start(Options& o) {
  const app::StartReading reading =
      app::read_start_words(o.start_words, platform::catalogue_of(o.language), false);
  bool bad = false;
  for (const app::StartProblem& problem : reading.problems) {
    std::fprintf(stderr, "wakuwaku-parabola: %s\n", problem.message.c_str());
    bad = bad || problem.kind == app::StartProblemKind::bad;
    o.start_notices.push_back(problem.message);
  }
  if (bad) return 2;
  o.start = reading.setting;
  return 0;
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
      o.fullscreen_given = true;
    } else if (arg == "--mute") {
      o.muted = true;
      o.muted_given = true;
    } else if (arg == "--no-settings") {
      o.no_settings = true;
    } else if (arg == "--scale" || arg == "--display") {
      std::string text;
      if (!value(text)) return 2;
      if (arg == "--scale" && (text == "integer" || text == "fit")) {
        o.whole_factors_only = text == "integer";
        o.scale_mode_given = true;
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
      (arg == "--scale" ? o.scale_given : o.display_given) = true;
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
    } else if (arg == "--demo") {
      if (!value(o.demo)) return 2;
    } else if (arg == "--lang") {
      std::string code;
      if (!value(code)) return 2;
      const auto language = platform::language_of_code(code);
      if (!language) {
        std::fprintf(stderr, "wakuwaku-parabola: %s\n", texts::unknown_code_message(code).c_str());
        return 2;
      }
      o.language = *language;
      o.language_given = true;
    } else if (arg == "--colours") {
      std::string scheme;
      if (!value(scheme)) return 2;
      const auto chosen = colour_scheme_named(scheme);
      if (!chosen) {
        std::fprintf(stderr,
                     "wakuwaku-parabola: --colours takes clear or standard (the default), not %s\n",
                     scheme.c_str());
        return 2;
      }
      o.colours = *chosen;
      o.colours_given = true;
    } else if (arg.starts_with("--") && app::is_start_word(arg.substr(2))) {
      app::StartWord word{arg.substr(2), std::nullopt, arg};
      if (!app::is_start_switch(word.name)) {
        std::string text;
        if (!value(text)) return 2;
        word.written = arg + " " + text;
        word.value = std::move(text);
      }
      o.start_words.push_back(std::move(word));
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
      // A text that could not be written (a full disk, a closed pipe) is no success.
      if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        std::fprintf(stderr, "wakuwaku-parabola: cannot write the %s text: %s\n",
                     arg == "--version" ? "version" : "help", std::strerror(errno));
        return 1;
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
  if (!o.demo.empty() && (o.headless || !o.script.empty() || !o.record.empty())) {
    std::fprintf(stderr,
                 "wakuwaku-parabola: --demo plays in the window, without --headless, "
                 "--script or --record\n");
    return 2;
  }
  if (!o.record.empty() && (o.headless || !o.script.empty())) {
    std::fprintf(stderr, "wakuwaku-parabola: --record records the window, not a script\n");
    return 2;
  }
  return 0;
}

// Asks Linux's /proc for the running binary; where that link can't be read, argv[0] is made
// absolute against the current directory. Both calls report through ec instead of throwing, and if
// the second fails too the result is an empty path.
std::filesystem::path executable_path(const char* argv0) {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return self;
  return std::filesystem::absolute(argv0, ec);
}

// The window's kept settings: read at start, written whole each time the pupil changes one.
class SettingsKeeper {
 public:
  // Reads the file unless `use` is false. A damaged or unreadable file is said in one line,
  // its settings are not used and it is left as it is for the whole run.
  explicit SettingsKeeper(bool use) {
    if (!use) return;
    path_ = platform::settings_path();
    if (!path_) return;
    const platform::SettingsReading reading = platform::read_settings(*path_);
    if (!reading.problem.empty()) {
      std::fprintf(stderr,
                   "wakuwaku-parabola: the settings file %s %s: the usual settings are used and "
                   "the file is left as it is\n",
                   path_->string().c_str(), reading.problem.c_str());
      path_.reset();
      return;
    }
    kept_ = reading.settings;
  }

  const platform::KeptSettings& kept() const { return kept_; }

  // Keeps a change; a file that cannot be written is said once.
  void change(const std::function<void(platform::KeptSettings&)>& how) {
    if (!path_) return;
    platform::KeptSettings next = kept_;
    how(next);
    if (next == kept_) return;
    kept_ = next;
    const std::string error = platform::write_settings(*path_, kept_);
    if (!error.empty() && !write_failed_) {
      std::fprintf(stderr, "wakuwaku-parabola: the settings are not kept: %s\n", error.c_str());
      write_failed_ = true;
    }
  }

 private:
  std::optional<std::filesystem::path> path_;
  platform::KeptSettings kept_;
  bool write_failed_ = false;
};

// The kept settings where the command line did not give the option.
void apply_kept(const platform::KeptSettings& kept, Options& o) {
  if (kept.scale && !o.scale_given) o.scale = *kept.scale;
  if (kept.whole_factors && !o.scale_mode_given) o.whole_factors_only = *kept.whole_factors;
  if (kept.fullscreen && !o.fullscreen_given) o.fullscreen = *kept.fullscreen;
  if (kept.display && !o.display_given) o.display = *kept.display;
  if (kept.muted && !o.muted_given) o.muted = *kept.muted;
  if (kept.colours && !o.colours_given) {
    if (const auto chosen = colour_scheme_named(*kept.colours)) {
      o.colours = *chosen;
    } else {
      std::fprintf(stderr,
                   "wakuwaku-parabola: the kept colour scheme %s is not one of the program's\n",
                   kept.colours->c_str());
    }
  }
  if (kept.language && !o.language_given) {
    if (const auto language = platform::language_of_code(*kept.language)) {
      o.language = *language;
    } else {
      std::fprintf(stderr, "wakuwaku-parabola: the kept language %s is not one of the program's\n",
                   kept.language->c_str());
    }
  }
}

// The window starts at the kept volume and keeps every change of it: only what the change
// changed (a --mute of this run is not written with a level the pupil stepped, nor the start
// level with a mute the pupil pressed).
void keep_volume(app::RunOptions& options, const Options& command_line, SettingsKeeper& settings) {
  options.volume_level = settings.kept().volume;
  platform::Volume shown;
  if (options.volume_level) shown.set_level(*options.volume_level);
  shown.set_muted(command_line.muted);
  options.on_volume_change = [&settings, shown](const platform::Volume& volume) mutable {
    const platform::Volume before = shown;
    shown = volume;
    settings.change([&volume, &before](platform::KeptSettings& k) {
      if (volume.level() != before.level()) k.volume = volume.level();
      if (volume.muted() != before.muted()) k.muted = volume.muted();
    });
  };
}

// Reads and checks a whole script; prints the error and gives nullopt when it is malformed.
std::optional<std::vector<platform::ScriptCommand>> load_script(const std::string& path) {
  // The platform:: qualifier matters: without it this function would call itself.
  auto loaded = platform::load_script(path);
  if (auto* error = std::get_if<platform::ScriptError>(&loaded)) {
    std::fprintf(stderr, "wakuwaku-parabola: %s\n", error->message.c_str());
    return std::nullopt;
  }
  return std::get<std::vector<platform::ScriptCommand>>(std::move(loaded));
}

// The demonstration's script, or (for a file with a bad line) nothing: the line and the reason
// are said on the terminal and over the picture, and the window starts as if it had ended.
std::unique_ptr<platform::ScriptPlayer> load_demo(const std::string& path, const std::string& out,
                                                  app::RunOptions& options) {
  auto loaded = platform::load_script(path);
  if (auto* error = std::get_if<platform::ScriptError>(&loaded)) {
    const std::string message = "the demonstration is not played: " + error->message;
    std::fprintf(stderr, "wakuwaku-parabola: %s\n", message.c_str());
    options.start_notices.push_back(message);
    return nullptr;
  }
  return std::make_unique<platform::HeadlessHost>(
      std::get<std::vector<platform::ScriptCommand>>(std::move(loaded)), out);
}

// The error that ends the window's program, also in a message box in the program's language.
// SDL's box draws with the display's own fonts, which may lack kanji: the English line stands
// beside the Japanese one (the terminal line, the box's last, is English).
void show_window_error(const std::string& message, texts::Language language) {
  const platform::TextCatalogue& words = platform::catalogue_of(language);
  std::string text(words(texts::TextId::window_error_box));
  if (language != texts::Language::english) {
    text += '\n';
    text += platform::catalogue_of(texts::Language::english)(texts::TextId::window_error_box);
  }
  platform::show_error_box(std::string(words(texts::TextId::program_name)),
                           text + "\n\n" + message);
}

// Runs the program through the composition root and reports how it ended; `error_box`: the
// error that ends it is also shown in a message box.
int run(platform::Host& host, app::RunOptions options, const Options& command_line,
        bool error_box = false) {
  options.muted = command_line.muted;
  options.language = command_line.language;
  options.colour_scheme = command_line.colours;
  options.start = command_line.start;
  options.start_notices.insert(options.start_notices.begin(), command_line.start_notices.begin(),
                               command_line.start_notices.end());
  const app::RunResult result = app::run_program(host, options);
  if (!result.message.empty()) {
    std::fprintf(stderr, "wakuwaku-parabola: %s\n", result.message.c_str());
    if (error_box) show_window_error(result.message, command_line.language);
  }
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
  // Both callbacks hold a reference to script, so the headless host must stay alive until the run
  // is over.
  options.attach = [&script](platform::Platform& machine) { script.attach(machine); };
  options.host_errors = [&script] { return script.errors(); };
  return options;
}

// A session stopped by a signal before its script's end says so, and ends as a process the
// signal ended would (128 + the signal's number), so that a caller never takes the dumps it left
// for a whole session's.
int interrupted_status(const platform::HeadlessHost& script, int status) {
  const int signal_number = script.interrupted_by();
  if (signal_number == 0) return status;
  std::fprintf(stderr, "wakuwaku-parabola: the session was interrupted by %s before its end\n",
               std::string(platform::end_signal_name(signal_number)).c_str());
  return 128 + signal_number;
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
  // The kept settings belong to the pupil's window, not to a replay of a script.
  SettingsKeeper settings(!options.no_settings && !scripted);
  apply_kept(settings.kept(), options);
  // Read once the language is known, the kept one included.
  if (const int stop = read_start(options); stop != 0) return stop;
  if (options.headless) {
    const int status = run(*scripted, scripted_options(*scripted, executable), options);
    return interrupted_status(*scripted, status);
  }

  // The recording is opened before the window, so that a name it cannot be written under (a
  // folder, a missing or read-only folder) is refused at once.
  std::optional<platform::Recorder> recorder;
  if (!options.record.empty() && !scripted) {
    recorder.emplace(options.record, platform::local_time_of_day_seconds());
    if (!recorder->ok()) {
      std::fprintf(stderr, "wakuwaku-parabola: %s\n", recorder->error().c_str());
      return 2;
    }
  }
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
    sdl_options.on_fullscreen_change = [&settings](bool full) {
      settings.change([full](platform::KeptSettings& k) { k.fullscreen = full; });
    };
    sdl_options.on_scale_change = [&settings](int scale) {
      settings.change([scale](platform::KeptSettings& k) { k.scale = scale; });
    };
    window = platform::make_sdl_host(sdl_options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wakuwaku-parabola: %s\n", e.what());
    // A scripted session in the window is a demonstration or a test, watched from a terminal.
    if (!scripted) show_window_error(e.what(), options.language);
    return 1;
  }
  if (scripted) {
    // Watching a script play in the window: the same screens as without a display.
    app::RunOptions replay_options = scripted_options(*scripted, executable);
    platform::WindowReplayHost replay(std::move(scripted), std::move(window));
    return run(replay, std::move(replay_options), options);
  }
  if (recorder) {
    app::RunOptions record_options;
    record_options.executable = executable;
    keep_volume(record_options, options, settings);
    record_options.recorder = &*recorder;
    return run(*window, std::move(record_options), options, true);
  }
  app::RunOptions window_options;
  window_options.executable = executable;
  keep_volume(window_options, options, settings);
  if (!options.demo.empty()) {
    if (auto demo = load_demo(options.demo, options.out, window_options)) {
      platform::DemoHost host(std::move(demo), *window);
      window_options.attach = [&host](platform::Platform& machine) {
        host.script().attach(machine);
      };
      return run(host, std::move(window_options), options, true);
    }
  }
  return run(*window, std::move(window_options), options, true);
}
