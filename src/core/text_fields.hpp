// Text fields that a shorter print clears: the value fields and the equation rows.
//
// A number that does not fit its picture is printed in full after a "%", so the print of a
// field can reach beyond its usual columns (an equation on row 2 even onto row 3). The next,
// shorter print of the same field blanks what the longer one left there, so that a value never
// shows the tail of an earlier one; the overflowing print itself stays as it is.
#pragma once

struct App;

namespace core {

// Ends the print of the text field on `row`; the cursor stands after its text. Blanks the
// cells between the cursor and where the field's previous print ended (unless the screen was
// cleared since), and remembers where this print ends. Leaves the cursor and the text colour
// as the print left them.
void end_text_field(App& app, int row);

}  // namespace core
