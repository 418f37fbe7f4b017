// Writes a 0x00RRGGBB picture as a PNG file through libpng.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The PNG file of a picture, or empty when the encoder failed (`error` says why).
std::vector<std::uint8_t> encode_png(std::span<const std::uint32_t> pixels, int width, int height,
                                     std::string& error);

// Writes the picture whole (see output_file.hpp). Returns an empty string on success, else a
// message naming the file and the fault.
std::string write_png(const std::string& path, std::span<const std::uint32_t> pixels, int width,
                      int height);

}  // namespace platform
