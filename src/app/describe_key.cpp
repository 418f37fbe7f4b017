// The describe key handler.
#include "app/describe_key.hpp"

#include "core/app.hpp"
#include "graph/description.hpp"

namespace app {

// Puts the current function and form into words, in the text catalogue's language, and hands them
// to the host.
void describe_key_handler(App& app) {
  app.m.host.describe(graph::describe_graph(app.s.current_fn, app.s.current_form,
                                            graph::description_words(app.m.text.language())));
}

}  // namespace app
