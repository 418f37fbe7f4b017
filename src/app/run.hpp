// The one composition root: a host, the machine built on it and the program's context, wired
// together and run until the program ends. The window, the scripted sessions, the tests, the
// benchmarks and the browser build all start the program through run_program.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/start_setting.hpp"
#include "core/app.hpp"
#include "machine/platform.hpp"
#include "machine/seam/host.hpp"
#include "machine/seam/observer.hpp"
#include "texts/languages.hpp"

namespace app {

// How to run the program. A plain struct: callers fill in what they need and leave the rest.
struct RunOptions {
  // Whether the machine has a mouse driver (without one the program says so and ends).
  bool mouse_installed = true;
  // Where the pictures are looked up, in order. Empty: the usual folders for `executable`.
  std::vector<std::filesystem::path> data_folders;
  // The running executable, for the picture folder beside it.
  std::filesystem::path executable;
  // Called with the machine once it is built, before the program starts: a scripted host
  // attaches to it here, so that its dumps show this machine's screen and state.
  std::function<void(platform::Platform&)> attach;
  // Errors the host met during the run (say, a dump it could not write); a run with errors
  // ends with status 1 even when the program itself ended normally.
  std::function<std::vector<std::string>()> host_errors;
  // When set, the pupil's input is written as a script on the program's timeline.
  platform::MachineObserver* recorder = nullptr;
  // Start with the sound muted (the M key unmutes), at a kept volume level.
  bool muted = false;
  std::optional<int> volume_level;
  // Called after the volume keys changed the volume or the mute.
  std::function<void(const platform::Volume&)> on_volume_change;
  // The language of every text.
  texts::Language language = texts::Language::japanese;
  // The colours the screen shows (the clear scheme for every kind of colour vision).
  platform::ColourScheme colour_scheme = platform::ColourScheme::standard;
  // A lesson's starting state (nothing set: the program starts as it always does), and what
  // the reading of it could not use, shown as notices when the program starts.
  StartSetting start;
  std::vector<std::string> start_notices;
  // Called with the program's context just before start-up (tests set up state here).
  std::function<void(App&)> before_start;
};

struct RunResult {
  // The exit status: 0 after the quit command or the end of a script.
  int status = 0;
  // The run-time error that ended the program (empty for a normal end).
  std::string message;
  // The host's errors (see RunOptions::host_errors).
  std::vector<std::string> host_errors;
};

// The machine built on a host and the program's context on it, wired as `options` say. A caller
// that looks at the machine after the run (a test) keeps a Program; others use run_program.
class Program {
 public:
  Program(platform::Host& host, RunOptions options);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Runs the program from start-up until it ends, tells the host the exit status and returns
  // it with the messages. Prints nothing. Runs once.
  RunResult run();

  App& app() { return app_; }
  platform::Platform& machine() { return machine_; }

 private:
  void show_start_notices();

  platform::Host& host_;
  RunOptions options_;
  platform::Platform machine_;
  App app_;
};

// Builds the program on `host` and runs it until it ends.
RunResult run_program(platform::Host& host, const RunOptions& options);

}  // namespace app
