// Registration and recall of functions: three colour slots (green, light blue, red) in which the
// pupil keeps functions for comparison and from which one is brought back as the yellow one.
#pragma once

#include "core/slots.hpp"

struct App;

namespace app {

using core::Slot;

// Keeps the yellow function in the slot (not during a challenge) and redraws the three slots
// with this one on top.
void register_slot(App& app, Slot slot);
// Makes the yellow function a copy of the slot's, first switching the screen to the slot's
// form; does nothing for a slot never filled.
void recall_slot(App& app, Slot slot);

}  // namespace app
