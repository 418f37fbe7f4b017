// The composition root: machine, context, recorder and state dump wired once, for every caller.
#include "app/run.hpp"

#include <utility>

#include "app/startup.hpp"
#include "app/state_dump.hpp"
#include "machine/files/files.hpp"
#include "machine/seam/program_end.hpp"

namespace app {

namespace {
constexpr double recording_failure_status_seconds = 8.0;
}  // namespace

Program::Program(platform::Host& host, RunOptions options)
    : host_(host), options_(std::move(options)), machine_(host), app_{{}, machine_} {
  machine_.files.set_data_folders(options_.data_folders.empty()
                                      ? platform::default_data_folders(options_.executable)
                                      : options_.data_folders);
  machine_.mouse.set_driver_installed(options_.mouse_installed);
  machine_.text = platform::TextCatalogue(options_.language);
  machine_.state_dump = [this] { return app::dump_state(app_.s); };
  if (options_.attach) options_.attach(machine_);
  if (options_.muted) {
    machine_.volume.set_muted(true);
    machine_.apply_volume();
  }
  if (platform::MachineObserver* recorder = options_.recorder) {
    machine_.observer = recorder;
    machine_.clock.set_source([recorder, this] { return recorder->time_of_day(machine_.now()); });
    // A recording that can no longer be written (a full disk) is said at once; the pupil's
    // session goes on.
    recorder->set_on_failure([this](const std::string& message) {
      machine_.host.show_status(message, recording_failure_status_seconds);
      machine_.report_output_failure(message);
    });
  }
}

RunResult Program::run() {
  if (options_.before_start) options_.before_start(app_);
  RunResult result;
  try {
    start_program(app_);
  } catch (const platform::ProgramEnd& end) {
    result.message = end.message;
    result.status = end.status;
  }
  if (options_.recorder != nullptr) options_.recorder->finish(machine_.now());
  if (options_.host_errors) result.host_errors = options_.host_errors();
  const bool failed = !result.host_errors.empty() || machine_.output_failures() > 0;
  if (failed && result.status == 0) result.status = 1;
  host_.finish(result.status);
  return result;
}

RunResult run_program(platform::Host& host, const RunOptions& options) {
  Program program(host, options);
  return program.run();
}

}  // namespace app
