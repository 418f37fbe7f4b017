// The beeper player: the mode's waits, the queue of 38 tones and the hand-over to the host.
#include "machine/sound/sound.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "machine/seam/machine_port.hpp"
#include "machine/seam/program_end.hpp"
#include "texts/text_encoding.hpp"

namespace platform {

namespace {

// How long to wait again when a real device is still sounding a tone the prediction says has
// ended.
constexpr double device_lag_step_seconds = 0.002;
// A device that falls this far behind has stopped; the player then goes by its prediction
// rather than hold the program for ever.
constexpr double device_lag_limit_seconds = 1.0;

}  // namespace

double playable_frequency(double frequency_hz) {
  // Written so that a NaN fails the test.
  if (frequency_hz >= lowest_frequency_hz && frequency_hz <= highest_frequency_hz) {
    return frequency_hz;
  }
  return 0;
}

void Sound::tone(double frequency_hz, float ticks) {
  if (!(ticks >= 0) || std::isinf(ticks)) {
    run_time_error("tone of " + std::to_string(frequency_hz) + " Hz has an invalid length of " +
                   std::to_string(ticks) + " ticks");
  }
  const Tone part{playable_frequency(frequency_hz), static_cast<double>(ticks) / ticks_per_second};
  queue(std::span(&part, 1));
}

void Sound::play(std::string_view music) {
  MusicSettings parsed = settings_;
  std::vector<MusicCommand> commands;
  const std::string error = parse_music(music, parsed, commands);
  if (!error.empty()) {
    run_time_error("malformed music string \"" + message_excerpt(music) + "\": " + error);
  }
  // Tempo, octave and length are final at once; the mode changes where the string says.
  const MusicMode mode = settings_.mode;
  settings_ = parsed;
  settings_.mode = mode;
  for (const MusicCommand& command : commands) {
    switch (command.kind) {
      case MusicCommand::Kind::foreground:
        settings_.mode = MusicMode::foreground;
        break;
      case MusicCommand::Kind::background:
        settings_.mode = MusicMode::background;
        break;
      case MusicCommand::Kind::tone: {
        const MusicTone& t = command.tone;
        const std::array<Tone, 2> parts{Tone{playable_frequency(t.frequency_hz), t.sound_seconds},
                                        Tone{0, t.silent_seconds}};
        queue(std::span(parts.data(), t.silent_seconds > 0 ? 2 : 1));
        break;
      }
    }
  }
}

int Sound::tones_pending() {
  // The host counts the parts it was handed; the newest queued tones account for them.
  const int host_pending = host_.tones_pending();
  std::size_t count = 0;
  int covered = 0;
  for (auto it = queued_.rbegin(); it != queued_.rend() && covered < host_pending; ++it) {
    covered += it->host_tones;
    ++count;
  }
  while (queued_.size() > count) queued_.pop_front();
  return static_cast<int>(count);
}

void Sound::wait_until_pending_at_most(int allowed) {
  // On a recording's timeline the wait lasts as long as the tones' own lengths, whatever the
  // device took.
  MachineObserver* observer = machine_.current_observer();
  if (observer != nullptr) observer->begin_sound_wait(machine_.now(), allowed);
  struct EndOfWait {
    MachinePort& machine;
    ~EndOfWait() {
      if (MachineObserver* o = machine.current_observer()) o->end_wait(machine.now(), true);
    }
  } end_of_wait{machine_};
  for (;;) {
    // May run the HELP trap, the picture and volume keys, or end the program.
    machine_.interruption_point();
    const int pending = tones_pending();
    if (pending <= allowed) return;
    // The oldest tone that has to end before the condition holds.
    const double due = queued_[queued_.size() - static_cast<std::size_t>(allowed) - 1].end_seconds;
    const double now = machine_.now();
    if (now >= due + device_lag_limit_seconds) return;
    // A real device may report the tone sounded before the predicted end (and wakes the host
    // when it does); a virtual one reaches the prediction exactly.
    machine_.wait_step(due > now ? due : now + device_lag_step_seconds);
  }
}

void Sound::queue(std::span<const Tone> parts) {
  wait_until_pending_at_most(settings_.mode == MusicMode::foreground ? 0 : tone_queue_length - 1);
  // The same arithmetic as a sink that plays tones back to back: each part starts when the one
  // before it ends, or now when the voice is idle.
  const double now = machine_.now();
  for (const Tone& part : parts) {
    predicted_end_ = std::max(now, predicted_end_) + part.seconds;
    host_.play(part);
  }
  queued_.push_back({predicted_end_, static_cast<int>(parts.size())});
  if (machine_.current_observer() != nullptr) machine_.current_observer()->note_queued(now, parts);
}

}  // namespace platform
