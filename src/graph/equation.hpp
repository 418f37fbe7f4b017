// Equation texts and the registered-function list.
#pragma once

#include <string>

#include "core/coefficients.hpp"
#include "core/slots.hpp"
#include "texts/catalogue.hpp"

struct App;

namespace graph {

// Whether an equation of the list brings the registered-functions header on row 7 with it.
enum class ListMode { with_header = 0, equation_only = 1 };

// The equation of `fn` as print_equation writes it ("ｙ＝  1.5ｘ²+  0.0ｘ+   0.0").
std::string equation_text(const platform::TextCatalogue& texts, const core::Coefficients& fn,
                          core::Form form);
// Prints the equation of `fn` at `row`, column 52, in `colour`; with the header line first when
// `list_mode` says so.
void print_equation(App& app, const core::Coefficients& fn, int row, int colour, ListMode list_mode,
                    core::Form form);
// Brings one registered function's curve and list line up to date: erases the curve last drawn
// from the shown copy (in its previous form) when the slot changed, then draws and lists it.
void refresh_slot(App& app, core::Slot slot);
// Redraws the three registered functions in the redraw order (red, light blue, green).
void redraw_slots(App& app);

}  // namespace graph
