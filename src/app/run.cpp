// The composition root: machine, context, recorder and state dump wired once, for every caller.
#include "app/run.hpp"

#include <utility>

#include "app/startup.hpp"
#include "app/state_dump.hpp"
#include "machine/files/files.hpp"
#include "machine/seam/program_end.hpp"
#include "texts/text_id.hpp"

namespace app {

namespace {
constexpr double recording_failure_status_seconds = 8.0;
// Long enough to read two lines of what a starting state could not use.
constexpr double start_notice_seconds = 8.0;
}  // namespace

Program::Program(platform::Host& host, RunOptions options)
    : host_(host), options_(std::move(options)), machine_(host), app_{{}, machine_} {
  if (options_.data_folders.empty()) {
    platform::DataSearch search = platform::default_data_search(options_.executable);
    machine_.files.set_data_folders(std::move(search.folders));
    machine_.files.set_current_folder_last(search.current_folder_last);
  } else {
    machine_.files.set_data_folders(options_.data_folders);
  }
  machine_.mouse.set_driver_installed(options_.mouse_installed);
  machine_.text = platform::TextCatalogue(options_.language);
  machine_.screen.set_colour_scheme(options_.colour_scheme);
  machine_.state_dump = [this] { return app::dump_state(app_.s); };
  if (options_.attach) options_.attach(machine_);
  if (options_.volume_level) machine_.volume.set_level(*options_.volume_level);
  if (options_.muted) machine_.volume.set_muted(true);
  if (options_.muted || options_.volume_level) machine_.apply_volume();
  machine_.on_volume_change = options_.on_volume_change;
  if (platform::MachineObserver* recorder = options_.recorder) {
    machine_.observer = recorder;
    machine_.clock.set_source([recorder, this] { return recorder->time_of_day(machine_.now()); });
    // A recording that can no longer be written (a full disk) is said at once, beside the
    // screen in the program's language and on the terminal in English; the pupil's session
    // goes on.
    recorder->set_on_failure([this, recorder](const std::string& message) {
      const std::string file = recorder->written_name();
      machine_.host.show_status(machine_.text.fill(texts::TextId::recording_not_written, {file}),
                                recording_failure_status_seconds);
      machine_.report_output_failure(message);
    });
  }
}

void Program::show_start_notices() {
  std::string notice;
  for (const std::string& line : options_.start_notices) {
    notice += (notice.empty() ? "" : " / ") + line;
  }
  if (!notice.empty()) host_.show_status(notice, start_notice_seconds);
}

RunResult Program::run() {
  if (options_.before_start) options_.before_start(app_);
  show_start_notices();
  RunResult result;
  try {
    start_program(app_, options_.start);
  } catch (const platform::ProgramEnd& end) {
    result.message = end.message;
    result.status = end.status;
  }
  if (options_.recorder != nullptr) options_.recorder->finish(machine_.now());
  if (options_.host_errors) result.host_errors = options_.host_errors();
  for (std::string& fault : host_.faults()) result.host_errors.push_back(std::move(fault));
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
