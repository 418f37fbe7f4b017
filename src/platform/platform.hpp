// The emulated machine: one object holding every service the program may use, and the one
// place where the platform looks at the outside world.
//
// Every poll and every wait goes through service(): it takes the host's events, runs the HELP
// trap between two program steps, and presents a changed frame at most once per display frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/files.hpp"
#include "platform/host.hpp"
#include "platform/keyboard.hpp"
#include "platform/mouse.hpp"
#include "platform/pointer_keys.hpp"
#include "platform/recorder.hpp"
#include "platform/screen.hpp"
#include "platform/sound.hpp"
#include "platform/volume.hpp"

namespace platform {

// Lengths of the fixed short pauses that replace the old program's empty counting loops
// (count to 2000, 4000, 5000, 8000 and 10000), in proportion to their counts: 4000 passes make
// the value dial repeat a held arrow about nine times a second.
inline constexpr double pause_count_2000 = 0.055;
inline constexpr double pause_count_4000 = 0.11;
inline constexpr double pause_count_5000 = 0.14;
inline constexpr double pause_count_8000 = 0.22;
inline constexpr double pause_count_10000 = 0.28;

inline constexpr double frame_seconds = 1.0 / 60.0;
// How long the window title tells where a saved screen went.
inline constexpr double screen_save_status_seconds = 3.0;

class Platform {
 public:
  explicit Platform(Host& host);

  Host& host;
  Screen screen;
  Mouse mouse;
  PointerKeys pointer_keys;
  Keyboard keyboard;
  Sound sound;
  Volume volume;
  Clock clock;
  Files files;

  // Run when the window's close button is pressed (the program's quit sequence); without one
  // the program just ends.
  std::function<void()> on_quit_request;
  // Writes the program's shared state as name=value lines (for the scripted `state` dump).
  std::function<std::string()> state_dump;
  // When set, the pupil's input is written as a script (see recorder.hpp).
  Recorder* recorder = nullptr;

  // Tells the host the volume's gain now (at start-up, and after the volume keys).
  void apply_volume() { host.set_volume(volume.gain()); }

  // Takes the host's events, runs the HELP trap and presents the frame when due.
  void service();
  // Waits until host time `t`, servicing all the while.
  void wait_until(double t);
  // A fixed pause that no key ends.
  void pause(double seconds);
  // A timed wait that any key (other than HELP) ends early; true when a key ended it.
  bool timed_wait(double seconds);
  double now() { return host.now_seconds(); }

  // Called by the mouse driver after each read: lets an idle poll sleep up to a frame.
  void after_pointer_read(bool input_changed);

  // Composes the screen as the pupil sees it now (pointer included when shown).
  void compose(std::vector<std::uint32_t>& out, bool with_pointer = true);

 private:
  void present_if_due();
  void handle_key(const KeyEvent& event);

  double next_frame_ = 0;
  bool last_blink_lit_ = true;
  bool last_pointer_shown_ = false;
  int last_pointer_x_ = -1;
  int last_pointer_y_ = -1;
  std::vector<std::uint32_t> frame_;
};

}  // namespace platform
