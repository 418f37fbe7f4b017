// The form explanation dialog: the full-screen page on which 陽菜 explains why a straight line
// y = bx + c has no vertex form. Shown by the form toggle instead of a change of form.
#pragma once

struct App;

namespace help {

// Clears the screen, shows the explanation and waits for the left button on 了　解; returns
// with the inside of the frame cleared, the pointer hidden and free, and palette entry 0 back
// at the standard-form background. The caller redraws the working screen.
void show_form_explanation(App& app);

}  // namespace help
