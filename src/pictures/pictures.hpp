// The picture table and the one drawing operation for the challenge, the explanations, the
// cups, the celebration and the certificate.
//
// Every drawing reads the picture's file NAME.GRA again into the one picture buffer of the
// shared state and hands that block to the screen. Where a picture lands and how it is combined
// with the screen depends only on its number (and, for the centred pictures, on whether a
// challenge problem is on screen).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "machine/seam/types.hpp"

struct App;

namespace pictures {

inline constexpr int picture_count = 39;

// File base names by picture number 0-38.
inline constexpr std::array<std::string_view, picture_count> picture_names = {
    "BDD232", "BHH232", "D216",  "H216",  "BAN16", "ICH16", "AP216", "PAI16", "SUI16", "BUD16",
    "FBA32",  "FIC32",  "FLI32", "FPA32", "FSU32", "FBU32", "CUB32", "CUG32", "CUY32", "HEA32",
    "SHE16",  "DH32",   "DH232", "DO16",  "JY16",  "AME16", "AI16",  "KE16",  "PO16",  "DO32",
    "JY32",   "AME32",  "AI32",  "KE32",  "PO32",  "CUP16", "DH332", "DD332", "DH432"};

// The picture buffer's size in bytes (801 16-bit words).
inline constexpr std::size_t picture_buffer_bytes = 1602;
// Marker byte and header size of a memory-image file.
inline constexpr std::uint8_t memory_image_marker = 0xFD;
inline constexpr std::size_t memory_image_header_bytes = 7;

// "NAME.GRA" for a picture number 0-38.
std::string picture_file_name(int number);

// Where a picture goes and how it is combined with the screen.
struct Placement {
  int x = 0;
  int y = 0;
  platform::PutMode mode = platform::PutMode::bit_xor;
  bool operator==(const Placement&) const = default;
};

// The placement rule by picture number: the large children at fixed places, the centred
// pictures around (x, y) (XOR outside a challenge, OR while `challenge_tries` is non-zero), the
// collected icons in two rows by slot and the cups in two columns by slot.
Placement picture_placement(int number, float x, float y, int slot, std::int16_t challenge_tries);

// Reads NAME.GRA of the picture into the picture buffer. A missing or malformed file ends the
// program with a run-time error naming the file and the fault.
void load_picture(App& app, int number);
// Combines the block in the picture buffer with the screen at top-left (x, y), clipped.
void put_picture(App& app, int x, int y, platform::PutMode mode);
// Loads the picture and puts it where its placement rule says.
void draw_picture(App& app, int number, float x, float y, int slot);

}  // namespace pictures
