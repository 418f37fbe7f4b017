// Fuzz target: number pictures. The first four bytes are the single value (any bit pattern,
// NaN and infinities included), the rest is the picture string.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "machine/screen/number_picture.hpp"
#include "machine/screen/screen.hpp"
#include "machine/seam/program_end.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof(float)) return 0;
  float value = 0;
  std::memcpy(&value, data, sizeof value);
  const std::string_view picture(reinterpret_cast<const char*>(data + sizeof value),
                                 size - sizeof value);
  try {
    const std::string text = platform::format_picture(value, picture);
    // Printed on the text layer as the program prints its values.
    static platform::Screen screen;
    screen.locate(4, 72);
    screen.print(text, platform::LineEnd::yes);
  } catch (const platform::ProgramEnd&) {
    // A picture the formatter refuses ends the program with a message: a clean answer.
  }
  return 0;
}
