// The window backend: the 640 x 400 screen in a real window, scaled and letterboxed (see
// window_layout.hpp), with mouse, touch and keyboard input, real time and the sound card.
//
// Nothing of SDL shows outside this folder: the header only names SDL's types, and main builds
// the host through make_sdl_host(). The screen is drawn into the window's own surface by the
// processor: a presented frame is compared with the last one and only the changed rectangles
// are scaled and sent to the display (a pointer move is two small rectangles); a large change
// (full screen on a 4K display) is scaled in stripes on two threads of the host's own while the
// display copies the stripes already done (stripe_workers.hpp). A notice
// (show_status) is drawn over the frame for its time, in the window only (notice_overlay.hpp).
// On an X server without a window manager full screen moves the window over the monitor itself
// (bare_x11.hpp). On X11 the
// surface is shared memory with the X server, so no OpenGL driver is loaded: a classroom PC
// without a GPU would otherwise render every frame in Mesa's software rasteriser (a hundred MB
// and a dozen threads). Where the video driver has no such surface (Wayland, KMS), SDL provides
// it through its accelerated renderer, which is then the right thing; SDL_FRAMEBUFFER_ACCELERATION
// set in the environment chooses either way.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "hosts/shared/frame_scaler.hpp"
#include "hosts/shared/window_layout.hpp"
#include "hosts/window/bare_x11.hpp"
#include "hosts/window/pointer_latch.hpp"
#include "hosts/window/stripe_workers.hpp"
#include "machine/seam/host.hpp"
#include "machine/sound/wall_clock_tones.hpp"
#include "texts/catalogue.hpp"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace platform {

class SdlAudio;

struct SdlHostOptions {
  // Start in full screen (F11 and Alt+Enter switch at any time).
  bool fullscreen = false;
  // The window's first size as a whole multiple of the screen; 0 for the largest that fits.
  int scale = 0;
  // Whole factors only, or filling the window where a whole factor leaves much of it unused.
  ScaleMode scale_mode = ScaleMode::fit;
  // The monitor to open on, counted from 1; 0 for the desktop's default.
  int display = 0;
  // Stretch the 640 x 400 screen to 4:3 (640 x 480), for pixels as tall as the screen was drawn
  // for.
  bool aspect_4_3 = false;
  // The language of the window's title and notices.
  texts::Language language = texts::Language::japanese;
  // Called with the new state after F11 or Alt+Enter switched full screen (the window keeps it).
  std::function<void(bool)> on_fullscreen_change;
  // Called with the window's whole scale (1-16) when the pupil has resized the window to another
  // one (not in full screen), so that the next start opens it at that size.
  std::function<void(int)> on_scale_change;
};

// Opens the window. Throws std::runtime_error naming the cause when no display is available.
std::unique_ptr<Host> make_sdl_host(const SdlHostOptions& options);

// The local time of day in seconds since midnight, with fractions: the window's clock.
double local_time_of_day_seconds();

namespace sdl_detail {
// Releases SDL objects in the right order; an SdlSession ends SDL itself.
struct SdlSession {
  SdlSession();
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};
struct WindowDeleter {
  void operator()(SDL_Window* window) const;
};
struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const;
};
}  // namespace sdl_detail

class SdlHost : public Host {
 public:
  explicit SdlHost(const SdlHostOptions& options);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  double now_seconds() override;
  double time_of_day_seconds() override;
  void wait_until(double t) override;
  std::optional<HostEventKind> next_event() override;
  std::optional<KeyEvent> next_key() override;
  PointerState read_pointer() override;
  double last_press_seconds() override;
  void warp_pointer(int x, int y) override;
  bool wants_frames() const override { return true; }
  void present(std::span<const std::uint32_t> frame) override;
  void present_rows(std::span<const std::uint32_t> frame, std::span<const RowRange> rows) override;
  void play(const Tone& tone) override;
  int tones_pending() override;
  void set_volume(double gain) override;
  void show_status(const std::string& text, double seconds) override;
  ScreenSaveResult save_screen(std::span<const std::uint32_t> frame) override;
  // On the terminal at once (the title shows it through show_status).
  void output_failed(const std::string& message) override;
  std::vector<std::string> faults() const override { return faults_; }
  // With the display gone the process ends here, after saying why: closing the window would
  // wait for an answer from a server that is no longer there.
  void finish(int status) override;

