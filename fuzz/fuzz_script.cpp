// Fuzz target: the scripted-session parser, on whole scripts and on single lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "session/script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto parsed = platform::parse_script(text);
  if (const auto* error = std::get_if<platform::ScriptError>(&parsed)) {
    // A refusal is one line that names what is wrong.
    if (error->message.empty() || error->message.find('\n') != std::string::npos) __builtin_trap();
  }
  (void)platform::parse_script_line(text, 1, true);
  return 0;
}
