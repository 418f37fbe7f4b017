// The page's demonstration files, from the page's script (web_host.js).
#include "hosts/page/page_demo.hpp"

#include <emscripten.h>

#include <vector>

// clang-format off
// Fetches a file of the page's own folder (same origin only) and keeps its text for
// web_demo_text; 1 when it could be read. An Asyncify import: the program sleeps meanwhile.
EM_JS(int, web_fetch_demo, (const char* name), {
  return Asyncify.handleAsync(function() {
    return Module.wakuHost.fetchDemo(UTF8ToString(name));
  });
});
// The dropped recording's name (and its text, kept for web_demo_text): its length in bytes, 0
// when none was dropped, or minus its length when `capacity` is too small.
EM_JS(int, web_dropped_demo_name, (char* out, int capacity), {
  return Module.wakuHost.copyText(Module.wakuHost.takeDroppedDemo(), out, capacity);
});
EM_JS(int, web_demo_text, (char* out, int capacity), {
  return Module.wakuHost.copyText(Module.wakuHost.demoText(), out, capacity);
});
EM_JS(int, web_first_run, (), { return Module.wakuHost.firstRun() ? 1 : 0; });
// clang-format on

namespace platform {

namespace {

// A text of the page's script, copied through a buffer that grows when it is too small.
std::string page_text(int (*copy)(char*, int)) {
  std::vector<char> buffer(4096);
  int length = copy(buffer.data(), static_cast<int>(buffer.size()));
  if (length < 0) {
    buffer.resize(static_cast<std::size_t>(-length));
    length = copy(buffer.data(), static_cast<int>(buffer.size()));
  }
  if (length <= 0) return {};
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace

std::optional<PageDemoFile> page_dropped_demo() {
  std::string name = page_text(web_dropped_demo_name);
  if (name.empty()) return std::nullopt;
  return PageDemoFile{std::move(name), page_text(web_demo_text)};
}

bool page_first_run() {
  return web_first_run() == 1;
}

std::optional<std::string> page_fetch_demo(const std::string& name) {
  if (web_fetch_demo(name.c_str()) != 1) return std::nullopt;
  return page_text(web_demo_text);
}

}  // namespace platform
