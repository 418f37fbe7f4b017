// A notice drawn over the picture by a host (the volume, a saved screen, any short text): white
// glyphs of the program's own font in a black box with a white frame, at the bottom left of the
// screen, wrapped onto further lines where it is wider than the screen. It is drawn into a copy
// of the program's frame that only the window shows: never into the program's screen, its
// screenshots or its recordings.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "hosts/shared/window_layout.hpp"

namespace platform {

// Draws `text` (UTF-8) over a 640 x 400 frame (0x00RRGGBB); returns the rectangle drawn (empty
// for an empty text). Characters without a glyph are left out.
PixelRect draw_notice(std::span<std::uint32_t> frame, std::string_view text);

}  // namespace platform
