// The browser backend: clock, waits, input, the canvas, the text mirror and the beeper.
#include "hosts/page/web_host.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "hosts/shared/window_layout.hpp"
#include "machine/seam/types.hpp"

// The calls into the page's script (web_host.js). The two that sleep are Asyncify imports:
// the program's stack is put aside while the browser runs, and taken up again when they wake.
// clang-format off
EM_JS(int, web_init, (), { return Module.wakuHost.init(); });
EM_JS(double, web_now_ms, (), { return performance.now(); });
EM_JS(double, web_time_of_day, (double now_ns), { return Module.wakuHost.timeOfDay(now_ns); });
EM_JS(void, web_sleep, (double milliseconds), {
  Asyncify.handleSleep(function(wake_up) { Module.wakuHost.sleep(milliseconds, wake_up); });
});
EM_JS(void, web_test_hold, (double now_ns), {
  Asyncify.handleSleep(function(wake_up) { Module.wakuHost.test.hold(now_ns, wake_up); });
});
EM_JS(double, web_test_gate, (), { return Module.wakuHost.test.gateNs; });
EM_JS(int, web_test_request, (), { return Module.wakuHost.test.takeRequest(); });
EM_JS(int, web_click_unread, (), { return Module.wakuHost.clickUnread() ? 1 : 0; });
EM_JS(int, web_next_key, (), { return Module.wakuHost.nextKey(); });
EM_JS(int, web_next_key_event, (int* out), { return Module.wakuHost.nextKeyEvent(out); });
EM_JS(void, web_set_volume, (double gain), { Module.wakuHost.setVolume(gain); });
EM_JS(void, web_status, (const char* text, double seconds), {
  Module.wakuHost.status(UTF8ToString(text), seconds);
});
EM_JS(void, web_announce, (const char* text), { Module.wakuHost.announce(UTF8ToString(text)); });
EM_JS(void, web_result, (const char* text), { Module.wakuHost.result(UTF8ToString(text)); });
EM_JS(int, web_language, (const char* codes), {
  return Module.wakuHost.language(UTF8ToString(codes));
});
EM_JS(int, web_colour_scheme, (), { return Module.wakuHost.colourScheme(); });
EM_JS(void, web_describe, (const char* text), { Module.wakuHost.describe(UTF8ToString(text)); });
EM_JS(void, web_read_pointer, (int* out), { Module.wakuHost.readPointer(out); });
EM_JS(double, web_pressed_at_ms, (), { return Module.wakuHost.pressedAtMs(); });
EM_JS(void, web_warp_pointer, (int x, int y), { Module.wakuHost.warpPointer(x, y); });
EM_JS(void, web_draw_shot, (const std::uint8_t* rgba), { Module.wakuHost.drawShot(rgba); });
EM_JS(void, web_draw_part, (const std::uint8_t* rgba, int x, int y, int w, int h), {
  Module.wakuHost.drawPart(rgba, x, y, w, h);
});
EM_JS(void, web_mirror_done, (int help_first_row, int help_last_row, int whole),
      { Module.wakuHost.mirrorDone(help_first_row, help_last_row, whole !== 0); });
EM_JS(void, web_mirror, (int index, const char* text, const char* spoken), {
  Module.wakuHost.mirror(index, UTF8ToString(text), UTF8ToString(spoken));
});
EM_JS(double, web_audio_frame, (), { return Module.wakuHost.audioFrame(); });
EM_JS(int, web_audio_rate, (), { return Module.wakuHost.audioRate(); });
EM_JS(void, web_audio_schedule, (double start_frame, const float* samples, int count,
                                 double frames, double frequency_hz), {
  Module.wakuHost.schedule(start_frame, samples, count, frames, frequency_hz);
});
EM_JS(void, web_log_tone, (double start_seconds, double frequency_hz, double seconds), {
  Module.wakuHost.logTone(start_seconds, frequency_hz, seconds);
});
// clang-format on

