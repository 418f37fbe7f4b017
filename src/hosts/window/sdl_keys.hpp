// The window's keys with a meaning of their own: the keyboard pointer, the volume keys and the
// screen-save key, as the platform's KeyEvent.
#pragma once

#include <SDL.h>

#include <optional>

#include "machine/seam/host.hpp"

namespace platform::sdl_detail {

inline std::optional<Key> meaningful_key(const SDL_Keysym& keysym) {
  switch (keysym.sym) {
    case SDLK_LEFT:
    case SDLK_KP_4:
      return Key::left;
    case SDLK_RIGHT:
    case SDLK_KP_6:
      return Key::right;
    case SDLK_UP:
    case SDLK_KP_8:
      return Key::up;
    case SDLK_DOWN:
    case SDLK_KP_2:
      return Key::down;
    case SDLK_TAB:
      return Key::tab;
    case SDLK_SPACE:
      return Key::space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::enter;
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return Key::menu;
    case SDLK_ESCAPE:
      return Key::escape;
    case SDLK_m:
      return Key::mute;
    case SDLK_PLUS:
    case SDLK_EQUALS:  // + is Shift+= on many layouts
    case SDLK_KP_PLUS:
      return Key::volume_up;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return Key::volume_down;
    case SDLK_F12:
    case SDLK_PRINTSCREEN:
      return Key::save_screen;
    default:
      return std::nullopt;
  }
}

// The event for a key press, repeat or release; nullopt for other keys and for Alt or Ctrl
// combinations (Alt+Enter belongs to the window).
inline std::optional<KeyEvent> key_event(const SDL_KeyboardEvent& e) {
  if ((e.keysym.mod & (KMOD_ALT | KMOD_CTRL | KMOD_GUI)) != 0) return std::nullopt;
  const auto key = meaningful_key(e.keysym);
  if (!key) return std::nullopt;
  return KeyEvent{*key, e.type == SDL_KEYDOWN, (e.keysym.mod & KMOD_SHIFT) != 0, e.repeat != 0};
}

}  // namespace platform::sdl_detail
