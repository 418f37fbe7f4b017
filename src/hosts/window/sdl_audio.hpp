// The sound card as the machine's beeper: tones played one after another as a square wave.
//
// The device's own thread renders the tones through a ToneScheduler, back to back to the
// sample. tones_pending() counts what the scheduler has not reported as sounded, so the player
// follows the device's real progress; whenever that count drops (and when the sound has faded
// out) the device thread calls the wake function, so that a program waiting for a tone goes on
// at once and hands over the next one in time. While nothing is queued the device is paused,
// and after a while without sound it is closed (SDL's device thread would otherwise wake a
// hundred times a second to write silence); the next tone opens it again.
// The scheduler is shared under the device's lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "machine/seam/host.hpp"
#include "machine/sound/tone_scheduler.hpp"
#include "machine/sound/wall_clock_tones.hpp"

namespace platform {

class SdlAudio;

// The result of opening the sound card: the audio, or why there is none.
struct SdlAudioOpening {
  std::unique_ptr<SdlAudio> audio;
  std::string error;
};

class SdlAudio {
 public:
  // Starts SDL's audio and opens the default device (mono, 48 kHz, buffers of 512 samples).
  // `wake` is called on the device thread when a tone has sounded or the sound has faded out;
  // it must be safe to call from another thread.
  static SdlAudioOpening open(std::function<void()> wake);

  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Queues one tone behind the others; a frequency of 0 (or one the device cannot render) is
  // a rest of the same length.
  void play(const Tone& tone);
  // The factor on the loudness from the next sample on (0 silent); the timing stays.
  void set_volume(double gain) { volume_.store(gain, std::memory_order_relaxed); }
  // Tones queued that the device has not reported as sounded yet.
  int tones_pending();
  // Pauses the device once everything has sounded (called on the program's thread after a
  // wake); `now` in seconds of any steady clock, as below.
  void pause_if_silent(double now);
  // When the paused device is due to be closed (infinity when it is not), and closing it then.
  double close_due() const;
  void close_if_idle(double now);

  int sample_rate() const { return sample_rate_; }
  // Samples the device asks for at a time, and how long they last.
  int buffer_samples() const { return buffer_samples_; }
  double buffer_seconds() const { return static_cast<double>(buffer_samples_) / sample_rate_; }

 private:
  SdlAudio() = default;

  // The device thread's entry (SDL's audio callback): fills `bytes` bytes of float samples.
  static void fill(void* self, std::uint8_t* stream, int bytes);
  void render(float* out, int count);
  // Opens the device (paused) with a fresh scheduler; false when there is none.
  bool open_device();

  static constexpr double idle_close_seconds = 2.0;

  bool subsystem_started_ = false;
  std::uint32_t device_ = 0;
  int sample_rate_ = 48000;
  int buffer_samples_ = 512;
  bool paused_ = true;
  double paused_since_ = 0;
  // Tones timed but not heard, when the device could not be opened again.
  std::optional<WallClockTones> unheard_;
  std::function<void()> wake_;

  // Guarded by the device lock.
  std::unique_ptr<ToneScheduler> scheduler_;
  int last_pending_ = 0;
  bool was_silent_ = true;
  std::atomic<double> volume_{1.0};  // set from the program's thread
};

}  // namespace platform
