// The screen's own rectangles: the whole screen, and the two-pixel frame round it that the
// working screen, the explanation page and the cup ceremony share (two outlines in the frame's
// colour with a white ring between them), with the page inside it.
#pragma once

#include "machine/seam/types.hpp"

struct App;

namespace core {

inline constexpr platform::Rect whole_screen{0, 0, platform::screen_width - 1,
                                             platform::screen_height - 1};
inline constexpr platform::Rect frame_outer = whole_screen;
inline constexpr platform::Rect frame_inner{2, 2, platform::screen_width - 3,
                                            platform::screen_height - 3};
// Inside the frame, the clip rectangle of the explanation page and the ceremony.
inline constexpr platform::Rect inside_frame{3, 3, platform::screen_width - 3,
                                             platform::screen_height - 3};

// The two outlines and the white ring between them.
void draw_screen_frame(App& app);

}  // namespace core