namespace platform {

namespace {

constexpr std::size_t frame_pixels = static_cast<std::size_t>(screen_width) * screen_height;
// The program's side of the screen starts at column 51: the mirror reads the graph side and the
// control side as two texts, so that a change on one side is read without the other.
constexpr int graph_side_last_column = 50;
// A tone that starts while the voice is quiet is scheduled this far ahead of the audio clock,
// and every tone counts as sounded once its end is that close: the program's own timeline then
// runs this much ahead of the sound, and a tone queued when the one before has "sounded" is
// placed right behind it, to the sample, even when the page's timers wake it a little late.
constexpr double audio_lead_seconds = 0.05;
// Closer to the audio clock than this, a tone cannot be scheduled safely any more: the voice
// has gone quiet and the next tone starts afresh.
constexpr double audio_margin_seconds = 0.01;

std::int64_t to_ns(double seconds) {
  if (!(seconds > 0)) return 0;
  if (seconds > 1e9) return static_cast<std::int64_t>(1e18);  // far beyond any session
  return std::llround(seconds * 1e9);
}

}  // namespace

WebHost::WebHost() : last_frame_(frame_pixels, 0), silent_tones_([this] { return now_seconds(); }) {
  const int flags = web_init();
  test_clock_ = (flags & 1) != 0;
  start_ms_ = web_now_ms();
  rgba_.resize(frame_pixels * 4);
  mirrored_.resize(2 * text_rows);
}

double WebHost::now_seconds() {
  if (test_clock_) return static_cast<double>(now_ns_) * 1e-9;
  return (web_now_ms() - start_ms_) / 1000.0;
}

double WebHost::time_of_day_seconds() {
  return web_time_of_day(static_cast<double>(now_ns_));
}

void WebHost::wait_until(double t) {
  if (test_clock_) {
    if (t <= now_seconds()) return;
    // As a scripted session: the clock jumps, by at least a nanosecond, and stops early at the
    // time the test holds at.
    std::int64_t target = std::max(to_ns(t), now_ns_ + 1);
    const auto gate = static_cast<std::int64_t>(web_test_gate());
    if (web_click_unread() == 0 && gate > now_ns_ && gate < target) target = gate;
    now_ns_ = target;
    return;
  }
  const double remaining = t - now_seconds();
  if (remaining <= 0) return;
  // Rounded up, so that a wait never ends in a burst of zero-length polls; input wakes it early.
  web_sleep(std::ceil(remaining * 1000.0));
}

void WebHost::hold_for_test() {
  if (!test_clock_ || web_click_unread() != 0) return;
  if (static_cast<double>(now_ns_) < web_test_gate()) return;
  for (;;) {
    web_test_hold(static_cast<double>(now_ns_));
    if (web_test_request() == 0) return;
    serve_test_requests();
  }
}

void WebHost::serve_test_requests() {
  // The only request: draw the screen as a scripted shot shows it onto the test's canvas.
  if (!shot_source_) return;
  shot_frame_.assign(frame_pixels, 0);
  shot_source_(shot_frame_);
  shot_rgba_.resize(frame_pixels * 4);
  for (std::size_t n = 0; n < frame_pixels; ++n) to_rgba(shot_frame_[n], &shot_rgba_[4 * n]);
  web_draw_shot(shot_rgba_.data());
}

std::optional<HostEventKind> WebHost::next_event() {
  hold_for_test();
  if (colour_sink_) {
    // The page's colour button switches the screen's colours during the run.
    const ColourScheme chosen = colour_scheme();
    if (chosen != shown_scheme_) {
      shown_scheme_ = chosen;
      colour_sink_(chosen);
    }
  }
  switch (web_next_key()) {
    case 1:
      return HostEventKind::help_key;
    case 2:
      return HostEventKind::other_key;
    case 3:
      return HostEventKind::trace_key;
    case 4:
      return HostEventKind::describe_key;
    default:
      return std::nullopt;
  }
}

std::optional<KeyEvent> WebHost::next_key() {
  int values[4] = {};
  if (web_next_key_event(values) == 0) return std::nullopt;
  if (values[0] < 0 || values[0] > static_cast<int>(Key::volume_down)) return std::nullopt;
  return KeyEvent{static_cast<Key>(values[0]), values[1] != 0, values[2] != 0, values[3] != 0};
}

void WebHost::set_volume(double gain) {
  web_set_volume(gain);
}

void WebHost::show_status(const std::string& text, double seconds) {
  web_status(text.c_str(), seconds);
}

void WebHost::announce(const std::string& text) {
  web_announce(text.c_str());
}

void WebHost::result(const std::string& text) {
  web_result(text.c_str());
}

texts::Language WebHost::language() {
  std::string codes;
  for (const texts::LanguageInfo& info : texts::languages) {
    if (!codes.empty()) codes += ',';
    codes += info.code();
  }
  const int index = web_language(codes.c_str());
  const texts::Language language =
      index > 0 && static_cast<std::size_t>(index) < texts::languages.size()
          ? texts::languages[static_cast<std::size_t>(index)].language
          : texts::Language::japanese;
  return language;
}

ColourScheme WebHost::colour_scheme() {
  return web_colour_scheme() == 1 ? ColourScheme::clear : ColourScheme::standard;
}

void WebHost::help_rows(int first_row, int last_row) {
  help_first_row_ = first_row;
  help_last_row_ = last_row;
}

void WebHost::describe(const std::string& text) {
  web_describe(text.c_str());
}

double WebHost::last_press_seconds() {
  // On the test clock a press counts as made at the read that sees it.
  if (test_clock_) return now_seconds();
  return (web_pressed_at_ms() - start_ms_) / 1000.0;
}

PointerState WebHost::read_pointer() {
  hold_for_test();
  int values[4] = {};
  web_read_pointer(values);
  return {std::clamp(values[0], 0, screen_width - 1), std::clamp(values[1], 0, screen_height - 1),
          values[2] != 0, values[3] != 0};
}

void WebHost::warp_pointer(int x, int y) {
  web_warp_pointer(x, y);
}

void WebHost::show_part(std::span<const std::uint32_t> frame, const ScreenRect& part) {
  if (part.w <= 0 || part.h <= 0) return;
  for (int y = part.y; y < part.y + part.h; ++y) {
    const auto row = static_cast<std::size_t>(y) * screen_width;
    for (auto n = row + static_cast<std::size_t>(part.x);
         n < row + static_cast<std::size_t>(part.x + part.w); ++n) {
      last_frame_[n] = frame[n];
      to_rgba(frame[n], &rgba_[4 * n]);
    }
  }
  web_draw_part(rgba_.data(), part.x, part.y, part.w, part.h);
}

void WebHost::present(std::span<const std::uint32_t> frame) {
  present_rows(frame, every_row);
}

void WebHost::present_rows(std::span<const std::uint32_t> frame, std::span<const RowRange> rows) {
  if (frame.size() != frame_pixels) return;
  // Only what changed is converted and put on the canvas (the first frame whole, over whatever
  // the page showed before the program), and only the rows that may have changed are compared.
  // The picture goes first and the text mirror after it, so that the screen is not kept
  // waiting for the page's text.
  if (!shown_once_) {
    shown_once_ = true;
    show_part(frame, {0, 0, screen_width, screen_height});
  } else {
    for (const PixelRect& r : changed_rects(last_frame_, frame, 48, rows)) {
      show_part(frame, {r.x, r.y, r.w, r.h});
    }
  }
  mirror_text();
}

void WebHost::present_pointer_move(std::span<const std::uint32_t> frame,
                                   std::span<const ScreenRect> changed) {
  if (frame.size() != frame_pixels) return;
  if (!shown_once_) {
    present(frame);
    return;
  }
  // Only the pointer's places change, and the text is as it was: no comparing, no mirror. The
  // old and the new place of a pointer moved a little lie close together: they go onto the
  // canvas as one rectangle around both (one call instead of two).
  if (changed.size() == 2) {
    const ScreenRect& a = changed[0];
    const ScreenRect& b = changed[1];
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const ScreenRect both{x0, y0, std::max(a.x + a.w, b.x + b.w) - x0,
                          std::max(a.y + a.h, b.y + b.h) - y0};
    if (a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 &&
        both.w * both.h <= 2 * (a.w * a.h + b.w * b.h)) {
      show_part(frame, both);
      return;
    }
  }
  for (const ScreenRect& part : changed) show_part(frame, part);
}

void WebHost::mirror_text() {
  if (!text_source_) return;
  bool changed = false;
  if (mirrored_versions_.size() != static_cast<std::size_t>(text_rows)) {
    mirrored_versions_.assign(static_cast<std::size_t>(text_rows), 0);
    first_mirror_ = true;
  }
  const bool whole = first_mirror_;
  for (int row = 1; row <= text_rows; ++row) {
    // A row that has not changed since it was mirrored is skipped (most frames change a few).
    auto& version = mirrored_versions_[static_cast<std::size_t>(row - 1)];
    if (row_version_) {
      const std::uint64_t now = row_version_(row);
      if (!first_mirror_ && now == version) continue;
      version = now;
    }
    for (int side = 0; side < 2; ++side) {
      const int first = side == 0 ? 1 : graph_side_last_column + 1;
      const int last = side == 0 ? graph_side_last_column : text_columns;
      MirrorRow text = text_source_(row, first, last);
      const auto index = static_cast<std::size_t>(2 * (row - 1) + side);
      if (text.shown == mirrored_[index]) continue;
      web_mirror(static_cast<int>(index), text.shown.c_str(), text.spoken.c_str());
      mirrored_[index] = std::move(text.shown);
      changed = true;
    }
  }
  first_mirror_ = false;
  if (changed) web_mirror_done(help_first_row_, help_last_row_, whole ? 1 : 0);
}

void WebHost::play(const Tone& tone) {
  if (test_clock_) {
    // Timed as a scripted session times it, and logged for the test.
    const std::int64_t start = std::max(now_ns_, virtual_sound_end_ns_);
    virtual_sound_end_ns_ = start + to_ns(tone.seconds);
    virtual_ends_ns_.push_back(virtual_sound_end_ns_);
    web_log_tone(static_cast<double>(start) * 1e-9, tone.frequency_hz, tone.seconds);
    return;
  }
  if (web_audio_frame() < 0) {
    silent_tones_.play(tone);
    return;
  }
  play_on_audio(tone);
}

void WebHost::play_on_audio(const Tone& tone) {
  const int rate = web_audio_rate();
  if (!voice_ || voice_->sample_rate() != rate) {
    voice_.emplace(rate);
    audio_end_frame_ = 0;
    sample_carry_ = 0;
  }
  const double now_frame = web_audio_frame();
  std::int64_t start = audio_end_frame_;
  if (static_cast<double>(start) < now_frame + audio_margin_seconds * rate) {
    // The voice went quiet after the last tone: this one starts afresh, a little ahead.
    voice_->go_quiet();
    sample_carry_ = 0;
    start = static_cast<std::int64_t>(std::ceil(now_frame + audio_lead_seconds * rate));
  }
  const double seconds = tone.seconds > 0 && std::isfinite(tone.seconds) ? tone.seconds : 0;
  // Tones last whole samples; the fractions are carried on, so that a run of tones keeps to the
  // sum of their lengths.
  const double exact = seconds * rate + sample_carry_;
  const double whole = std::floor(exact);
  sample_carry_ = exact - whole;
  const auto frames = static_cast<std::int64_t>(whole);
  voice_->render_tone(tone.frequency_hz, frames, samples_);
  web_audio_schedule(static_cast<double>(start), samples_.data(), static_cast<int>(samples_.size()),
                     static_cast<double>(frames), tone.frequency_hz);
  audio_end_frame_ = start + frames;
  audio_ends_.push_back(audio_end_frame_);
}

int WebHost::tones_pending() {
  if (test_clock_) {
    // A tone counts as sounded within a microsecond of its end, as in a scripted session.
    constexpr std::int64_t tolerance_ns = 1000;
    while (!virtual_ends_ns_.empty() && virtual_ends_ns_.front() <= now_ns_ + tolerance_ns) {
      virtual_ends_ns_.pop_front();
    }
    return static_cast<int>(virtual_ends_ns_.size());
  }
  int pending = silent_tones_.tones_pending();
  const double now_frame = web_audio_frame();
  if (now_frame >= 0 && voice_) {
    const double horizon = now_frame + audio_lead_seconds * voice_->sample_rate();
    while (!audio_ends_.empty() && static_cast<double>(audio_ends_.front()) <= horizon) {
      audio_ends_.pop_front();
    }
  } else {
    audio_ends_.clear();  // the audio stopped: nothing more will sound
  }
  return pending + static_cast<int>(audio_ends_.size());
}

}  // namespace platform
