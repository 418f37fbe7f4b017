// The window backend: the 640 x 400 screen in a real window, integer-scaled and letterboxed,
// with mouse, touch and keyboard input, real time and the sound card.
//
// Nothing of SDL shows outside this folder: the header only names SDL's types, and main builds
// the host through make_sdl_host(). The host keeps the last frame on the GPU and shows it again
// by itself when the window is exposed or resized; it uploads a new frame only when the
// platform presents one.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/host.hpp"
#include "platform/host/sdl/pointer_latch.hpp"
#include "platform/wall_clock_tones.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

class SdlAudio;

struct SdlHostOptions {
  // Start in full screen (F11 and Alt+Enter switch at any time).
  bool fullscreen = false;
  // The window's first size as a whole multiple of the screen; 0 for the largest that fits.
  int scale = 0;
  // The monitor to open on, counted from 1; 0 for the desktop's default.
  int display = 0;
  // Stretch the 640 x 400 screen to 4:3 (640 x 480), as the old monitors showed it.
  bool aspect_4_3 = false;
};

// Opens the window. Throws std::runtime_error naming the cause when no display is available.
std::unique_ptr<Host> make_sdl_host(const SdlHostOptions& options);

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
struct RendererDeleter {
  void operator()(SDL_Renderer* renderer) const;
};
struct TextureDeleter {
  void operator()(SDL_Texture* texture) const;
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
  void warp_pointer(int x, int y) override;
  bool wants_frames() const override { return true; }
  void present(std::span<const std::uint32_t> frame) override;
  void play(const Tone& tone) override;
  int tones_pending() override;
  void set_volume(double gain) override;
  void show_status(const std::string& text, double seconds) override;
  ScreenSaveResult save_screen(std::span<const std::uint32_t> frame) override;

 private:
  void pump_events();
  void handle(const SDL_Event& event);
  void handle_key(const SDL_Event& event);
  void press(PointerButton button);
  void push_event(HostEventKind kind);
  void toggle_fullscreen();
  void redraw();
  void update_cursor();

  // Declared first so that it is destroyed last, after every SDL object below.
  sdl_detail::SdlSession session_;
  std::unique_ptr<SDL_Window, sdl_detail::WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, sdl_detail::RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, sdl_detail::TextureDeleter> texture_;
  std::unique_ptr<SdlAudio> audio_;
  std::optional<WallClockTones> silent_tones_;  // timed, unheard tones when no device opens

  std::uint64_t counter_start_ = 0;
  double counter_frequency_ = 1;
  bool trace_frames_ = false;              // WAKUWAKU_TRACE_FRAMES=1: log each frame shown
  std::vector<std::uint32_t> last_frame_;  // to upload again after a lost render device

  PointerLatch pointer_;
  std::optional<std::int64_t> touch_finger_;  // the finger that acts as the left button
  std::deque<HostEventKind> events_;
  std::deque<KeyEvent> keys_;  // keys with a meaning of their own (sdl_keys.hpp)
  bool quit_sent_ = false;
  std::uint32_t wake_event_ = static_cast<std::uint32_t>(-1);  // the sound device's wake-up
  bool cursor_shown_ = true;
  bool cursor_check_due_ = true;
  // The height the screen is shown at, in screen-width units: 400, or 480 stretched to 4:3.
  int shown_height_ = screen_height;
  int to_screen_y(int shown_y) const;
  float to_shown_y(float screen_y) const;
  double status_until_ = -1;  // when the title's status message goes (negative: none shown)  // the
                              // pointer or the window changed since the last check
};

}  // namespace platform
