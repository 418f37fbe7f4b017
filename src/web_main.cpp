// wakuwaku-parabola in a web browser: the entry of the page's program. Builds the browser
// backend and the machine and runs the program once; the page offers to start it again.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "app/run.hpp"
#include "app/screen_text.hpp"
#include "app/start_setting.hpp"
#include "hosts/page/page_address.hpp"
#include "hosts/page/page_demo.hpp"
#include "hosts/page/page_settings.hpp"
#include "hosts/page/web_host.hpp"
#include "machine/files/files.hpp"
#include "machine/platform.hpp"
#include "machine/seam/program_end.hpp"
#include "session/demo_host.hpp"
#include "session/demo_name.hpp"
#include "session/script.hpp"
#include "texts/text_encoding.hpp"

// The picture files, packed into the page when it was built.
std::span<const platform::PackedFile> packed_pictures();

namespace {

// The demonstration of this run: a recording dropped on the page, else on the visit's first run
// the file the address names (?demo=NAME, a plain name inside the web app's folder). What cannot
// be played is said under the screen with its reason (a bad line with its number), and the
// program starts as if the demonstration had ended.
std::unique_ptr<platform::ScriptPlayer> page_demonstration(const std::vector<app::StartWord>& words,
                                                           const platform::TextCatalogue& texts,
                                                           std::vector<std::string>& notices) {
  std::optional<platform::PageDemoFile> file = platform::page_dropped_demo();
  if (!file && platform::page_first_run()) {
    for (const app::StartWord& word : words) {
      if (word.name != "demo") continue;
      const std::string name = word.value.value_or("");
      auto refuse = [&](texts::TextId reason) {
        notices.push_back(texts.fill(texts::TextId::demo_not_played, {name, texts(reason)}));
      };
      if (!platform::demo_name_is_safe(name)) {
        refuse(texts::TextId::demo_outside_folder);
      } else if (std::optional<std::string> text = platform::page_fetch_demo(name)) {
        file = platform::PageDemoFile{name, std::move(*text)};
      } else {
        refuse(texts::TextId::demo_unreadable);
      }
      break;
    }
  }
  if (!file) return nullptr;
  auto parsed = platform::parse_script(file->text);
  if (auto* error = std::get_if<platform::ScriptError>(&parsed)) {
    notices.push_back(texts.fill(texts::TextId::demo_not_played, {file->name, error->message}));
    return nullptr;
  }
  return std::make_unique<platform::ScriptPlayer>(
      std::get<std::vector<platform::ScriptCommand>>(std::move(parsed)));
}

// One run of the program, from start-up until it ends.
int run(platform::WebHost& host) {
  app::RunOptions options;
  options.language = host.language();
  options.colour_scheme = host.colour_scheme();
  // A teacher's link sets the lesson's start; what it cannot use is said under the screen, and
  // the program starts as usual. Words of the page itself (lang) and of a learning system are
  // not the program's to mention.
  const std::vector<app::StartWord> words = app::address_words(platform::page_address_query());
  const app::StartReading start =
      app::read_start_words(words, platform::catalogue_of(options.language), true);
  options.start = start.setting;
  // The volume and the mute the pupil chose last time, kept again at every change.
  options.volume_level = platform::page_kept_volume();
  options.muted = platform::page_kept_muted().value_or(false);
  options.on_volume_change = [](const platform::Volume& volume) {
    platform::page_keep_volume(volume.level(), volume.muted());
  };
  for (const app::StartProblem& problem : start.problems) {
    options.start_notices.push_back(problem.message);
  }
  options.attach = [&host](platform::Platform& machine) {
    // The pictures come from the page itself: the browser has no folders to look in.
    machine.files.set_packed_files(packed_pictures(), "the page");
    // A fresh start has the fresh machine's volume, whatever the run before set.
    machine.apply_volume();
    host.set_text_source(
        [&machine](int row, int first, int last) {
          std::string shown = app::mirror_row(machine.screen, row, first, last, machine.text);
          std::string spoken = app::spoken_text(shown, app::spoken_words(machine.text.language()));
          return platform::WebHost::MirrorRow{std::move(shown), std::move(spoken)};
        },
        [&machine](int row) { return machine.screen.row_generation(row); });
    host.set_shot_source([&machine](std::vector<std::uint32_t>& frame) {
      machine.screen.compose(frame, true, false, 0, 0);
    });
    host.set_colour_sink(
        [&machine](platform::ColourScheme scheme) { machine.screen.set_colour_scheme(scheme); },
        machine.screen.colour_scheme());
  };
  std::unique_ptr<platform::ScriptPlayer> demo =
      page_demonstration(words, platform::catalogue_of(options.language), options.start_notices);
  // The program ends through platform::end_program, which says its message on the console.
  if (!demo) return app::run_program(host, options).status;
  platform::DemoHost demo_host(std::move(demo), host);
  auto attach = options.attach;
  options.attach = [&demo_host, attach](platform::Platform& machine) {
    attach(machine);
    demo_host.script().attach(machine);
  };
  return app::run_program(demo_host, options).status;
}

}  // namespace

int main() {
  platform::WebHost host;
  // A run ends where it stands (platform::end_program), and the page starts the next one in a
  // fresh copy of the program; a run that came back here ends the same way.
  platform::end_program(run(host));
}
