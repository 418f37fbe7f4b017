// The trace key (T): plays the yellow function as sound between two program steps.
#pragma once

struct App;

namespace app {

// Plays the audio trace of `current_fn` in `current_form` in foreground, whatever mode the
// music left, and restores the mode; the interrupted step then goes on unchanged. A press while
// earlier tones or music are still sounding is ignored, so the trace never delays them.
void trace_key_handler(App& app);

}  // namespace app
