// The change of form between y = ax² + bx + c and y = a(x − p)² + q: the form toggle of the
// menu button 型変更, its preview in the help text, and the panel of exact values that the right
// button opens. The form also shows as the background colour: palette entry 0 is dark blue
// (0x005) in the standard form and dark red (0x070) in the vertex form.
#pragma once

#include "core/coefficients.hpp"

struct App;

namespace graph {

// The background colour (palette entry 0) that shows `form`.
int form_background(core::Form form);

// The form toggle: converts `current_fn` into the other form (new coefficients rounded to one
// decimal), keeping the old function in `pre_toggle_fn` and erasing its curve. A straight line
// y = bx + c cannot take the vertex form: the explanation is shown and the form stays standard.
// The caller redraws the screen afterwards.
void toggle_form(App& app);

// Switches the screen's form without converting `current_fn`: for a caller that replaces the
// function at once anyway (a recall), and so also for a straight line.
void switch_form_only(App& app);

// The form preview: prints on row 12 the equation that a left click on 型変更 would produce,
// converting `current_fn` into `preview_fn` (or says that a straight line cannot change).
void preview_form_change(App& app);

// The exact-value panel in the lower right of the graph: the unrounded values of the last
// preview beside the rounded ones, or, for a straight line, the question why it has no vertex
// form. Closed by the left button on the menu label; changes nothing but the screen.
void explain_form_change(App& app);

}  // namespace graph
