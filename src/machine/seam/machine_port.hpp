// What the machine's parts that wait and read (the mouse driver, the sound player) ask of the
// machine that holds them: its interruption point, its waits, its time, the end of a pointer
// read, and its observer. The machine (machine/platform.hpp) is the one; its parts stand below it
// and know it only through this.
#pragma once

#include "machine/seam/host.hpp"
#include "machine/seam/observer.hpp"

namespace platform {

class MachinePort {
 public:
  // The one place where the program may be interrupted.
  virtual void interruption_point() = 0;
  // An interruption point, then blocks until host time `t` or until the host wakes earlier.
  virtual void wait_step(double t) = 0;
  virtual double now() = 0;
  // Called by the mouse driver after each read (`acting`: the program was told of a button
  // down at this read).
  virtual void after_pointer_read(const PointerState& device, bool input_changed, bool acting) = 0;
  // When the screen's present buttons were first shown to the pupil (a press that went down
  // before it never acts on them).
  virtual double buttons_shown_at() const = 0;
  // Told of every read and wait, or nullptr.
  virtual MachineObserver* current_observer() = 0;

 protected:
  ~MachinePort() = default;
};

}  // namespace platform
