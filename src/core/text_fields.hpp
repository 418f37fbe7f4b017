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

// Ends the print of a line on `row` whose texts have their own widths and may leave earlier
// text beside them (the help lines): blanks only what the field's previous print left beyond
// column `last_column`, and only when that print ran past the end of the row (a number too
// long for its picture), then remembers where this print ends like end_text_field.
void end_line_field(App& app, int row, int last_column);

}  // namespace core
