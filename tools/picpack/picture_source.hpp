// Reading the text sources of the pictures and packing them into picture files.
//
// A source names its picture, its number and the colour it is drawn on, then gives one character
// per pixel: '.' leaves the screen as it is, 0-9 and A-F (or a-f) are the colour numbers 0-15.
// The pictures are XORed (or ORed, or copied) onto a screen of that background colour, so a
// visible pixel is stored as (colour XOR background) and shows its own colour there; '.' is
// stored as 0. The packed file is a memory image: marker 0xFD, two ignored words, the length of
// the block, then the block in the layout of platform/block.hpp.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace picpack {

// The largest graphics block the program's picture buffer holds.
inline constexpr std::size_t max_block_bytes = 1602;
inline constexpr std::uint8_t memory_image_marker = 0xFD;
inline constexpr std::size_t memory_image_header_bytes = 7;

// One pixel of a source: a colour number 0-15, or no value for "leave the screen as it is".
using SourcePixel = std::optional<std::uint8_t>;

struct PictureSource {
  std::string name;
  int number = 0;
  int background = 0;
  int width = 0;
  int height = 0;
  std::vector<SourcePixel> pixels;  // row after row from the top

  const SourcePixel& at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y * width + x)];
  }
};

// A parse or pack failure; the text names the picture (or the file) and what is wrong.
struct SourceError {
  std::string message;
};

// Parses the text of a source; `file_label` is used in messages until the name is known.
std::variant<PictureSource, SourceError> parse_source(std::string_view text,
                                                      std::string_view file_label);

// Builds the graphics block of a picture: visible colour c stored as c XOR background, '.' as 0.
// Fails when a visible pixel has the background colour (it would be stored as 0 and vanish) or
// when the block would not fit the picture buffer.
std::variant<std::vector<std::uint8_t>, SourceError> pack_block(const PictureSource& source);

// Wraps a block into the memory-image file layout.
std::vector<std::uint8_t> memory_image(const std::vector<std::uint8_t>& block);

}  // namespace picpack
