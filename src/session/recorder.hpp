// Recording of a pupil's input as a scripted session, for demonstrations and bug reports.
//
// The recorder keeps the program's own timeline, the one a scripted session replays on, and
// computes it exactly as the scripted host does, to the nanosecond: one millisecond per pointer
// read, the nominal length of every pause and timed wait, and for a sound wait the time until
// the tones end as their own lengths add up — never the wall-clock time the live window took for
// them (a sound device and a slow frame take longer). Each input change is written at the point
// of that timeline where the program first saw it, with `wait` lines in between, so that
// replaying the script gives the same screens.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "machine/files/output_file.hpp"
#include "machine/input/press_rule.hpp"
#include "machine/seam/host.hpp"
#include "machine/seam/observer.hpp"

namespace platform {

class Recorder final : public MachineObserver {
 public:
  // Opens the file (a temporary file beside it, renamed into place by finish()); `ok()` tells
  // whether it could be written and `error()` why not. The time of day is written (and then
  // kept) to the millisecond, as the replay reads it.
  Recorder(const std::string& path, double time_of_day);
  bool ok() const { return out_.ok(); }
  const std::string& error() const { return out_.error(); }
  // The file the recording goes to.
  const std::filesystem::path& target() const { return out_.target(); }
  std::string written_name() const override { return target().filename().string(); }
  // Called once, at the first write that fails (a full disk), with the message; the recording
  // keeps the whole lines written before it and the session goes on.
  void set_on_failure(std::function<void(const std::string&)> on_failure) override {
    on_failure_ = std::move(on_failure);
  }

  // The program's timeline since the start of the recording, at host time `host_now`.
  double session_seconds(double host_now) const;
  // Time of day on that timeline (the clock a replay sees).
  double time_of_day(double host_now) const override;

  // A pointer read of the program: writes what changed since the last one. `phase` is where the
  // read stands in a held press: the timeline is kept so that a replay, which times the press on
  // it, repeats a held button from the same read as the program did (a held press that waits
  // for its repeat stays short of the delay on the timeline, and its first repeat lies at least
  // the delay after the press).
  void pointer_read(const PointerState& device, double host_now,
                    PressPhase phase = PressPhase::none) override;
  // `count` pointer reads' worth of the timeline has passed.
  void pointer_reads(long long count) override;
  void key(HostEventKind kind, double host_now) override;

  // A pause or timed wait of `seconds` begins; a sound wait until at most `allowed` tones are
  // left begins. Waits inside waits (the HELP key during a sound) are counted inside them.
  void begin_pause(double host_now, double seconds) override;
  void begin_sound_wait(double host_now, int allowed) override;
  // The wait ends: `complete` when it ran its full length (else it ended where the timeline
  // stands now, e.g. at a key).
  void end_wait(double host_now, bool complete) override;
  // The player handed over one tone (its parts back to back).
  void note_queued(double host_now, std::span<const Tone> parts) override;

  // Writes the time from the last input to the end, so a replay runs as long, and puts the
  // file in place (after a failed write with the whole lines before it).
  void finish(double host_now) override;

 private:
  struct Wait {
    std::int64_t start_ns = 0;    // on the timeline
    double start_host = 0;        // host seconds
    std::int64_t end_ns = 0;      // where it ends when it runs its full length
    std::int64_t reached_ns = 0;  // where waits inside it have taken the timeline
  };

  std::int64_t now_ns(double host_now) const;
  void begin(double host_now, std::int64_t end_ns);
  void write_wait(std::int64_t at_ns);
  void line(const std::string& text);

  PendingFile out_;
  bool failed_ = false;
  bool finished_ = false;
  std::function<void(const std::string&)> on_failure_;
  double start_time_of_day_ = 0;
  std::int64_t timeline_ns_ = 0;  // outside waits
  std::vector<Wait> waits_;
  std::int64_t written_ns_ = 0;  // timeline up to which `wait` lines have been written
  // The sound player's notes on the timeline: when each queued note ends, in the player's own
  // arithmetic (seconds, each part added to the end of the one before).
  std::deque<double> note_ends_;
  double sound_end_ = 0;
  PointerState last_{};
  bool first_read_ = true;
  // The held press: where on the timeline its first read was, and the phase of the last read.
  std::int64_t press_ns_ = 0;
  PressPhase phase_ = PressPhase::none;
};

// "HH:MM:SS.mmm" of a time of day in seconds.
std::string format_clock(double time_of_day);

}  // namespace platform
