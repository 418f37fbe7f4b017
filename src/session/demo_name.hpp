// The name of a demonstration the page plays from its own folder (?demo=lesson1.script): a plain
// relative file name or path inside the folder, and nothing else, so that a link can never make
// the page fetch from another place (another site, a parent folder, a disguised one).
#pragma once

#include <string_view>

namespace platform {

// Whether `name` is such a name: one or more parts of letters (of any script), digits, '.', '_'
// and '-' joined by single '/', none of them "." or "..", not starting with '/', at most 200
// bytes. A scheme's ':', a '//', a '\', a '%' (an escaped dot or slash), '?', '#', a space and
// control characters are never in one.
bool demo_name_is_safe(std::string_view name);

}  // namespace platform
