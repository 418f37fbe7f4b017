// The error box through SDL's own message box (it needs no window of the program's).
#include "hosts/window/error_box.hpp"

#include <SDL.h>
#include <unistd.h>

namespace platform {

void show_error_box(const std::string& title, const std::string& text) {
  if (isatty(STDERR_FILENO) != 0) return;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

}  // namespace platform
