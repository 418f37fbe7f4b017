// Keeps a library's own complaints off the terminal while it starts up: without a sound card
// ALSA prints a page of lines, without a display the video probe prints a line about the
// missing XDG_RUNTIME_DIR. The program then says in one line of its own what is missing.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

// While it lives, standard error goes to /dev/null.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      close(saved_);
    }
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace platform
