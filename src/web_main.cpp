// wakuwaku-parabola in a web browser: the entry of the page's program. Builds the browser
// backend and the machine, runs the program, and when it has ended offers to start it again.
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "app/run.hpp"
#include "platform/files.hpp"
#include "platform/host/web/web_host.hpp"
#include "platform/platform.hpp"
#include "platform/text_encoding.hpp"

// The picture files, packed into the page when it was built.
std::span<const platform::PackedFile> packed_pictures();

namespace {

// One row of the text layer between two columns as characters (a double-width character once,
// the registration button as a diamond), trailing spaces removed.
std::string text_of_row(const platform::Screen& screen, int row, int first, int last) {
  std::string out;
  for (int column = first; column <= last; ++column) {
    const platform::TextCell& cell = screen.cell(row, column);
    if (cell.continuation) continue;
    if (cell.character == U'\uE0AA') {
      out += "◆";
    } else {
      platform::append_utf8(out, cell.character);
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// One run of the program, from start-up until it ends.
int run(platform::WebHost& host) {
  app::RunOptions options;
  options.language = host.language();
  options.attach = [&host](platform::Platform& machine) {
    // The pictures come from the page itself: the browser has no folders to look in.
    machine.files.set_packed_files(packed_pictures(), "the page");
    // A fresh start has the fresh machine's volume, whatever the run before set.
    machine.apply_volume();
    host.set_text_source([&machine](int row, int first, int last) {
      return text_of_row(machine.screen, row, first, last);
    });
    host.set_shot_source([&machine](std::vector<std::uint32_t>& frame) {
      machine.screen.compose(frame, true, false, 0, 0);
    });
  };
  const app::RunResult result = app::run_program(host, options);
  host.set_text_source({});
  host.set_shot_source({});
  if (!result.message.empty())
    std::fprintf(stderr, "wakuwaku-parabola: %s\n", result.message.c_str());
  return result.status;
}

}  // namespace

int main() {
  platform::WebHost host;
  for (;;) {
    const int status = run(host);
    host.wait_for_restart(status);
  }
}
