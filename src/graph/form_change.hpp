// The change of form between y = ax² + bx + c and y = a(x − p)² + q.
#pragma once

struct App;

namespace graph {

// The form preview: prints on row 12 the equation that a left click on 型変更 would produce,
// converting `current_fn` into `preview_fn` (or says that a straight line cannot change).
void preview_form_change(App& app);

}  // namespace graph
