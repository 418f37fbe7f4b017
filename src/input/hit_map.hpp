// The screen hit map: which button lies under a pointer position.
//
// Every button of the control side is a fixed rectangle of pixels with a short command code;
// the click wait uses the code under the pointer for its hover feedback and the main loop
// dispatches on the code where the pupil clicked. Positions without a button give "xx".
#pragma once

#include <string>

namespace input {

// The command code at pixel (row, column); pure, reads no state.
std::string hit_map(int row, int column);

}  // namespace input
