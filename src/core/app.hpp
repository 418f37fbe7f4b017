// The program's one context: the shared state and the machine it runs on.
#pragma once

#include "core/state.hpp"
#include "platform/platform.hpp"

struct App {
  core::State s;
  platform::Platform& m;
};
