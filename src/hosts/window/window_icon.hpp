// The window's icon: the launcher's picture, made at build time by the icon maker from the same
// sources (assets/icon/), as RGBA rows of `size` pixels.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

struct WindowIcon {
  std::span<const std::uint8_t> rgba;
  int size = 0;
};

WindowIcon window_icon();

}  // namespace platform
