// The describe key (D): the yellow graph in words, between two program steps.
#pragma once

struct App;

namespace app {

// Gives the description of `current_fn` in `current_form` to the host: for a screen reader and
// beside the screen for a few seconds. It draws nothing, plays nothing and changes no state, so
// the interrupted step goes on unchanged.
void describe_key_handler(App& app);

}  // namespace app
