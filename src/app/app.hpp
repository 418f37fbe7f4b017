// The program's one context: the shared state and the machine it runs on.
#pragma once

#include "app/state.hpp"
#include "platform/platform.hpp"

struct App {
  app::State s;
  platform::Platform& m;
};
