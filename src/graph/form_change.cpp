// The change of form. For now only the preview's entry point, so that the help text of 型変更
// links; the preview line itself is filled in by the form-change work.
#include "graph/form_change.hpp"

#include "app/app.hpp"

namespace graph {

void preview_form_change(App& /*app*/) {
  // Filled in by the form-change work: converts and prints the preview on row 12.
}

}  // namespace graph
