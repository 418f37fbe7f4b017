// The shared state as text, for scripted sessions and bug reports.
#pragma once

#include <string>

#include "core/state.hpp"

namespace app {

// The shared state as name=value lines (records as a,b,c with 9 significant digits).
std::string dump_state(const core::State& s);

}  // namespace app
