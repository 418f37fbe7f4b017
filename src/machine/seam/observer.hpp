// An observer of the machine's reads and waits: told of every pointer read, every key, every
// pause, timed wait and sound wait, and every tone handed to the host, at the machine's one place
// for each. The recording of a session (session/recorder.hpp) is one; the machine knows no more
// of it than this.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "machine/seam/host.hpp"

namespace platform {

// Where a read stands in a press, for the recording (a replay must repeat at the same read).
enum class PressPhase {
  none,       // no press that may act: buttons up, a dropped press, or one that left its button
  began,      // a new press acts at this read
  waiting,    // held, not acting yet; it may still start repeating
  repeating,  // held past the delay on its button: it acts at every read
};

class MachineObserver {
 public:
  virtual ~MachineObserver() = default;

  // A pointer read of the program (`phase`: where it stands in a held press), and `count`
  // pointer reads' worth of time passing without input.
  virtual void pointer_read(const PointerState& device, double host_now, PressPhase phase) = 0;
  virtual void pointer_reads(long long count) = 0;
  virtual void key(HostEventKind kind, double host_now) = 0;
  // A pause or timed wait of `seconds`, or a sound wait until at most `allowed` tones are left,
  // begins; it ends (`complete`: it ran its full length).
  virtual void begin_pause(double host_now, double seconds) = 0;
  virtual void begin_sound_wait(double host_now, int allowed) = 0;
  virtual void end_wait(double host_now, bool complete) = 0;
  // The player handed one tone (its parts back to back) to the host.
  virtual void note_queued(double host_now, std::span<const Tone> parts) = 0;

  // The time of day the machine's clock shows at host time `host_now`.
  virtual double time_of_day(double host_now) const = 0;
  // The name of what the observer writes (a recording's file name), for the pupil's notices.
  virtual std::string written_name() const = 0;
  // Called once when the observer can no longer do its work (a recording's disk is full).
  virtual void set_on_failure(std::function<void(const std::string&)> on_failure) = 0;
  // The run ends at host time `host_now`.
  virtual void finish(double host_now) = 0;
};

}  // namespace platform