 private:
  // The window title, alone or with a status text after it.
  std::string title(std::string_view status = {}) const;
  void pump_events();
  void handle(const SDL_Event& event);
  void handle_key(const SDL_Event& event);
  void press(PointerButton button);
  void push_event(HostEventKind kind);
  void toggle_fullscreen();
  // On an X server without a window manager: the window over the whole monitor, or back.
  void fill_display_without_window_manager(bool full);
  // Shows the last frame again in the whole window, bars included.
  void redraw();
  // The window's first drawing: the first frame and the bars around it, whole.
  void show_first_frame();
  // Shows what changed of the program's frame and the notice over it.
  void update_shown();
  // Scales and shows what differs between `frame` and what the window shows, which differ in
  // no pixel row outside `rows`.
  void show_changes(std::span<const std::uint32_t> frame,
                    std::span<const RowRange> rows = every_row);
  // Scales the parts of the last frame into the window and shows them; `whole` shows the whole
  // window, bars included (a frame that changed everywhere shows only the screen's part).
  void show(const std::vector<PixelRect>& parts, bool whole = false);
  // Shows a large change: its window areas cut into stripes, scaled on the stripe workers while
  // the display copies the stripes already done.
  void show_in_stripes(const std::vector<PixelRect>& areas);
  // Starts the stripe workers at the first large frame; false where no thread can be started.
  bool start_stripe_workers();
  void update_cursor();
  // Opens the sound device, once: after the first frame, or at the first tone before it.
  void open_audio();
  // Asks for a new surface's pages on a thread of its own while the program draws its first
  // frame (a 2x window's surface takes about 2 ms); finish_populating waits for it.
  void populate_meanwhile(void* pixels, std::size_t bytes);
  void finish_populating();

  // Declared first so that it is destroyed last, after every SDL object below.
  sdl_detail::SdlSession session_;
  std::unique_ptr<SDL_Window, sdl_detail::WindowDeleter> window_;
  // The window's own pixels (SDL's window surface, kept by SDL), and where the window's pixel
  // format is not 32-bit XRGB a buffer of that format to scale into first.
  SDL_Surface* surface_ = nullptr;
  // Nothing drawn in the window yet: its first drawing is the program's first frame, whole (a
  // black window drawn before it would only delay it).
  bool nothing_shown_ = true;
  std::unique_ptr<SDL_Surface, sdl_detail::SurfaceDeleter> shadow_;
  FrameScaler scaler_;
  std::vector<std::uint32_t> scratch_;  // the scaler's rows scaled across, on this thread
  std::unique_ptr<sdl_detail::StripeWorkers> stripe_workers_;  // from the first large frame
  std::vector<std::vector<std::uint32_t>> stripe_scratch_;     // each stripe worker's own
  bool no_stripe_workers_ = false;  // starting them failed: every frame on this thread
  ScaleMode scale_mode_ = ScaleMode::fit;
  double pixels_per_point_ = 1;  // window pixels per unit of mouse coordinates
  std::unique_ptr<SdlAudio> audio_;
  bool audio_tried_ = false;                    // the device was opened, or could not be
  double volume_ = 1.0;                         // the gain set, for a device opened later
  std::thread populating_;                      // the first surface's pages being asked for
  std::optional<WallClockTones> silent_tones_;  // timed, unheard tones when no device opens

  std::uint64_t counter_start_ = 0;
  double counter_frequency_ = 1;
  bool trace_frames_ = false;    // WAKUWAKU_TRACE_FRAMES=1: log each frame shown
  double scaling_ms_ = 0;        // for the trace: the last frame's scaling alone
  double surface_taken_ms_ = 0;  // for the trace: taking the surfaces before the first frame
  std::vector<std::uint32_t> last_frame_;     // what the window shows: the frame and the notice
  std::vector<std::uint32_t> program_frame_;  // the program's last frame, while a notice is up
  std::vector<std::uint32_t> noticed_frame_;  // the program's frame with the notice drawn over it
  std::string notice_;                        // the notice shown over the picture, if any

  PointerLatch pointer_;
  std::optional<std::int64_t> touch_finger_;  // the finger that acts as the left button
  std::deque<HostEventKind> events_;
  std::deque<KeyEvent> keys_;  // keys with a meaning of their own (sdl_keys.hpp)
  bool quit_sent_ = false;
  std::uint32_t wake_event_ = static_cast<std::uint32_t>(-1);  // the sound device's wake-up
  bool cursor_shown_ = true;
  bool bare_x11_ = false;  // an X server without a window manager
  // The X server's connection broke: the program is asked to end, the run fails (faults_).
  bool display_lost_ = false;
  sdl_detail::ConnectionWatch connection_watch_{
      [](void* host) { static_cast<SdlHost*>(host)->display_lost_ = true; }, this};
  std::vector<std::string> faults_;
  PixelRect windowed_;  // the window's place and size outside full screen
  bool cursor_check_due_ = true;
  // The height the screen is shown at, in screen-width units: 400, or 480 stretched to 4:3.
  int shown_height_ = screen_height;
  // A mouse position in the window (SDL's units) in screen pixels, and back.
  void to_screen(int window_x, int window_y, int& x, int& y) const;
  void to_window(int x, int y, int& window_x, int& window_y) const;
  // Takes the window's surface and size afresh (after a resize) and shows the whole frame.
  void refresh_surface();
  // When the status message goes from the title and the picture (negative: none shown).
  double status_until_ = -1;
  // The window's title and notices in the program's language.
  TextCatalogue texts_;
  std::function<void(bool)> on_fullscreen_change_;
  // Reports a resize by the pupil to another whole scale.
  void report_scale();
  std::function<void(int)> on_scale_change_;
  int window_scale_ = 1;  // the whole scale the window has now (opened at, or resized to)
};

}  // namespace platform
