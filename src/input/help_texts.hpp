// The hover help texts: a short explanation of every button of the control side, printed into
// the help area (text rows 9-13, columns 52-79) while the pointer rests on the button.
//
// A text replaces the previous one by printing over the rows it owns, from column 52; rows
// without words are printed as spaces. The texts keep no state and always show current values
// (step width, registration warnings, the preview of the change of form).
#pragma once

#include <string_view>

struct App;

namespace input {

// The introduction text for `current_form`, shown when the pointer is over no button.
void show_intro_text(App& app);
// The hint that pressing a switch that is already on turns it off again.
void show_release_hint(App& app);
// The help text of the button with this command code: "an" … "cu", "ch", "de", "gl", "re",
// "ai", "tr", "id", "ka", "quit", "c1" "c2" "c3", "chmido" "chmizu" "chaka". Prints nothing for
// any other code. The caller decides when a switch shows its release hint instead and when a
// recall text is shown. For "ka" it leaves row 12 to the preview of the change of form.
void show_help_text(App& app, std::string_view code);

}  // namespace input
