// The program's machine: one object holding every service the program may use, and the one
// place where the platform looks at the outside world.
//
// Where the program may be interrupted. Every poll and every wait goes through
// interruption_point(), and only there do things happen that the program did not ask for: the
// HELP trap and the trace key's trap run their handlers (which draw on the screen and play
// sounds), the picture key saves the screen, the volume keys change the volume, and the window's
// close button or the end of a scripted session ends the program (the quit sequence runs, then
// ProgramEnd is thrown). The points are: Mouse::read_pointer (every pointer read), every tone and
// music string the sound queues (Sound waits there as the mode or the full queue requires), and
// the machine's waits (wait_until, wait_step, pause, timed_wait). Code between two of these
// points runs uninterrupted. A changed frame is shown whenever the program is about to
// block (a wait, a sound, an idle poll), so a command's whole change appears at once as soon as
// it is drawn; a program that keeps running without blocking still shows its screen once per
// display frame. An idle poll blocks until input arrives, a blinking text changes or, at the
// latest, a second has passed: nothing wakes the machine sixty times a second.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "machine/files/files.hpp"
#include "machine/input/keyboard.hpp"
#include "machine/input/mouse.hpp"
#include "machine/input/pointer_keys.hpp"
#include "machine/screen/screen.hpp"
#include "machine/seam/clock.hpp"
#include "machine/seam/host.hpp"
#include "machine/seam/machine_port.hpp"
#include "machine/seam/observer.hpp"
#include "machine/sound/sound.hpp"
#include "machine/sound/volume.hpp"
#include "texts/catalogue.hpp"

namespace platform {

// Lengths of the fixed short pauses of the program, named by their counts (2000, 4000, 5000,
// 8000 and 10000) and in proportion to them: 4000 passes make
// the value dial repeat a held arrow about nine times a second.
inline constexpr double pause_count_2000 = 0.055;
inline constexpr double pause_count_4000 = 0.11;
inline constexpr double pause_count_5000 = 0.14;
inline constexpr double pause_count_8000 = 0.22;
inline constexpr double pause_count_10000 = 0.28;

inline constexpr double frame_seconds = 1.0 / 60.0;
// The longest an idle poll blocks when nothing at all happens.
inline constexpr double idle_wait_limit_seconds = 1.0;
// How long the window title tells where a saved screen went.
inline constexpr double screen_save_status_seconds = 3.0;

class Platform final : public MachinePort {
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
  // The texts in the language chosen at start-up.
  TextCatalogue text;

  // Run when the window's close button is pressed (the program's quit sequence); without one
  // the program just ends.
  std::function<void()> on_quit_request;
  // Run after the volume keys changed the volume or the mute (the window keeps them).
  std::function<void(const Volume&)> on_volume_change;
  // Writes the program's shared state as name=value lines (for the scripted `state` dump).
  std::function<std::string()> state_dump;
  // When set, told of every read and wait (the recording of the pupil's input).
  MachineObserver* observer = nullptr;

  // Tells the host the volume's gain now (at start-up, and after the volume keys).
  void apply_volume() { host.set_volume(volume.gain()); }

  // The one place where the program may be interrupted (see the top of this file): takes the
  // host's events, runs the HELP and trace traps, the picture and volume keys, ends the program
  // on a quit request, and presents the frame when due.
  void interruption_point() override;
  // Waits until host time `t`, an interruption point all the while.
  void wait_until(double t);
  // An interruption point, then blocks until host time `t` or until the host wakes earlier
  // (input, or a sound device that reports progress); for waits that check their own condition.
  void wait_step(double t) override;
  // A fixed pause that no key ends.
  void pause(double seconds);
  // A timed wait that any key (other than HELP) ends early; true when a key ended it.
  bool timed_wait(double seconds);
  double now() override { return host.now_seconds(); }
  MachineObserver* current_observer() override { return observer; }

  // Called by the mouse driver after each read: lets an idle poll sleep until something happens.
  // `acting` tells whether the program was told of a button down at this read.
  void after_pointer_read(const PointerState& device, bool input_changed, bool acting) override;

  // Host time since which the screen's buttons as they are now (pointer_keys) have been on
  // display; a time beyond every read's while the screen that has them was not shown yet.
  double buttons_shown_at() const override;

  // An output could not be written (see Host::output_failed): tells the host and counts it, so
  // that the run ends with a non-zero status.
  void report_output_failure(const std::string& message);
  int output_failures() const { return output_failures_; }

  // Composes the screen as the pupil sees it now (pointer included when shown).
  void compose(std::vector<std::uint32_t>& out, bool with_pointer = true);

 private:
  // Presents the frame if it changed: at once when the program is about to block, else only
  // when a display frame has passed since the last one.
  void present_if_due(bool about_to_block);
  // Composes what changed of the screen (all of it when `whole`), puts the pointer over it and
  // presents the frame with the rows that changed.
  void present_changed_rows(bool blink_lit, bool whole);
  // Copies pixel rows of the picture without the pointer into the frame.
  void copy_rows(RowRange rows);
  // Puts the picture under the pointer's last place back into the frame; gives that place.
  ScreenRect restore_under_pointer();
  // Shows what changed, then lets the host block until `t` (or the next blink change).
  void block_until(double t);
  void handle_key(const KeyEvent& event);
  // Whether some text on the screen blinks.
  bool text_blinks() const;
  // The screen as it is now is on display: its buttons are shown from now on, unless they were
  // already.
  void note_screen_shown();

  double next_frame_ = 0;
  bool screen_shown_ = false;           // whether any screen has been on display yet
  unsigned shown_buttons_version_ = 0;  // the buttons on display, and since when
  double buttons_shown_at_ = 0;
  int output_failures_ = 0;
  bool quitting_ = false;
  bool last_blink_lit_ = true;
  bool text_blinks_ = false;  // whether some text blinked when the screen was last composed
  bool last_pointer_shown_ = false;
  int last_pointer_x_ = -1;
  int last_pointer_y_ = -1;
  std::vector<std::uint32_t> base_frame_;  // the last picture composed, without the pointer
  std::vector<std::uint32_t> frame_;       // the last frame presented
  std::vector<RowRange> changed_runs_;     // the runs of rows the frame being presented changed
};

}  // namespace platform
