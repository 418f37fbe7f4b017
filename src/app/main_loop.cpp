// The main loop. Until the commands are wired in, it only polls the pointer, so the window stays
// open until it is closed and a scripted session runs until its script ends.
#include "app/main_loop.hpp"

#include "app/app.hpp"

namespace app {

[[noreturn]] void main_loop(App& app) {
  int row = 0;
  int column = 0;
  int left = 0;
  int right = 0;
  app.m.mouse.show_pointer();
  for (;;) app.m.mouse.read_pointer(row, column, left, right);
}

}  // namespace app
