// Full screen on an X server without a window manager (a kiosk, a bare X session).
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

}  // namespace platform::sdl_detail
