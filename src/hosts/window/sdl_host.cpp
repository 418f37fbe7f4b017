// The window backend: window, scaling, input, real time and the hand-over to the audio sink.
#include "hosts/window/sdl_host.hpp"

#include <SDL.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include "hosts/shared/notice_overlay.hpp"
#include "hosts/window/bare_x11.hpp"
#include "hosts/window/quiet_stderr.hpp"
#include "hosts/window/sdl_audio.hpp"
#include "hosts/window/sdl_keys.hpp"
#include "hosts/window/window_icon.hpp"
#include "machine/seam/types.hpp"
#include "session/end_signals.hpp"
#include "session/screen_files.hpp"

namespace platform {

namespace {

constexpr std::size_t frame_pixels = static_cast<std::size_t>(screen_width) * screen_height;
// A change of at least this many window pixels (more than a 2x window's whole screen) is scaled
// in stripes of about stripe_pixels on stripe_threads threads, while the display copies the
// stripes already done: on a 4K display the copy is the larger part, and it no longer waits for
// the whole scaling.
constexpr long stripes_from_pixels = 1200000;
constexpr long stripe_pixels = 800000;
constexpr int stripe_threads = 2;
// Changed tiles are shown each as they are up to this many rectangles (a form change redraws
// text on most rows: its bounding box is 60 % more pixels); the display takes them in one call.
constexpr std::size_t most_changed_rects = 256;
// Keys typed while the program is busy wait here; an old keyboard buffer held about as many.
constexpr std::size_t key_queue_limit = 16;

std::runtime_error window_error(const std::string& what) {
  return std::runtime_error("cannot open a window: " + what + " (SDL: " + SDL_GetError() + ")");
}

// The largest whole scale at which a window of the screen, with its frame, fits the usable part
// of the display; at least 1.
int largest_scale(const SDL_Rect& usable, int frame_w, int frame_h, int shown_height) {
  return std::max(
      1, std::min((usable.w - frame_w) / screen_width, (usable.h - frame_h) / shown_height));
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

// A new window surface (full screen entered: 33 MB at 4K) is fresh shared memory whose every page
// would fault on its first write while the first frame is drawn; asking for all of them at once
// takes a third of the time. Only a hint: without it the pages come as they are written.
void populate(void* pixels, std::size_t bytes) {
#ifdef MADV_POPULATE_WRITE
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(pixels) & ~(page - 1);
  const auto end = reinterpret_cast<std::uintptr_t>(pixels) + bytes;
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#else
  (void)pixels;
  (void)bytes;
#endif
}

bool is_fullscreen_toggle(const SDL_KeyboardEvent& key) {
  if (key.keysym.sym == SDLK_F11) return true;
  const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
  return enter && (key.keysym.mod & KMOD_ALT) != 0;
}

}  // namespace

namespace sdl_detail {

SdlSession::SdlSession() {
  {
    const QuietStderr quiet;  // the video probe's own lines; the error below says it once
    // The end signals are the program's own (end_signals.hpp), caught before SDL starts.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
}

SdlSession::~SdlSession() {
  SDL_Quit();
}

void WindowDeleter::operator()(SDL_Window* window) const {
  SDL_DestroyWindow(window);
}
void SurfaceDeleter::operator()(SDL_Surface* surface) const {
  SDL_FreeSurface(surface);
}

}  // namespace sdl_detail

std::unique_ptr<Host> make_sdl_host(const SdlHostOptions& options) {
  return std::make_unique<SdlHost>(options);
}

namespace {

// The launcher's picture as the window's icon (the title bar, the task bar, Alt+Tab).
void set_window_icon(SDL_Window* window) {
  const WindowIcon icon = window_icon();
  // SDL only reads the pixels: the surface borrows them for the call.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.size,
                                         icon.size, 32, icon.size * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

}  // namespace

SdlHost::SdlHost(const SdlHostOptions& options)
    : counter_start_(SDL_GetPerformanceCounter()),
      counter_frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
      last_frame_(frame_pixels, 0),
      texts_(options.language),
      on_fullscreen_change_(options.on_fullscreen_change),
      on_scale_change_(options.on_scale_change) {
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
  int scale = options.scale > 0 ? options.scale : largest_scale(usable, 0, 0, shown_height_);
  if (options.scale > scale) scale = options.scale;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  const int position =
      static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(static_cast<unsigned>(display)));
  window_.reset(SDL_CreateWindow(title().c_str(), position, position, scale * screen_width,
                                 scale * shown_height_, flags));
  if (!window_) throw window_error("no display available");
  set_window_icon(window_.get());
  SDL_SetWindowMinimumSize(window_.get(), screen_width, shown_height_);
  // The window with its frame (the title bar) never opens larger than the usable area: a scale
  // that does not fit is reduced to the largest that does.
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0) {
    top = left = bottom = right = 0;
  }
  const int fitting = largest_scale(usable, left + right, top + bottom, shown_height_);
  if (scale > fitting) {
    if (options.scale > 0) {
      std::fprintf(stderr,
                   "wakuwaku-parabola: --scale %d does not fit the display (%d x %d usable); "
                   "the window opens at --scale %d\n",
                   options.scale, usable.w, usable.h, fitting);
    }
    scale = fitting;
    SDL_SetWindowSize(window_.get(), scale * screen_width, scale * shown_height_);
    SDL_SetWindowPosition(window_.get(), position, position);
  }
  windowed_ = {usable.x + (usable.w - scale * screen_width) / 2,
               usable.y + (usable.h - scale * shown_height_) / 2, scale * screen_width,
               scale * shown_height_};
  window_scale_ = scale;
  scale_mode_ = options.scale_mode;
  // The window's surface as shared memory with the X server rather than a texture of SDL's
  // OpenGL renderer (a setting in the environment wins). Taken before the window is shown, so
  // that its pages are asked for while the window opens and the program draws its first frame.
  if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  refresh_surface();
  if (surface_ == nullptr) throw window_error("no surface to draw the window in");
  SDL_ShowWindow(window_.get());
  bare_x11_ = sdl_detail::x11_without_window_manager(window_.get());
  sdl_detail::x11_watch_connection(window_.get(), &connection_watch_);
  if (options.fullscreen) {
    // SDL settles the shown window first (it would put it back where it opened).
    SDL_PumpEvents();
    fill_display_without_window_manager(true);
  }

