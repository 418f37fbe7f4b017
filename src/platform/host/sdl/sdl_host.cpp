// The window backend: window, scaling, input, real time and the hand-over to the audio sink.
#include "platform/host/sdl/sdl_host.hpp"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

#include "platform/host/screen_files.hpp"
#include "platform/host/sdl/quiet_stderr.hpp"
#include "platform/host/sdl/sdl_audio.hpp"
#include "platform/host/sdl/sdl_keys.hpp"
#include "platform/types.hpp"

namespace platform {

namespace {

constexpr const char* window_title = "わくわく放物線";
constexpr std::size_t frame_pixels = static_cast<std::size_t>(screen_width) * screen_height;
// Keys typed while the program is busy wait here; an old keyboard buffer held about as many.
constexpr std::size_t key_queue_limit = 16;

std::runtime_error window_error(const std::string& what) {
  return std::runtime_error("cannot open a window: " + what + " (SDL: " + SDL_GetError() + ")");
}

// The largest whole scale at which the screen fits the usable part of the display, at least 2.
int default_scale(const SDL_Rect& usable, int shown_height) {
  return std::max(2, std::min(usable.w / screen_width, usable.h / shown_height));
}

// Wall-clock seconds for the frame trace, so that a script can compare them with its own clock.
double wall_seconds() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return std::chrono::duration<double>(since_epoch).count();
}

// Keys that only change other keys; pressed alone they are not "a key".
bool is_modifier(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_MODE:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
      return true;
    default:
      return false;
  }
}

bool is_fullscreen_toggle(const SDL_KeyboardEvent& key) {
  if (key.keysym.sym == SDLK_F11) return true;
  const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
  return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

// A touch position (SDL gives it as a fraction of the letterboxed screen) in screen pixels.
int touch_pixel(float fraction, int size) {
  return static_cast<int>(std::floor(fraction * static_cast<float>(size)));
}

}  // namespace

namespace sdl_detail {

namespace {
// SIGHUP (the terminal closed) and SIGQUIT end the program as SIGTERM does: SDL turns that into
// a quit event, and the program ends through its quit sequence.
extern "C" void terminate_on_signal(int) {
  std::raise(SIGTERM);
}
}  // namespace

SdlSession::SdlSession() {
  // Nearest-neighbour scaling: every screen pixel stays a sharp square.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  {
    const QuietStderr quiet;  // the video probe's own lines; the error below says it once
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw window_error("no display available");
  }
  // Without a display SDL falls back to drivers that show nothing; the program would run on
  // unseen. They count only when asked for by name (SDL_VIDEODRIVER).
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_Quit();
    throw std::runtime_error(
        "cannot open a window: no display available (SDL: no video device but the invisible \"" +
        driver + "\" one)");
  }
  // A signal that was ignored when the program started stays ignored (nohup), as SDL does for
  // SIGINT and SIGTERM.
  for (const int signal_number : {SIGHUP, SIGQUIT}) {
    struct sigaction before {};
    if (sigaction(signal_number, nullptr, &before) != 0 || before.sa_handler != SIG_DFL) continue;
    struct sigaction forward {};
    forward.sa_handler = &terminate_on_signal;
    sigemptyset(&forward.sa_mask);
    sigaction(signal_number, &forward, nullptr);
  }
}

SdlSession::~SdlSession() {
  SDL_Quit();
}

void WindowDeleter::operator()(SDL_Window* window) const {
  SDL_DestroyWindow(window);
}
void RendererDeleter::operator()(SDL_Renderer* renderer) const {
  SDL_DestroyRenderer(renderer);
}
void TextureDeleter::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

}  // namespace sdl_detail

std::unique_ptr<Host> make_sdl_host(const SdlHostOptions& options) {
  return std::make_unique<SdlHost>(options);
}

