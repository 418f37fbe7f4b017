// Writes a 0x00RRGGBB picture as a PNG file through libpng.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Returns an empty string on success, else a message naming the file and the fault.
std::string write_png(const std::string& path, std::span<const std::uint32_t> pixels, int width,
                      int height);

}  // namespace platform
