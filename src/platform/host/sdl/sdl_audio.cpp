// The square-wave beeper on SDL's audio device: opening, the tone queue and the rendering.
#include "platform/host/sdl/sdl_audio.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/host/sdl/quiet_stderr.hpp"

namespace platform {

namespace {

constexpr int wanted_sample_rate = 48000;
constexpr int wanted_buffer_samples = 512;  // about 11 ms at 48 kHz
// A moderate level: the beeper should not drown the room.
constexpr double level = 0.18;
// Length of the fade where a sound starts or stops.
constexpr double ramp_seconds = 0.0015;
// Above this fraction of the sample rate a square wave cannot be rendered; such tones (far
// above hearing anyway) are rests.
constexpr double highest_relative_frequency = 0.45;

// The polynomial band-limited step: rounds off the square wave's jumps so that high tones do not
// alias into lower ones. t is the phase, dt the phase step per sample.
double poly_blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

SdlAudioOpening SdlAudio::open() {
  const QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return {nullptr, std::string("cannot start SDL audio: ") + SDL_GetError()};
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  audio->subsystem_started_ = true;

  SDL_AudioSpec wanted{};
  wanted.freq = wanted_sample_rate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = wanted_buffer_samples;
  wanted.callback = &SdlAudio::fill;
  wanted.userdata = audio.get();
  SDL_AudioSpec obtained{};
  // SDL converts format and channels for the device; only the rate is taken as the device
  // offers it, so that no resampling blurs the square wave.
  audio->device_ =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (audio->device_ == 0) {
    return {nullptr, std::string("no audio device could be opened: ") + SDL_GetError()};
  }
  audio->sample_rate_ = obtained.freq;
  audio->buffer_samples_ = obtained.samples;
  audio->gain_step_ = 1.0 / (ramp_seconds * obtained.freq);
  SDL_PauseAudioDevice(audio->device_, 0);
  return {std::move(audio), {}};
}

SdlAudio::~SdlAudio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::play(const Tone& tone) {
  Tone queued = tone;
  if (!(queued.seconds > 0) || std::isinf(queued.seconds)) queued.seconds = 0;
  SDL_LockAudioDevice(device_);
  if (count_ == ring_.size()) {
    // Full: unroll the ring into a larger one (the device thread waits on the lock).
    std::vector<Tone> larger(ring_.size() * 2);
    for (std::size_t n = 0; n < count_; ++n) larger[n] = ring_[(head_ + n) % ring_.size()];
    ring_ = std::move(larger);
    head_ = 0;
  }
  ring_[(head_ + count_) % ring_.size()] = queued;
  ++count_;
  SDL_UnlockAudioDevice(device_);
}

int SdlAudio::tones_pending() {
  SDL_LockAudioDevice(device_);
  const int pending = static_cast<int>(count_);
  SDL_UnlockAudioDevice(device_);
  return pending;
}

void SdlAudio::fill(void* self, std::uint8_t* stream, int bytes) {
  // SDL holds the device lock while it runs this.
  static_cast<SdlAudio*>(self)->render(reinterpret_cast<float*>(stream),
                                       bytes / static_cast<int>(sizeof(float)));
}

void SdlAudio::start_next_tone() {
  while (count_ > 0 && !tone_started_) {
    const Tone& tone = ring_[head_];
    const double samples = tone.seconds * sample_rate_ + sample_carry_;
    const double whole = std::floor(samples);
    sample_carry_ = samples - whole;
    samples_left_ = static_cast<std::int64_t>(whole);
    tone_started_ = true;
    const double relative = tone.frequency_hz / sample_rate_;
    sounding_ = relative > 0 && relative < highest_relative_frequency;
    if (sounding_) frequency_hz_ = tone.frequency_hz;
    // A tone too short for one sample is over at once.
    if (samples_left_ <= 0) finish_tone();
  }
}

void SdlAudio::finish_tone() {
  head_ = (head_ + 1) % ring_.size();
  --count_;
  tone_started_ = false;
  sounding_ = false;
  // An idle device starts the next tone afresh, whenever it comes.
  if (count_ == 0) sample_carry_ = 0;
}

float SdlAudio::next_sample() {
  start_next_tone();
  // The envelope follows the tone: up while a tone sounds, down in rests and when idle; the
  // oscillator keeps running at the last pitch, so the fade is of that pitch.
  if (sounding_) {
    gain_ = std::min(1.0, gain_ + gain_step_);
  } else {
    gain_ = std::max(0.0, gain_ - gain_step_);
  }
  double value = 0;
  if (gain_ > 0) {
    const double dt = frequency_hz_ / sample_rate_;
    double shifted = phase_ + 0.5;
    if (shifted >= 1.0) shifted -= 1.0;
    const double square =
        (phase_ < 0.5 ? 1.0 : -1.0) + poly_blep(phase_, dt) - poly_blep(shifted, dt);
    value = square * gain_ * level * volume_.load(std::memory_order_relaxed);
    phase_ += dt;
    if (phase_ >= 1.0) phase_ -= 1.0;
  }
  if (tone_started_ && --samples_left_ <= 0) finish_tone();
  return static_cast<float>(value);
}

void SdlAudio::render(float* out, int count) {
  for (int n = 0; n < count; ++n) out[n] = next_sample();
}

}  // namespace platform