  // Keys are keys here, not text: no input method window.
  SDL_StopTextInput();

  // The sound device wakes the program when a tone has sounded, so that a foreground wait
  // goes on at once. The device itself opens once the first frame is shown (open_audio).
  wake_event_ = SDL_RegisterEvents(1);
}

void SdlHost::open_audio() {
  if (audio_tried_) return;
  audio_tried_ = true;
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
    return;
  }
  audio_->set_volume(volume_);
}

SdlHost::~SdlHost() {
  finish_populating();
  // The audio device closes before the window and SDL itself go.
  audio_.reset();
}

double SdlHost::now_seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter() - counter_start_) / counter_frequency_;
}

double SdlHost::time_of_day_seconds() {
  return local_time_of_day_seconds();
}

double local_time_of_day_seconds() {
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
    // A status message in the title goes when its time is up, and a sound device left idle is
    // closed, even while the program idles.
    if (status_until_ >= 0 && now >= status_until_) pump_events();
    if (audio_) audio_->close_if_idle(now);
    double until = status_until_ >= 0 ? std::min(t, std::max(status_until_, now)) : t;
    if (audio_) until = std::min(until, std::max(audio_->close_due(), now));
    const double remaining = std::max(until - now, 0.0);
    // Rounded up, so that a wait never ends in a burst of zero-length polls.
    // At most a quarter second at a time: a signal to end does not wake the wait by itself.
    const int milliseconds = static_cast<int>(std::ceil(std::min(remaining, 0.25) * 1000.0));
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
  // Until the first frame is shown the window's own events (shown, exposed, focus, the cursor
  // over it) wait: the first frame goes first, and whatever came meanwhile is read right after.
  if (events_.empty() && !nothing_shown_) pump_events();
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

double SdlHost::last_press_seconds() {
  return pointer_.pressed_at();
}

void SdlHost::to_screen(int window_x, int window_y, int& x, int& y) const {
  window_to_screen(scaler_.layout(), static_cast<int>(window_x * pixels_per_point_),
                   static_cast<int>(window_y * pixels_per_point_), x, y);
}

void SdlHost::to_window(int x, int y, int& window_x, int& window_y) const {
  int px = 0;
  int py = 0;
  screen_to_window(scaler_.layout(), x, y, px, py);
  window_x = static_cast<int>(px / pixels_per_point_);
  window_y = static_cast<int>(py / pixels_per_point_);
}

void SdlHost::warp_pointer(int x, int y) {
  pointer_.move(x, y);
  // Only a pointer that is over our window is moved: the cursor is not taken from other
  // programs.
  if (SDL_GetMouseFocus() != window_.get()) return;
  int window_x = 0;
  int window_y = 0;
  const PointerState& p = pointer_.current();
  to_window(p.x, p.y, window_x, window_y);
  SDL_WarpMouseInWindow(window_.get(), window_x, window_y);
}

void SdlHost::present(std::span<const std::uint32_t> frame) {
  present_rows(frame, every_row);
}

void SdlHost::present_rows(std::span<const std::uint32_t> frame, std::span<const RowRange> rows) {
  if (frame.size() != frame_pixels) return;
  if (notice_.empty()) {
    // Without a notice the window shows the program's frame as it is: no copy of it is kept.
    // It then shows the last frame presented, so only the rows that changed are compared (the
    // first frame whole: the window shows nothing of it yet).
    show_changes(frame, nothing_shown_ ? every_row : rows);
    return;
  }
  program_frame_.assign(frame.begin(), frame.end());
  update_shown();
}

void SdlHost::update_shown() {
  if (notice_.empty()) {
    // The notice has gone: the program's frame comes back, and its copy is no longer needed.
    if (!program_frame_.empty()) show_changes(program_frame_);
    std::vector<std::uint32_t>().swap(program_frame_);
    std::vector<std::uint32_t>().swap(noticed_frame_);
    return;
  }
  // While no notice was up the window showed the program's frame as it is.
  if (program_frame_.empty()) program_frame_ = last_frame_;
  noticed_frame_ = program_frame_;
  draw_notice(noticed_frame_, notice_);
  show_changes(noticed_frame_);
}

void SdlHost::show_changes(std::span<const std::uint32_t> frame, std::span<const RowRange> rows) {
  // Only what changed is scaled and sent: comparing a frame costs far less than showing it.
  const std::vector<PixelRect> parts = changed_rects(last_frame_, frame, most_changed_rects, rows);
  if (parts.empty() && !nothing_shown_) return;
  for (const PixelRect& r : parts) {
    for (int y = r.y; y < r.y + r.h; ++y) {
      const auto from = static_cast<std::ptrdiff_t>(y) * screen_width + r.x;
      std::copy_n(frame.begin() + from, r.w, last_frame_.begin() + from);
    }
  }
  const double shown_from = trace_frames_ ? now_seconds() : 0.0;
  const bool first = nothing_shown_;
  if (first) {
    show_first_frame();
  } else {
    show(parts);
  }
  if (trace_frames_) {
    // How long scaling and showing the changed parts took (milliseconds), how many screen pixels
    // they hold and how long the scaling alone took, for the benchmarks.
    long area = 0;
    for (const PixelRect& r : parts) area += static_cast<long>(r.w) * r.h;
    std::fprintf(stderr, "wakuwaku-trace shown %.3f %ld %.3f\n",
                 (now_seconds() - shown_from) * 1000.0, area, scaling_ms_);
    // The time and the changed parts (screen pixels: x, y, width, height), for the benchmarks.
    char number[64];
    std::snprintf(number, sizeof number, "%.6f", wall_seconds());
    std::string line = std::string("wakuwaku-trace frame ") + number;
    for (const PixelRect& r : parts) {
      std::snprintf(number, sizeof number, " %d,%d,%d,%d", r.x, r.y, r.w, r.h);
      line += number;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  // The sound device (a sound server's connection, tens of milliseconds on some desktops) opens
  // once the window shows the program, not before its first picture.
  if (first) open_audio();
}

void SdlHost::refresh_surface() {
  const double refresh_from = trace_frames_ ? now_seconds() : 0.0;
  // The surface may go below: its pages are not asked for any longer.
  finish_populating();
  int points_w = 0;
  int points_h = 0;
  SDL_GetWindowSize(window_.get(), &points_w, &points_h);
  // A window manager may not hold the window to its minimum size (nor is there one on a bare X
  // server): the window is made large enough again, and until it is, the screen is shown smaller.
  const int least_h = shown_height_;
  if (points_w < screen_width || points_h < least_h) {
    SDL_SetWindowSize(window_.get(), std::max(points_w, screen_width), std::max(points_h, least_h));
  }
  const void* old_pixels = surface_ != nullptr ? surface_->pixels : nullptr;
  const int old_bytes = surface_ != nullptr ? surface_->pitch * surface_->h : 0;
  surface_ = SDL_GetWindowSurface(window_.get());
  if (surface_ == nullptr) return;
  if (surface_->pixels != old_pixels || surface_->pitch * surface_->h != old_bytes) {
    const std::size_t bytes =
        static_cast<std::size_t>(surface_->pitch) * static_cast<std::size_t>(surface_->h);
    if (nothing_shown_) {
      populate_meanwhile(surface_->pixels, bytes);
    } else {
      populate(surface_->pixels, bytes);
    }
  }
  pixels_per_point_ = points_w > 0 ? static_cast<double>(surface_->w) / points_w : 1.0;
  scaler_.set_layout(lay_out_window(surface_->w, surface_->h, shown_height_, scale_mode_));
  // The scaler writes 32-bit XRGB; another window format gets a buffer of its own to convert from.
  const bool xrgb = surface_->format->BytesPerPixel == 4 && surface_->format->Rmask == 0xFF0000u &&
                    surface_->format->Gmask == 0x00FF00u && surface_->format->Bmask == 0x0000FFu;
  shadow_.reset();
  if (!xrgb) {
    shadow_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, surface_->w, surface_->h, 32, SDL_PIXELFORMAT_RGB888));
  }
  // Before the program's first frame there is nothing to show: that frame is shown whole.
  if (nothing_shown_) {
    if (trace_frames_) surface_taken_ms_ += (now_seconds() - refresh_from) * 1000.0;
    return;
  }
  redraw();
  if (trace_frames_) {
    // A new surface shown whole (the window opened or resized, full screen entered or left):
    // milliseconds from taking the surface to the display showing it, and its size.
    std::fprintf(stderr, "wakuwaku-trace redrawn %.3f %d %d\n",
                 (now_seconds() - refresh_from) * 1000.0, surface_->w, surface_->h);
  }
}

void SdlHost::populate_meanwhile(void* pixels, std::size_t bytes) {
  try {
    populating_ = std::thread([pixels, bytes] { populate(pixels, bytes); });
  } catch (const std::system_error&) {
    populate(pixels, bytes);  // no thread to be had: here, before the first frame is drawn
  }
}

void SdlHost::finish_populating() {
  if (populating_.joinable()) populating_.join();
}

void SdlHost::show_first_frame() {
  nothing_shown_ = false;
  finish_populating();
  if (surface_ == nullptr) return;
  const double redraw_from = trace_frames_ ? now_seconds() : 0.0;
  redraw();
  if (trace_frames_) {
    // As for a new surface: taking it, then drawing it whole and showing it.
    std::fprintf(stderr, "wakuwaku-trace redrawn %.3f %d %d\n",
                 surface_taken_ms_ + (now_seconds() - redraw_from) * 1000.0, surface_->w,
                 surface_->h);
  }
}

void SdlHost::redraw() {
  if (surface_ == nullptr) return;
  SDL_Surface* target = shadow_ ? shadow_.get() : surface_;
  SDL_FillRect(target, nullptr, 0);  // the bars
  show({{0, 0, screen_width, screen_height}}, true);
}

void SdlHost::show(const std::vector<PixelRect>& parts, bool whole) {
  if (surface_ == nullptr) return;
  SDL_Surface* target = shadow_ ? shadow_.get() : surface_;
  std::vector<PixelRect> areas;
  areas.reserve(parts.size());
  long window_pixels = 0;
  for (const PixelRect& part : parts) {
    const PixelRect area = scaler_.window_rect(part);
    if (area.w <= 0 || area.h <= 0) continue;
    areas.push_back(area);
    window_pixels += static_cast<long>(area.w) * area.h;
  }
  if (!whole && !shadow_ && !SDL_MUSTLOCK(target) && window_pixels >= stripes_from_pixels &&
      start_stripe_workers()) {
    show_in_stripes(areas);
    return;
  }
  const double scaling_from = trace_frames_ ? now_seconds() : 0.0;
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  std::vector<SDL_Rect> rects;
  rects.reserve(areas.size());
  for (const PixelRect& r : areas) {
    scaler_.scale_area(last_frame_, r, scratch_, static_cast<std::uint32_t*>(target->pixels),
                       target->pitch);
    rects.push_back({r.x, r.y, r.w, r.h});
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (trace_frames_) scaling_ms_ = (now_seconds() - scaling_from) * 1000.0;
  if (shadow_) {
    for (SDL_Rect& r : rects) SDL_BlitSurface(shadow_.get(), &r, surface_, &r);
    if (whole) SDL_BlitSurface(shadow_.get(), nullptr, surface_, nullptr);
  }
  if (whole) {
    SDL_UpdateWindowSurface(window_.get());
  } else if (!rects.empty()) {
    SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
  }
}

bool SdlHost::start_stripe_workers() {
  if (stripe_workers_) return true;
  if (no_stripe_workers_) return false;
  try {
    stripe_workers_ = std::make_unique<sdl_detail::StripeWorkers>(stripe_threads);
    // One for each thread and one for this one.
    stripe_scratch_.resize(static_cast<std::size_t>(stripe_workers_->threads()) + 1);
  } catch (const std::system_error&) {
    // No threads to be had: every frame is scaled on this one, as in a small window.
    no_stripe_workers_ = true;
  }
  return stripe_workers_ != nullptr;
}

void SdlHost::show_in_stripes(const std::vector<PixelRect>& areas) {
  // Each area cut across into stripes of at most about stripe_pixels window pixels, in order down
  // the window; a job is one stripe or a run of small ones (changed tiles) of at least half as
  // many.
  std::vector<PixelRect> stripes;
  std::vector<int> job_from;  // the first stripe of each job, and the count at the end
  long in_job = 0;
  for (const PixelRect& a : areas) {
    const int rows = std::max(8, static_cast<int>(stripe_pixels / a.w));
    for (int y = a.y; y < a.y + a.h; y += rows) {
      if (in_job == 0) job_from.push_back(static_cast<int>(stripes.size()));
      stripes.push_back({a.x, y, a.w, std::min(rows, a.y + a.h - y)});
      in_job += static_cast<long>(a.w) * stripes.back().h;
      if (2 * in_job >= stripe_pixels) in_job = 0;
    }
  }
  if (stripes.empty()) return;
  const int jobs = static_cast<int>(job_from.size());
  job_from.push_back(static_cast<int>(stripes.size()));
  const double scaling_from = trace_frames_ ? now_seconds() : 0.0;
  std::vector<double> scaled_at(static_cast<std::size_t>(jobs), 0.0);
  auto* pixels = static_cast<std::uint32_t*>(surface_->pixels);
  const int pitch = surface_->pitch;
  stripe_workers_->start(jobs, [&](int job, int worker) {
    const auto j = static_cast<std::size_t>(job);
    for (int i = job_from[j]; i < job_from[j + 1]; ++i) {
      scaler_.scale_area(last_frame_, stripes[static_cast<std::size_t>(i)],
                         stripe_scratch_[static_cast<std::size_t>(worker)], pixels, pitch);
    }
    if (trace_frames_) scaled_at[j] = now_seconds();
  });
  // The stripes go to the display as they are done, all those done meanwhile at once.
  std::vector<SDL_Rect> rects;
  for (int next = 0; next < jobs;) {
    const int after = stripe_workers_->wait_for(next);
    rects.clear();
    for (int i = job_from[static_cast<std::size_t>(next)];
         i < job_from[static_cast<std::size_t>(after)]; ++i) {
      const PixelRect& r = stripes[static_cast<std::size_t>(i)];
      rects.push_back({r.x, r.y, r.w, r.h});
    }
    SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
    next = after;
  }
  stripe_workers_->finish();
  if (trace_frames_) {
    const double last = *std::max_element(scaled_at.begin(), scaled_at.end());
    scaling_ms_ = (last - scaling_from) * 1000.0;
  }
}

void SdlHost::play(const Tone& tone) {
  open_audio();
  if (audio_) {
    audio_->play(tone);
  } else {
    silent_tones_->play(tone);
  }
}

void SdlHost::set_volume(double gain) {
  volume_ = gain;
  if (audio_) audio_->set_volume(gain);
}

void SdlHost::show_status(const std::string& text, double seconds) {
  SDL_SetWindowTitle(window_.get(), title(text).c_str());
  status_until_ = now_seconds() + seconds;
  notice_ = text;
  update_shown();
}

std::string SdlHost::title(std::string_view status) const {
  const std::string_view name = texts_(texts::TextId::program_name);
  if (status.empty()) return std::string(name);
  return texts_.fill(texts::TextId::window_status, {name, status});
}

ScreenSaveResult SdlHost::save_screen(std::span<const std::uint32_t> frame) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const SavedScreen saved = save_screen_files(frame, pictures_folder(), screen_file_stem(local));
  // The window shows the notice in Japanese; the terminal gets it in English.
  if (!saved.ok) {
    std::fprintf(stderr, "wakuwaku-parabola: cannot save the screen: %s\n", saved.error.c_str());
    return {false, saved.error};
  }
  std::printf("wakuwaku-parabola: saved the screen as %s\n", saved.path.string().c_str());
  std::fflush(stdout);
  return {true, saved.path.string()};
}

void SdlHost::finish(int status) {
  if (!display_lost_) return;
  for (const std::string& fault : faults_) {
    std::fprintf(stderr, "wakuwaku-parabola: %s\n", fault.c_str());
  }
  std::fflush(nullptr);
  std::_Exit(status);
}

void SdlHost::output_failed(const std::string& message) {
  std::fprintf(stderr, "wakuwaku-parabola: %s\n", message.c_str());
}

int SdlHost::tones_pending() {
  open_audio();
  return audio_ ? audio_->tones_pending() : silent_tones_->tones_pending();
}

void SdlHost::pump_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event) == 1) handle(event);
  if (end_signal_received()) push_event(HostEventKind::quit);
  if (display_lost_ && faults_.empty()) {
    faults_.push_back("the connection to the display was lost");
    push_event(HostEventKind::quit);
  }
  if (status_until_ >= 0 && now_seconds() >= status_until_) {
    SDL_SetWindowTitle(window_.get(), title().c_str());
    status_until_ = -1;
    notice_.clear();
    update_shown();
  }
  if (cursor_check_due_) update_cursor();
}

