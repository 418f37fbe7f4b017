// The main loop: wait for a click, map it to a command and carry the command out.
#pragma once

struct App;

namespace app {

[[noreturn]] void main_loop(App& app);

}  // namespace app
