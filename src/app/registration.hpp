// Registration and recall of functions: three colour slots (green, light blue, red) in which the
// pupil keeps functions for comparison and from which one is brought back as the yellow one.
#pragma once

#include <cstdint>

#include "graph/coefficients.hpp"

struct App;

namespace app {

struct State;

enum class Slot { green, lightblue, red };

// One slot's part of the shared state: its record, the copy last drawn, the form its numbers
// are read in and the form they were last drawn in, its use count, colour and list row.
struct SlotRefs {
  graph::Coefficients& record;
  graph::Coefficients& shown;
  graph::Form& form;
  graph::Form& prev_form;
  std::int16_t& count;
  int colour;
  int row;
};

SlotRefs slot_refs(State& s, Slot slot);

// Draws the slot's curve and lists it, erasing what it showed before when it changed.
void refresh_slot(App& app, Slot slot);

// Keeps the yellow function in the slot (not during a challenge) and redraws the three slots
// with this one on top.
void register_slot(App& app, Slot slot);
// Makes the yellow function a copy of the slot's, first switching the screen to the slot's
// form; does nothing for a slot never filled.
void recall_slot(App& app, Slot slot);

}  // namespace app
