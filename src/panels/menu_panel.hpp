// The menu panel: nine buttons at the lower right, switch labels coloured by their state.
#pragma once

struct App;

namespace panels {

void draw_menu_panel(App& app);

}  // namespace panels
