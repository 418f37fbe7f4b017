// A demonstration for the page: a recording dropped on the page, or a file of the web app's
// folder named in its address (?demo=), fetched by the page's script. The program plays it
// (session/demo_host) and then hands itself to the pupil.
#pragma once

#include <optional>
#include <string>

namespace platform {

// A demonstration's file as the page has it.
struct PageDemoFile {
  std::string name;
  std::string text;
};

// The recording dropped on the page for this run (the drop started the run afresh), if any.
std::optional<PageDemoFile> page_dropped_demo();
// Whether this is the first run of the visit: only that one plays the address's demonstration
// (a start after quitting is the pupil's own).
bool page_first_run();
// Fetches `name` (a name already found safe) from the page's own folder; nothing when it cannot
// be read (no such file, no server: a page opened from a file).
std::optional<std::string> page_fetch_demo(const std::string& name);

}  // namespace platform
