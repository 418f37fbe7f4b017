// The loudness of the beeper for a room: mute and a volume in steps.
//
// Only what is heard changes: every tone is still handed to the host and takes its time, so the
// program's timing is the same muted or not. The level is shown in the window title and over the
// picture for three seconds after each change.
#pragma once

#include <string>

#include "texts/catalogue.hpp"

namespace platform {

inline constexpr int volume_steps = 8;
inline constexpr int volume_start = 4;  // the loudness without any volume key
inline constexpr double volume_status_seconds = 3.0;

class Volume {
 public:
  bool muted() const { return muted_; }
  int level() const { return level_; }
  // The factor on the sound's amplitude: 0 when muted, 1 at the start level.
  double gain() const {
    return muted_ ? 0.0 : static_cast<double>(level_) / static_cast<double>(volume_start);
  }

  void set_muted(bool muted) { muted_ = muted; }
  // A kept level, held to 0 to volume_steps.
  void set_level(int level) {
    level_ = level < 0 ? 0 : level > volume_steps ? volume_steps : level;
  }
  void toggle_mute() { muted_ = !muted_; }
  // One step up (+1) or down (-1), within 0 to volume_steps; a change of level unmutes.
  void step(int direction) {
    const int next = level_ + (direction > 0 ? 1 : -1);
    if (next < 0 || next > volume_steps) return;
    level_ = next;
    muted_ = false;
  }
  // The text for the window title, e.g. "音量 5/8" or "消音 (M)".
  std::string describe(const TextCatalogue& texts) const {
    if (muted_) return std::string(texts(texts::TextId::volume_muted));
    return texts.fill(texts::TextId::volume_level,
                      {std::to_string(level_), std::to_string(volume_steps)});
  }

 private:
  bool muted_ = false;
  int level_ = volume_start;
};

}  // namespace platform
