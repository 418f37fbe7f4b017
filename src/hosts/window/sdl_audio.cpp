// The square-wave beeper on SDL's audio device: opening, the hand-over and the device thread.
#include "hosts/window/sdl_audio.hpp"

#include <SDL.h>

#include <cstdio>
#include <limits>
#include <span>

#include "hosts/window/quiet_stderr.hpp"

namespace platform {

namespace {

constexpr int wanted_sample_rate = 48000;
constexpr int wanted_buffer_samples = 512;  // about 11 ms at 48 kHz

}  // namespace

SdlAudioOpening SdlAudio::open(std::function<void()> wake) {
  {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      return {nullptr, std::string("cannot start SDL audio: ") + SDL_GetError()};
    }
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  audio->subsystem_started_ = true;
  audio->wake_ = std::move(wake);
  if (!audio->open_device()) {
    return {nullptr, std::string("no audio device could be opened: ") + SDL_GetError()};
  }
  return {std::move(audio), {}};
}

bool SdlAudio::open_device() {
  const QuietStderr quiet;
  SDL_AudioSpec wanted{};
  wanted.freq = wanted_sample_rate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = wanted_buffer_samples;
  wanted.callback = &SdlAudio::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // SDL converts format and channels for the device; only the rate is taken as the device
  // offers it, so that no resampling blurs the square wave.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return false;
  sample_rate_ = obtained.freq;
  buffer_samples_ = obtained.samples;
  // A tone counts as sounded when what is left of it fits in the next two buffers: the program
  // then has at least a buffer's time (about 11 ms) to hand over the next tone, also on a busy
  // machine, and the foreground wait still ends about when the tone is heard (the device plays
  // a buffer or more behind what is rendered). The device thread starts paused, until the first
  // tone.
  scheduler_ = std::make_unique<ToneScheduler>(obtained.freq, 2 * obtained.samples);
  last_pending_ = 0;
  was_silent_ = true;
  paused_ = true;
  return true;
}

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::play(const Tone& tone) {
  if (device_ == 0 && !unheard_ && !open_device()) {
    // The device went away while closed: the tones keep their time, unheard.
    unheard_.emplace([] {
      return static_cast<double>(SDL_GetPerformanceCounter()) /
             static_cast<double>(SDL_GetPerformanceFrequency());
    });
  }
  if (unheard_) {
    unheard_->play(tone);
    return;
  }
  SDL_LockAudioDevice(device_);
  scheduler_->push(tone);
  last_pending_ = scheduler_->pending();
  was_silent_ = false;
  SDL_UnlockAudioDevice(device_);
  if (paused_) {
    SDL_PauseAudioDevice(device_, 0);
    paused_ = false;
  }
}

int SdlAudio::tones_pending() {
  if (unheard_) return unheard_->tones_pending();
  if (device_ == 0) return 0;
  SDL_LockAudioDevice(device_);
  const int pending = scheduler_->pending();
  SDL_UnlockAudioDevice(device_);
  return pending;
}

void SdlAudio::pause_if_silent(double now) {
  if (device_ == 0 || paused_) return;
  SDL_LockAudioDevice(device_);
  const bool silent = scheduler_->silent();
  SDL_UnlockAudioDevice(device_);
  if (!silent) return;
  SDL_PauseAudioDevice(device_, 1);
  paused_ = true;
  paused_since_ = now;
}

double SdlAudio::close_due() const {
  return device_ != 0 && paused_ ? paused_since_ + idle_close_seconds
                                 : std::numeric_limits<double>::infinity();
}

void SdlAudio::close_if_idle(double now) {
  if (now < close_due()) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SdlAudio::fill(void* self, std::uint8_t* stream, int bytes) {
  // SDL holds the device lock while it runs this.
  static_cast<SdlAudio*>(self)->render(reinterpret_cast<float*>(stream),
                                       bytes / static_cast<int>(sizeof(float)));
}

void SdlAudio::render(float* out, int count) {
  const std::span<float> samples(out, static_cast<std::size_t>(count));
  scheduler_->render(samples);
  const auto volume = static_cast<float>(volume_.load(std::memory_order_relaxed));
  if (volume != 1.0f) {
    for (float& x : samples) x *= volume;
  }
  const int pending = scheduler_->pending();
  const bool silent = scheduler_->silent();
  const bool woken = pending < last_pending_ || (silent && !was_silent_);
  last_pending_ = pending;
  was_silent_ = silent;
  if (woken && wake_) wake_();
}

}  // namespace platform