void SdlHost::handle(const SDL_Event& event) {
  if (event.type == wake_event_) {
    if (audio_) audio_->pause_if_silent(now_seconds());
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
      {
        int x = 0;
        int y = 0;
        to_screen(event.motion.x, event.motion.y, x, y);
        pointer_.move(x, y);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT) break;
      const PointerButton button =
          event.button.button == SDL_BUTTON_LEFT ? PointerButton::left : PointerButton::right;
      int x = 0;
      int y = 0;
      to_screen(event.button.x, event.button.y, x, y);
      pointer_.move(x, y);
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
      {
        // A touch comes as a fraction of the window.
        int points_w = 0;
        int points_h = 0;
        SDL_GetWindowSize(window_.get(), &points_w, &points_h);
        int x = 0;
        int y = 0;
        to_screen(static_cast<int>(std::floor(event.tfinger.x * static_cast<float>(points_w))),
                  static_cast<int>(std::floor(event.tfinger.y * static_cast<float>(points_h))), x,
                  y);
        pointer_.move(x, y);
      }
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
          // SDL keeps the window's pixels: they only need showing again. Before the first
          // frame the surface holds nothing yet: that frame is shown whole when it comes.
          if (surface_ != nullptr && !nothing_shown_) SDL_UpdateWindowSurface(window_.get());
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          refresh_surface();
          report_scale();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          pointer_.release_all();
          touch_finger_.reset();
          break;
        default:
          break;
      }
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
  } else if (key == SDLK_d && (event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0) {
    push_event(HostEventKind::describe_key);
  } else if (!is_modifier(key)) {
    push_event(HostEventKind::other_key);
  }
}

