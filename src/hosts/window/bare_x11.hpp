// Full screen on an X server without a window manager (a kiosk, a bare X session), and the end
// of the connection to the X server.
//
// SDL's desktop full screen asks the window manager to make the window cover the monitor; with
// no window manager nobody does, and the window keeps its size while SDL draws as if it covered
// the monitor. There the window is moved and sized to the monitor (and back) directly, which a
// bare X server grants at once.
#pragma once

struct SDL_Window;
struct SDL_Rect;

namespace platform::sdl_detail {

// True when the window is on X11 and no window manager runs on its screen.
bool x11_without_window_manager(SDL_Window* window);

// Moves and sizes the window's X window to `area` (in X pixels) and raises it.
void x11_place_window(SDL_Window* window, const SDL_Rect& area);

// Who is told when the connection to the X server breaks (the server ended, the network went).
struct ConnectionWatch {
  void (*lost)(void* data) = nullptr;
  void* data = nullptr;
};

// Where the window is on X11: a broken connection calls `watch` (which must outlive the window)
// instead of ending the process, and the library's calls return from then on without effect,
// so that the program can end in its own way and keep what it has written.
void x11_watch_connection(SDL_Window* window, const ConnectionWatch* watch);

}  // namespace platform::sdl_detail
