// The one seam between the program's machine (screen, sound, input, clock) and the real world.
//
// A host moves time, input, pictures and sound; it owns no program state. The platform calls
// it from one place (Platform::interruption_point and the waits), so a new backend (a browser
// build, say) only implements this interface. Pointer positions are in screen pixels (0-639,
// 0-399).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "machine/seam/types.hpp"

namespace platform {

// One tone handed to the audio sink; a frequency of 0 is a rest of the same length.
struct Tone {
  double frequency_hz = 0;
  double seconds = 0;
};

// A rectangle of the screen in pixels: left, top, width, height.
struct ScreenRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct PointerState {
  int x = 0;
  int y = 0;
  bool left = false;
  bool right = false;
  bool operator==(const PointerState&) const = default;
};

enum class HostEventKind { help_key, trace_key, describe_key, other_key, quit, end_of_session };

// Keys with a meaning of their own beyond "any key": the keyboard pointer (arrows, Tab, the
// button keys), the volume keys and the screen-save key.
enum class Key {
  left,
  right,
  up,
  down,
  tab,
  space,
  enter,
  menu,
  escape,
  mute,
  volume_up,
  volume_down,
  save_screen
};

struct KeyEvent {
  Key key = Key::space;
  bool down = true;     // pressed (or repeated while held); false when let go
  bool shift = false;   // a Shift key was held
  bool repeat = false;  // the keyboard's repeat of a held key
};

// What the user finds once the program has ended: the desktop the program was started from (a
// window, a scripted session), or the page, whose button starts the program again.
enum class AfterEnd { desktop, restart_button };

// Where a saved screen went, or why it could not be saved.
struct ScreenSaveResult {
  bool ok = false;
  std::string where;  // the file written, or the fault
};

class Host {
 public:
  virtual ~Host() = default;

  // Seconds since the start of the run; the only clock the platform reads.
  virtual double now_seconds() = 0;
  // Time of day in seconds since midnight, with fractions.
  virtual double time_of_day_seconds() = 0;
  // Blocks (or lets the virtual clock run) until `t`, or earlier when input arrives.
  virtual void wait_until(double t) = 0;
  // The next pending keyboard or window event, if any.
  virtual std::optional<HostEventKind> next_event() = 0;
  // The next key with a meaning of its own (see Key), if any. Such a key is reported here in
  // addition to its other_key event.
  virtual std::optional<KeyEvent> next_key() { return std::nullopt; }
  // The pointer as the device reports it (before the driver's limits are applied). Called once
  // per driver read.
  virtual PointerState read_pointer() = 0;
  // Host time at which the device's last button press began: a read may report a press made a
  // while ago (a quick click kept until the program read it, or a button held while the program
  // was busy). A host that cannot tell says now.
  virtual double last_press_seconds() { return now_seconds(); }
  // Host time at which the next input is due, for a host that knows it in advance (a scripted
  // session's next line, or the end of its last wait); nothing changes for the program's reads
  // before then. A host that cannot tell says now.
  virtual double next_input_seconds() { return now_seconds(); }
  // Puts the device pointer at a screen position (the driver's move-pointer function).
  virtual void warp_pointer(int x, int y) = 0;
  // Whether present() shows anything (a headless host composes only on request).
  virtual bool wants_frames() const = 0;
  // Whether time is the virtual clock of a scripted session (1 ms per pointer read) rather
  // than real time.
  virtual bool virtual_clock() const { return false; }
  // Shows a composed frame of 640 x 400 pixels, 0x00RRGGBB.
  virtual void present(std::span<const std::uint32_t> frame) = 0;
  // Shows a frame whose pixels differ from the last one presented only in the runs of pixel
  // rows `rows` (the text layer may have changed). A host that compares frames compares only
  // those rows; by default the whole frame is presented.
  virtual void present_rows(std::span<const std::uint32_t> frame,
                            std::span<const RowRange> /*rows*/) {
    present(frame);
  }
  // Shows a frame in which only the pointer moved (or was shown or hidden) since the last one
  // presented: its pixels differ from that frame only inside `changed` (the pointer's old and
  // new places), and the text layer is as it was. A host that can show a part of its picture
  // shows only those; by default the rows that hold them are presented.
  virtual void present_pointer_move(std::span<const std::uint32_t> frame,
                                    std::span<const ScreenRect> changed) {
    // The pointer's old and new places: two runs, kept on the stack (this runs at every move).
    std::array<RowRange, 2> rows{};
    if (changed.size() > rows.size()) {
      present(frame);
      return;
    }
    for (std::size_t i = 0; i < changed.size(); ++i) {
      rows[i] = {changed[i].y, changed[i].y + changed[i].h - 1};
    }
    present_rows(frame, std::span<const RowRange>(rows.data(), changed.size()));
  }
  // Hands one tone to the audio sink; tones play one after another in the order given.
  virtual void play(const Tone& tone) = 0;
  // The factor on the loudness of what is played from now on, including the tone sounding
  // (0 silences it); the timing of the tones does not change.
  virtual void set_volume(double /*gain*/) {}
  // Shows a short message beside the program for `seconds`: the one way to put a notice before
  // the user (the window puts it in its title and draws it over the picture, never into the
  // program's screen; a text wider than the screen wraps onto up to four lines).
  virtual void show_status(const std::string& /*text*/, double /*seconds*/) {}
  // Saves a frame of 640 x 400 pixels (0x00RRGGBB, the screen as seen, without the pointer) as
  // picture files for the user.
  virtual ScreenSaveResult save_screen(std::span<const std::uint32_t> /*frame*/) {
    return {false, "saving the screen is not available here"};
  }
  // An output of the user's (a saved screen, the recording) could not be written; `message`
  // names the file and the reason. A window says so on the terminal at once (its title shows
  // it too, through show_status); a scripted session reports it with its dump errors at the
  // end. Either way the run ends with status 1.
  virtual void output_failed(const std::string& /*message*/) {}
  // Tones handed over that have not finished sounding yet.
  virtual int tones_pending() = 0;
  // Text for a screen reader (the audio trace's vertex and roots in words); a host without one
  // ignores it.
  virtual void announce(const std::string& /*text*/) {}
  // What a command did, as one sentence written for the ear (the vertex read-out, the new
  // equation, a registration, the dial's value, a catch): a host that reads aloud says it whole
  // before the help text that follows. It repeats what the screen now shows, which is why it is
  // not an announcement (those say what the screen does not). A host without read-aloud ignores
  // it.
  virtual void result(const std::string& /*text*/) {}
  // The text rows that the help text on the screen owns (the first rows of the help area may
  // still show an earlier text's lines): a host that reads the help text aloud reads these as
  // one sentence (0, 0: the help area holds no help text but the challenge's talk). A host
  // without read-aloud ignores it.
  virtual void help_rows(int /*first_row*/, int /*last_row*/) {}
  // The graph described in words (the D key): for a screen reader, and beside the screen for a
  // few seconds (the window's title; the page's live region).
  virtual void describe(const std::string& text) {
    announce(text);
    show_status(text, description_seconds);
  }
  static constexpr double description_seconds = 8;
  // What follows the end of the program, so that the quit button's help can say it.
  virtual AfterEnd after_end() const { return AfterEnd::desktop; }
  // Faults of the host's own that fail the run (status 1), said when it ends: the window's
  // display gone, say.
  virtual std::vector<std::string> faults() const { return {}; }
  // Called when the program ends with this exit status, before the host is destroyed.
  virtual void finish(int /*status*/) {}
};

}  // namespace platform