void SdlHost::press(PointerButton button) {
  pointer_.press(button, now_seconds());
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

void SdlHost::report_scale() {
  if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0) return;
  int w = 0;
  int h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  const int scale = std::clamp(std::min(w / screen_width, h / shown_height_), 1, 16);
  if (scale == window_scale_) return;
  window_scale_ = scale;
  if (on_scale_change_) on_scale_change_(scale);
}

void SdlHost::toggle_fullscreen() {
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full && bare_x11_) {
    // Where the window comes back to.
    SDL_GetWindowPosition(window_.get(), &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_.get(), &windowed_.w, &windowed_.h);
  }
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  fill_display_without_window_manager(!full);
  if (on_fullscreen_change_) on_fullscreen_change_(!full);
}

void SdlHost::fill_display_without_window_manager(bool full) {
  // With a window manager SDL's desktop full screen is all it takes; without one the window is
  // moved over the monitor (and back) here.
  if (!bare_x11_) return;
  SDL_Rect area{windowed_.x, windowed_.y, windowed_.w, windowed_.h};
  if (full) {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
    if (SDL_GetDisplayBounds(display, &area) != 0) return;
  }
  sdl_detail::x11_place_window(window_.get(), area);
  pump_events();
  refresh_surface();
}

void SdlHost::update_cursor() {
  // Hidden over the screen, where the program draws its own pointer; shown over the bars.
  cursor_check_due_ = false;
  bool over_screen = false;
  if (SDL_GetMouseFocus() == window_.get()) {
    int x = 0;
    int y = 0;
    SDL_GetMouseState(&x, &y);
    const PixelRect& r = scaler_.layout().screen;
    const auto px = static_cast<int>(x * pixels_per_point_);
    const auto py = static_cast<int>(y * pixels_per_point_);
    over_screen = px >= r.x && px < r.x + r.w && py >= r.y && py < r.y + r.h;
  }
  if (over_screen == !cursor_shown_) return;
  cursor_shown_ = !over_screen;
  SDL_ShowCursor(cursor_shown_ ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace platform
