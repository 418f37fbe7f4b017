// The sound card as the machine's beeper: tones played one after another as a square wave.
//
// The device's own thread takes the tones from a queue and renders them back to back, phase
// continuous, with a ramp of a millisecond and a half where the sound starts or stops, so that
// no tone edge clicks. tones_pending() counts what that thread has not finished yet, so the
// player follows the device's real progress. The queue is shared under the device's lock.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.hpp"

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
  static SdlAudioOpening open();

  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Queues one tone behind the others; a frequency of 0 (or one the device cannot render) is
  // a rest of the same length.
  void play(const Tone& tone);
  // The factor on the loudness from the next sample on (0 silent); the timing stays.
  void set_volume(double gain) { volume_.store(gain, std::memory_order_relaxed); }
  // Tones queued whose last sample the device has not rendered yet.
  int tones_pending();

  int sample_rate() const { return sample_rate_; }
  // Samples the device asks for at a time, and how long they last.
  int buffer_samples() const { return buffer_samples_; }
  double buffer_seconds() const { return static_cast<double>(buffer_samples_) / sample_rate_; }

 private:
  SdlAudio() = default;

  // The device thread's entry (SDL's audio callback): fills `bytes` bytes of float samples.
  static void fill(void* self, std::uint8_t* stream, int bytes);
  void render(float* out, int count);
  // Takes the next tone from the queue, if any, as the one now sounding.
  void start_next_tone();
  void finish_tone();
  float next_sample();

  bool subsystem_started_ = false;
  std::uint32_t device_ = 0;
  int sample_rate_ = 48000;
  int buffer_samples_ = 512;
  double gain_step_ = 0;  // envelope change per sample

  // Guarded by the device lock: the queue as a ring that only play() enlarges.
  std::vector<Tone> ring_ = std::vector<Tone>(128);
  std::size_t head_ = 0;
  std::size_t count_ = 0;

  // The device thread's own state.
  bool tone_started_ = false;        // ring_[head_] is sounding
  std::int64_t samples_left_ = 0;    // of the tone sounding
  double sample_carry_ = 0;          // fractions of a sample carried from tone to tone
  bool sounding_ = false;            // the tone sounding is audible (not a rest)
  double frequency_hz_ = 0;          // of the oscillator; kept through rests for the ramp down
  double phase_ = 0;                 // 0 to 1, one period of the square wave
  double gain_ = 0;                  // envelope, 0 to 1
  std::atomic<double> volume_{1.0};  // set from the program's thread
};

}  // namespace platform
