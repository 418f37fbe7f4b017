// Asks the X server itself about a window manager, and places the window on a bare server.
#include "hosts/window/bare_x11.hpp"

#include <SDL.h>
#include <SDL_syswm.h>

namespace platform::sdl_detail {

namespace {

struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

X11Window x11_window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

// Says nothing: the program says the fault itself, once, when it ends.
int quiet_io_error(Display* /*display*/) {
  return 0;
}

void connection_lost(Display* /*display*/, void* data) {
  const auto* watch = static_cast<const ConnectionWatch*>(data);
  if (watch != nullptr && watch->lost != nullptr) watch->lost(watch->data);
}

}  // namespace

void x11_watch_connection(SDL_Window* window, const ConnectionWatch* watch) {
  const X11Window x = x11_window(window);
  if (x.display == nullptr) return;
  XSetIOErrorHandler(&quiet_io_error);
  XSetIOErrorExitHandler(x.display, &connection_lost, const_cast<ConnectionWatch*>(watch));
}

bool x11_without_window_manager(SDL_Window* window) {
  const X11Window x = x11_window(window);
  if (x.display == nullptr) return false;
  // A window manager that follows the desktop conventions names its own check window on the
  // root window; one that does not still takes over the root window's structure requests, which
  // shows in the root's event masks.
  const Window root = DefaultRootWindow(x.display);
  const Atom check = XInternAtom(x.display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check != None) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(x.display, root, check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &items, &after, &data);
    if (data != nullptr) XFree(data);
    if (status == Success && items > 0) return false;
  }
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(x.display, root, &attributes) == 0) return false;
  return (attributes.all_event_masks & SubstructureRedirectMask) == 0;
}

void x11_place_window(SDL_Window* window, const SDL_Rect& area) {
  const X11Window x = x11_window(window);
  if (x.display == nullptr) return;
  XMoveResizeWindow(x.display, x.window, area.x, area.y, static_cast<unsigned>(area.w),
                    static_cast<unsigned>(area.h));
  XRaiseWindow(x.display, x.window);
  XSync(x.display, False);
}

}  // namespace platform::sdl_detail
