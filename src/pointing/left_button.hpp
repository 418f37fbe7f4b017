// The wait by which the dialogs close: only the left mouse button counts.
#pragma once

struct App;

namespace pointing {

// Polls the pointer until the left button is down (the right one is ignored).
void wait_for_left_button(App& app);

}  // namespace pointing
