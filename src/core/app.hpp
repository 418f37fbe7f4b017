// The program's one context: the shared state, the machine it runs on, and the labels of the
// buttons that print their own (given by the button table at start-up, printed by the
// control side's redraw).
#pragma once

#include <span>

#include "core/button_label.hpp"
#include "core/state.hpp"
#include "machine/platform.hpp"

struct App {
  core::State s;
  platform::Platform& m;
  std::span<const core::ButtonLabel> button_labels{};
};