SdlHost::SdlHost(const SdlHostOptions& options)
    : counter_start_(SDL_GetPerformanceCounter()),
      counter_frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
      last_frame_(frame_pixels, 0) {
  const char* trace = std::getenv("WAKUWAKU_TRACE_FRAMES");
  trace_frames_ = trace != nullptr && std::string(trace) == "1";

  if (options.aspect_4_3) shown_height_ = screen_width * 3 / 4;
  int display = 0;
  if (options.display > 0) {
    const int displays = SDL_GetNumVideoDisplays();
    if (options.display > displays) {
      throw std::runtime_error("there is no display " + std::to_string(options.display) +
                               " (this machine has " + std::to_string(displays) + ")");
    }
    display = options.display - 1;
  }
  SDL_Rect usable{0, 0, 2 * screen_width, 2 * shown_height_};
  SDL_GetDisplayUsableBounds(display, &usable);
  const int scale = options.scale > 0 ? options.scale : default_scale(usable, shown_height_);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int position =
      static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(static_cast<unsigned>(display)));
  window_.reset(SDL_CreateWindow(window_title, position, position, scale * screen_width,
                                 scale * shown_height_, flags));
  if (!window_) throw window_error("no display available");
  SDL_SetWindowMinimumSize(window_.get(), screen_width, shown_height_);

  // No vsync: presenting must not block, the platform already shows at most one frame per
  // display frame and only when it changed.
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) throw window_error("no renderer for the window");
  // The logical size letterboxes the screen at a whole scale and maps mouse and touch events
  // back to screen pixels.
  SDL_RenderSetLogicalSize(renderer_.get(), screen_width, shown_height_);
  SDL_RenderSetIntegerScale(renderer_.get(), SDL_TRUE);
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);

  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_STREAMING, screen_width, screen_height));
  if (!texture_) throw window_error("no texture for the screen");
  // Frames come as 0x00RRGGBB: the top byte is not an alpha value.
  SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
  SDL_UpdateTexture(texture_.get(), nullptr, last_frame_.data(), screen_width * 4);
  redraw();

  // Keys are keys here, not text: no input method window.
  SDL_StopTextInput();

  // The sound device wakes the program when a tone has sounded, so that a foreground wait
  // goes on at once.
  wake_event_ = SDL_RegisterEvents(1);
  SdlAudioOpening opening = SdlAudio::open([type = wake_event_] {
    if (type == static_cast<std::uint32_t>(-1)) return;
    SDL_Event wake{};
    wake.type = type;
    SDL_PushEvent(&wake);
  });
  audio_ = std::move(opening.audio);
  if (!audio_) {
    std::fprintf(stderr, "wakuwaku-parabola: no audio device: running without sound (%s)\n",
                 opening.error.c_str());
    silent_tones_.emplace([this] { return now_seconds(); });
  }
}

SdlHost::~SdlHost() {
  // The audio device closes before the window and SDL itself go.
  audio_.reset();
}

double SdlHost::now_seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter() - counter_start_) / counter_frequency_;
}

double SdlHost::time_of_day_seconds() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t whole = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  const auto fraction = now - std::chrono::system_clock::from_time_t(whole);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec +
         std::chrono::duration<double>(fraction).count();
}

void SdlHost::wait_until(double t) {
  for (;;) {
    const double now = now_seconds();
    if (now >= t) return;
    // A status message in the title goes when its time is up, even while the program idles.
    if (status_until_ >= 0 && now >= status_until_) pump_events();
    const double until = status_until_ >= 0 ? std::min(t, std::max(status_until_, now)) : t;
    const double remaining = std::max(until - now, 0.0);
    // Rounded up, so that a wait never ends in a burst of zero-length polls.
    const int milliseconds = static_cast<int>(std::ceil(std::min(remaining, 3600.0) * 1000.0));
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds) == 1) {
      handle(event);
      pump_events();
      return;
    }
    pump_events();
  }
}

std::optional<HostEventKind> SdlHost::next_event() {
  if (events_.empty()) pump_events();
  if (events_.empty()) return std::nullopt;
  const HostEventKind kind = events_.front();
  events_.pop_front();
  return kind;
}

std::optional<KeyEvent> SdlHost::next_key() {
  if (keys_.empty()) return std::nullopt;
  const KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

PointerState SdlHost::read_pointer() {
  return pointer_.read();
}

int SdlHost::to_screen_y(int shown_y) const {
  if (shown_height_ == screen_height) return shown_y;
  return shown_y * screen_height / shown_height_;
}

float SdlHost::to_shown_y(float screen_y) const {
  return screen_y * static_cast<float>(shown_height_) / static_cast<float>(screen_height);
}

void SdlHost::warp_pointer(int x, int y) {
  pointer_.move(x, y);
  // Only a pointer that is over our window is moved: the cursor is not taken from other
  // programs.
  if (SDL_GetMouseFocus() != window_.get()) return;
  int window_x = 0;
  int window_y = 0;
  const PointerState& p = pointer_.current();
  SDL_RenderLogicalToWindow(renderer_.get(), static_cast<float>(p.x) + 0.5f,
                            to_shown_y(static_cast<float>(p.y) + 0.5f), &window_x, &window_y);
  SDL_WarpMouseInWindow(window_.get(), window_x, window_y);
}

void SdlHost::present(std::span<const std::uint32_t> frame) {
  if (frame.size() != frame_pixels) return;
  // A repaint that left every pixel as it was costs no upload: scaling and showing a frame
  // costs far more than comparing it, most of all on a software-rendered desktop.
  if (std::equal(frame.begin(), frame.end(), last_frame_.begin())) return;
  std::copy(frame.begin(), frame.end(), last_frame_.begin());
  SDL_UpdateTexture(texture_.get(), nullptr, last_frame_.data(), screen_width * 4);
  redraw();
  if (trace_frames_) std::fprintf(stderr, "wakuwaku-trace frame %.6f\n", wall_seconds());
}

void SdlHost::play(const Tone& tone) {
  if (audio_) {
    audio_->play(tone);
  } else {
    silent_tones_->play(tone);
  }
}

void SdlHost::set_volume(double gain) {
  if (audio_) audio_->set_volume(gain);
}

void SdlHost::show_status(const std::string& text, double seconds) {
  SDL_SetWindowTitle(window_.get(), (std::string(window_title) + " ― " + text).c_str());
  status_until_ = now_seconds() + seconds;
}

ScreenSaveResult SdlHost::save_screen(std::span<const std::uint32_t> frame) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const SavedScreen saved = save_screen_files(frame, pictures_folder(), screen_file_stem(local));
  if (!saved.ok) return {false, saved.error};
  return {true, saved.path.string()};
}

