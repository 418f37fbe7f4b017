// A message box for an error that ends the window's program: started from the desktop's menu
// there is no terminal to read the error line in.
#pragma once

#include <string>

namespace platform {

// Shows `text` in an error box titled `title` and waits until it is closed, when standard error
// is not a terminal (one started from a terminal reads the line there). Without a display it
// shows nothing.
void show_error_box(const std::string& title, const std::string& text);

}  // namespace platform
