// The trace key handler. It draws nothing and prints nothing: the pointer, the text cursor and
// colour stay as the interrupted step left them; only the sound mode is changed, and put back.
#include "app/trace_key.hpp"

#include "core/app.hpp"
#include "graph/audio_trace.hpp"

namespace app {

void trace_key_handler(App& app) {
  auto& sound = app.m.sound;
  if (sound.tones_pending() > 0) return;
  const core::Coefficients fn = app.s.current_fn;
  const core::Form form = app.s.current_form;
  app.m.host.announce(graph::trace_announcement(app.m.text, fn, form));
  const platform::MusicMode mode = sound.settings().mode;
  sound.set_mode(platform::MusicMode::foreground);
  for (const graph::TraceTone& t : graph::audio_trace(fn, form)) {
    sound.tone(t.frequency_hz,
               static_cast<float>(t.milliseconds / 1000 * platform::ticks_per_second));
  }
  sound.wait_until_sounded();
  sound.set_mode(mode);
}

}  // namespace app
