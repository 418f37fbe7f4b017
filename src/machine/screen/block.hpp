// The pixel-block layout shared by the picture packer and the screen's block put.
//
// A block is a sequence of 16-bit little-endian words, as the picture files hold them:
// word 0 is the width in pixels, word 1 the height in pixels, then the pixel data. The data holds
// one 4-bit colour number per pixel, two pixels per byte (the left pixel in the high nibble), row
// after row from the top; every row is padded to a whole byte. A pixel value of 0 leaves the
// screen unchanged under OR and XOR, which is how pictures get transparent parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

inline constexpr std::size_t block_header_bytes = 4;

// Bytes of pixel data for a block of the given size (rows padded to whole bytes).
inline std::size_t block_data_bytes(int width, int height) {
  return static_cast<std::size_t>((width + 1) / 2) * static_cast<std::size_t>(height);
}

// Total bytes of a block (header and data).
inline std::size_t block_bytes(int width, int height) {
  return block_header_bytes + block_data_bytes(width, height);
}

inline int block_width(std::span<const std::uint8_t> block) {
  return block[0] | (block[1] << 8);
}
inline int block_height(std::span<const std::uint8_t> block) {
  return block[2] | (block[3] << 8);
}

// Colour number of pixel (x, y) of a block whose size has already been checked.
inline int block_pixel(std::span<const std::uint8_t> block, int x, int y) {
  const std::size_t row_bytes = static_cast<std::size_t>((block_width(block) + 1) / 2);
  const std::uint8_t byte = block[block_header_bytes + static_cast<std::size_t>(y) * row_bytes +
                                  static_cast<std::size_t>(x / 2)];
  return (x % 2 == 0) ? (byte >> 4) : (byte & 0x0F);
}

// Checks that a block's header fits the bytes it comes with; returns a message when it does not.
inline std::optional<std::string> check_block(std::span<const std::uint8_t> block) {
  if (block.size() < block_header_bytes) {
    return "the block is shorter than its 4-byte size header";
  }
  const int width = block_width(block);
  const int height = block_height(block);
  const std::size_t needed = block_bytes(width, height);
  if (needed > block.size()) {
    return "a block of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels needs " + std::to_string(needed) + " bytes but has only " +
           std::to_string(block.size());
  }
  return std::nullopt;
}

// Builds a block from one colour number (0-15) per pixel, row after row.
inline std::vector<std::uint8_t> encode_block(int width, int height,
                                              std::span<const std::uint8_t> pixels) {
  std::vector<std::uint8_t> out(block_bytes(width, height), 0);
  out[0] = static_cast<std::uint8_t>(width & 0xFF);
  out[1] = static_cast<std::uint8_t>(width >> 8);
  out[2] = static_cast<std::uint8_t>(height & 0xFF);
  out[3] = static_cast<std::uint8_t>(height >> 8);
  const std::size_t row_bytes = static_cast<std::size_t>((width + 1) / 2);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint8_t v = pixels[static_cast<std::size_t>(y * width + x)] & 0x0F;
      std::uint8_t& byte = out[block_header_bytes + static_cast<std::size_t>(y) * row_bytes +
                               static_cast<std::size_t>(x / 2)];
      byte = static_cast<std::uint8_t>(byte | ((x % 2 == 0) ? (v << 4) : v));
    }
  }
  return out;
}

}  // namespace platform
