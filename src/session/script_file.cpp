// Reading a script file: the refusals of what is no script file, then the parser.
#include <cstring>
#include <filesystem>
#include <string>

#include "machine/files/files.hpp"
#include "session/script.hpp"
#include "texts/text_encoding.hpp"

namespace platform {

std::variant<std::vector<ScriptCommand>, ScriptError> load_script(
    const std::filesystem::path& path) {
  const std::string name = message_excerpt(path.string(), 200);
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    return ScriptError{"cannot read script " + name + ": it is a folder, not a file"};
  }
  // Read up to one byte beyond the limit, so that an endless source (a device, a runaway file)
  // is refused without reading it all.
  std::string text;
  if (const int error_number = read_file_bytes(path, max_script_bytes, text); error_number != 0) {
    return ScriptError{"cannot read script " + name + ": " + std::strerror(error_number)};
  }
  if (text.size() > max_script_bytes) {
    return ScriptError{"script " + name + " is larger than 16 MB (a script needs far less)"};
  }
  auto parsed = parse_script(text);
  if (auto* error = std::get_if<ScriptError>(&parsed))
    error->message = name + ": " + error->message;
  return parsed;
}

}  // namespace platform