int SdlHost::tones_pending() {
  return audio_ ? audio_->tones_pending() : silent_tones_->tones_pending();
}

void SdlHost::pump_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) handle(event);
  if (status_until_ >= 0 && now_seconds() >= status_until_) {
    SDL_SetWindowTitle(window_.get(), window_title);
    status_until_ = -1;
  }
  if (cursor_check_due_) update_cursor();
}

void SdlHost::handle(const SDL_Event& event) {
  if (event.type == wake_event_) {
    if (audio_) audio_->pause_if_silent();
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      push_event(HostEventKind::quit);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (auto key = sdl_detail::key_event(event.key); key && keys_.size() < key_queue_limit)
        keys_.push_back(*key);
      if (event.type == SDL_KEYDOWN) handle_key(event);
      break;
    case SDL_MOUSEMOTION:
      cursor_check_due_ = true;
      // Touches come as finger events below, not as the mouse events SDL makes of them.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer_.move(event.motion.x, to_screen_y(event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) break;
      const PointerButton button =
          event.button.button == SDL_BUTTON_LEFT ? PointerButton::left : PointerButton::right;
      pointer_.move(event.button.x, to_screen_y(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        press(button);
      } else {
        pointer_.release(button);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The first finger down is the left button; further fingers are ignored until it lifts.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      if (event.type == SDL_FINGERDOWN && !touch_finger_) touch_finger_ = event.tfinger.fingerId;
      if (touch_finger_ != event.tfinger.fingerId) break;
      pointer_.move(touch_pixel(event.tfinger.x, screen_width),
                    touch_pixel(event.tfinger.y, screen_height));
      if (event.type == SDL_FINGERDOWN) press(PointerButton::left);
      if (event.type == SDL_FINGERUP) {
        pointer_.release(PointerButton::left);
        touch_finger_.reset();
      }
      break;
    }
    case SDL_WINDOWEVENT:
      cursor_check_due_ = true;
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redraw();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          pointer_.release_all();
          touch_finger_.reset();
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
      redraw();
      break;
    case SDL_RENDER_DEVICE_RESET:
      // The texture is gone with the device: make it again from the last frame.
      texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, screen_width, screen_height));
      if (!texture_) break;
      SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
      SDL_UpdateTexture(texture_.get(), nullptr, last_frame_.data(), screen_width * 4);
      redraw();
      break;
    default:
      break;
  }
}

void SdlHost::handle_key(const SDL_Event& event) {
  // A held key is one press, not a stream of them.
  if (event.key.repeat != 0) return;
  const SDL_Keycode key = event.key.keysym.sym;
  if (is_fullscreen_toggle(event.key)) {
    toggle_fullscreen();
  } else if (key == SDLK_F1 || key == SDLK_HELP) {
    push_event(HostEventKind::help_key);
  } else if (key == SDLK_t && (event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
    push_event(HostEventKind::trace_key);
  } else if (!is_modifier(key)) {
    push_event(HostEventKind::other_key);
  }
}

void SdlHost::press(PointerButton button) {
  pointer_.press(button);
  if (trace_frames_) std::fprintf(stderr, "wakuwaku-trace press %.6f\n", wall_seconds());
}

void SdlHost::push_event(HostEventKind kind) {
  if (kind == HostEventKind::quit) {
    // One quit request: the program's quit sequence runs once, however often the close button
    // is pressed meanwhile.
    if (quit_sent_) return;
    quit_sent_ = true;
  } else if (events_.size() >= key_queue_limit) {
    return;
  }
  events_.push_back(kind);
}

void SdlHost::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlHost::redraw() {
  if (!texture_) return;
  SDL_RenderClear(renderer_.get());  // the letterbox bars
  SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_.get());
}

void SdlHost::update_cursor() {
  // Hidden over the screen, where the program draws its own pointer; shown over the bars.
  cursor_check_due_ = false;
  bool over_screen = false;
  if (SDL_GetMouseFocus() == window_.get()) {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    SDL_RenderLogicalToWindow(renderer_.get(), 0, 0, &left, &top);
    SDL_RenderLogicalToWindow(renderer_.get(), screen_width, static_cast<float>(shown_height_),
                              &right, &bottom);
    over_screen = x >= left && x < right && y >= top && y < bottom;
  }
  if (over_screen == !cursor_shown_) return;
  cursor_shown_ = !over_screen;
  SDL_ShowCursor(cursor_shown_ ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace platform
