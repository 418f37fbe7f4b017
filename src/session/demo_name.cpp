// The safe form of a demonstration's name.
#include "session/demo_name.hpp"

namespace platform {

namespace {

constexpr std::size_t longest_demo_name = 200;

// Letters of other scripts (a teacher's 実演.script) are bytes of 0x80 and above in UTF-8: none
// of them is a separator or an escape, and the page's fetch sends them percent-encoded.
bool name_character(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '_' || c == '-' || byte >= 0x80;
}

}  // namespace

bool demo_name_is_safe(std::string_view name) {
  if (name.empty() || name.size() > longest_demo_name) return false;
  while (true) {
    const std::size_t slash = name.find('/');
    const std::string_view part = name.substr(0, slash);
    // An empty part is a leading '/', a '//' or a trailing '/'.
    if (part.empty() || part == "." || part == "..") return false;
    for (const char c : part) {
      if (!name_character(c)) return false;
    }
    if (slash == std::string_view::npos) return true;
    name.remove_prefix(slash + 1);
  }
}

}  // namespace platform
