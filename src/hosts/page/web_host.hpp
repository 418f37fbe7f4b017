// The browser backend: the 640 x 400 screen on a page's canvas, pointer, touch and keyboard
// input, real time and a WebAudio beeper; built with Emscripten.
//
// The program blocks as it always does; with Asyncify wait_until() is the one place where it
// gives the browser back its thread: it sleeps until the next due time or until input arrives,
// never in a busy loop. The page's script (web_host.js) keeps the input and the sound output;
// this class asks it through a handful of calls. Nothing outside this folder and the web entry
// knows the browser.
//
// For the page's tests the host can run on the same virtual clock as a scripted session
// (a millisecond per pointer read, waits take no real time) and holds at the times the test
// gives it, so that a test playing a script through real pointer events meets every line at
// the program step where a scripted session meets it.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hosts/page/square_voice.hpp"
#include "machine/screen/screen.hpp"
#include "machine/seam/host.hpp"
#include "machine/sound/wall_clock_tones.hpp"
#include "texts/catalogue.hpp"

namespace platform {

class WebHost final : public Host {
 public:
  WebHost();

  // The text layer as characters, for the page's screen-reader mirror: the text of one row
  // between two columns (1-80, both included), trailing spaces removed, and the same text
  // written for the ear (what the live region says and the page's read-aloud speaks).
  struct MirrorRow {
    std::string shown;
    std::string spoken;
  };
  using TextSource = std::function<MirrorRow(int row, int first_column, int last_column)>;
  // A number that changes whenever a row's text changes (1-25): a row whose number is as it
  // was when it was last mirrored is not read again.
  using RowVersion = std::function<std::uint64_t(int row)>;
  void set_text_source(TextSource source, RowVersion version = {}) {
    text_source_ = std::move(source);
    row_version_ = std::move(version);
    mirrored_versions_.clear();
  }
  // The screen as a scripted session's shot shows it (no pointer, blinking text lit), for the
  // page's test hook.
  using ShotSource = std::function<void(std::vector<std::uint32_t>& frame)>;
  void set_shot_source(ShotSource source) { shot_source_ = std::move(source); }

  // The language the page chose (its address, else the kept one, else the browser's preference).
  texts::Language language();
  // The colour scheme the page chose (its address, else the kept one, else the usual).
  ColourScheme colour_scheme();
  // Where a switch of the colour scheme by the page's button goes (the machine's screen), and
  // the scheme the run started in.
  using ColourSink = std::function<void(ColourScheme)>;
  void set_colour_sink(ColourSink sink, ColourScheme shown) {
    colour_sink_ = std::move(sink);
    shown_scheme_ = shown;
  }

  double now_seconds() override;
  double time_of_day_seconds() override;
  void wait_until(double t) override;
  std::optional<HostEventKind> next_event() override;
  std::optional<KeyEvent> next_key() override;
  PointerState read_pointer() override;
  double last_press_seconds() override;
  void warp_pointer(int x, int y) override;
  bool wants_frames() const override { return true; }
  bool virtual_clock() const override { return test_clock_; }
  AfterEnd after_end() const override { return AfterEnd::restart_button; }
  void present(std::span<const std::uint32_t> frame) override;
  void present_rows(std::span<const std::uint32_t> frame, std::span<const RowRange> rows) override;
  void present_pointer_move(std::span<const std::uint32_t> frame,
                            std::span<const ScreenRect> changed) override;
  void play(const Tone& tone) override;
  void set_volume(double gain) override;
  void show_status(const std::string& text, double seconds) override;
  int tones_pending() override;
  void announce(const std::string& text) override;
  void result(const std::string& text) override;
  void help_rows(int first_row, int last_row) override;
  void describe(const std::string& text) override;

 private:
  // The test's hold: stops the virtual clock at the time the test allows until it has acted.
  void hold_for_test();
  void serve_test_requests();
  // Puts one part of the frame on the page's canvas, and keeps it as shown.
  void show_part(std::span<const std::uint32_t> frame, const ScreenRect& part);
  static void to_rgba(std::uint32_t rgb, std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>(rgb >> 16);
    out[1] = static_cast<std::uint8_t>(rgb >> 8);
    out[2] = static_cast<std::uint8_t>(rgb);
    out[3] = 255;
  }
  void mirror_text();
  void play_on_audio(const Tone& tone);

  bool test_clock_ = false;
  std::int64_t now_ns_ = 0;  // the virtual clock, in whole nanoseconds as a scripted session
  double start_ms_ = 0;      // the page's clock at the start, for real time

  // The canvas's pixels as RGBA, read by the page in place; and as the program's frame.
  std::vector<std::uint8_t> rgba_;
  std::vector<std::uint32_t> last_frame_;
  bool shown_once_ = false;
  std::vector<std::uint32_t> shot_frame_;
  std::vector<std::uint8_t> shot_rgba_;
  TextSource text_source_;
  RowVersion row_version_;
  std::vector<std::uint64_t> mirrored_versions_;  // by row, as last mirrored
  bool first_mirror_ = true;
  // The rows of the help text on the screen, for the message read aloud.
  int help_first_row_ = 9;
  int help_last_row_ = 13;  // every row is read at the first mirror
  ShotSource shot_source_;
  std::vector<std::string> mirrored_;
  ColourSink colour_sink_;
  ColourScheme shown_scheme_ = ColourScheme::standard;

  // Tones on the virtual clock, timed like a scripted session's.
  std::int64_t virtual_sound_end_ns_ = 0;
  std::deque<std::int64_t> virtual_ends_ns_;
  // Tones while no audio plays (before the first touch, or when it cannot start): timed, silent.
  WallClockTones silent_tones_;
  // Tones on the audio clock, in sample frames.
  std::optional<SquareVoice> voice_;
  double sample_carry_ = 0;
  std::int64_t audio_end_frame_ = 0;
  std::deque<std::int64_t> audio_ends_;
  std::vector<float> samples_;
};

}  // namespace platform
