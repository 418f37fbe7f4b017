// The page's kept choices: the volume and the mute stay in the browser's local storage from one
// visit to the next, as the window keeps them in its settings file. A browser whose storage is
// off or full (it throws) simply keeps nothing.
#pragma once

#include <optional>

namespace platform {

// The kept volume level (0-8) and mute; nothing when none is kept or storage cannot be read.
std::optional<int> page_kept_volume();
std::optional<bool> page_kept_muted();
// Keeps them (silently not where storage cannot be written).
void page_keep_volume(int level, bool muted);

}  // namespace platform
