// Where the pointer is put between commands.
#pragma once

#include "core/app.hpp"

namespace pointing {

// Moves the pointer to row 80, column 570, where no button is, so that the next click wait does
// not start on the button just pressed.
inline void park_pointer(App& app) {
  app.m.mouse.move_pointer(80, 570);
}

}  // namespace pointing
