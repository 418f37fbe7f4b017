// The screen hit map: which button lies under a pointer position.
//
// Every button of the control side is a fixed rectangle of pixels with a short command code;
// the click wait uses the code under the pointer for its hover feedback and the main loop
// dispatches on the code where the pupil clicked. Positions without a button give "xx".
#pragma once

#include <string>
#include <vector>

#include "platform/types.hpp"

namespace input {

// The command code at pixel (row, column); pure, reads no state.
std::string hit_map(int row, int column);

// The rectangle of every button, for the keyboard pointer's Tab. Where two ranges share a
// column (505 in the rows of b and c) the column goes to the letter, as in the hit map.
std::vector<platform::Rect> button_rectangles();

}  // namespace input
