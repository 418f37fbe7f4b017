// Loading picture files into the picture buffer and putting them on the screen.
#include "pictures/pictures.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>
#include <variant>
#include <vector>

#include "core/app.hpp"
#include "machine/screen/block.hpp"
#include "machine/seam/program_end.hpp"

namespace pictures {
namespace {

// Nearest whole pixel of a single value (halves upwards, as the screen rounds); values far off
// the screen are pinned to the 16-bit range so the conversion is always defined.
int round_to_pixel(float v) {
  // NaN has to be caught before the clamp, which would let it through to the cast, where the
  // result is undefined. Both infinities also end at -32768, the positive one included.
  if (!std::isfinite(v)) return -32768;
  // 2.5 becomes 3 and -2.5 becomes -2.
  const float rounded = std::floor(v + 0.5f);
  return static_cast<int>(std::clamp(rounded, -32768.0f, 32767.0f));
}

// The numbers whose place follows the caller's x and y; the others have fixed places or slots.
bool is_centred(int number) {
  return (number >= 2 && number <= 9) || (number >= 16 && number <= 28) ||
         (number >= 36 && number <= 38);
}

bool is_icon(int number) {
  return (number >= 10 && number <= 15) || (number >= 29 && number <= 34);
}

std::string hex_byte(std::uint8_t value) {
  constexpr char digits[] = "0123456789ABCDEF";
  return std::string("0x") + digits[value >> 4] + digits[value & 0x0F];
}

// The picture buffer's words as the bytes they held in memory (low byte first).
std::array<std::uint8_t, picture_buffer_bytes> buffer_bytes(
    const std::array<std::uint16_t, 801>& buffer) {
  std::array<std::uint8_t, picture_buffer_bytes> bytes{};
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    bytes[2 * i] = static_cast<std::uint8_t>(buffer[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<std::uint8_t>(buffer[i] >> 8);
  }
  return bytes;
}

// buffer_bytes writes two bytes for each of 801 words, up to index 1601, so the two sizes must
// change together.
static_assert(sizeof(core::State::picture_buffer) == picture_buffer_bytes);

}  // namespace

std::string picture_file_name(int number) {
  // The range is tested before the cast, since a negative number would turn into a huge index.
  if (number < 0 || number >= picture_count) {
    platform::run_time_error("there is no picture number " + std::to_string(number) +
                             " (the pictures are numbered 0-38)");
  }
  return std::string(picture_names[static_cast<std::size_t>(number)]) + ".GRA";
}

// x and y count only for centred pictures, slot only for icons and number 35, and challenge_tries
// only for the mode of centred pictures.
Placement picture_placement(int number, float x, float y, int slot, std::int16_t challenge_tries) {
  using platform::PutMode;
  if (number == 0 || number == 1) return {407, 100 + 100 * number, PutMode::bit_xor};
  if (is_icon(number)) {
    // Slot 5 lands at (582,100); slot 6 starts the lower row at (442,200), the same column as slot
    // 1.
    if (slot < 6) return {407 + 35 * slot, 100, PutMode::bit_xor};
    return {232 + 35 * slot, 200, PutMode::bit_xor};
  }
  if (number == 35) {
    if (slot < 4) return {410, 270 + 30 * slot, PutMode::bit_xor};
    return {615, 180 + 30 * slot, PutMode::bit_xor};
  }
  // Putting the same block twice at one place with XOR restores what was there; OR only adds bits,
  // so a second put does not remove it.
  const PutMode mode = challenge_tries == 0 ? PutMode::bit_xor : PutMode::bit_or;
  if (!is_centred(number)) {
    platform::run_time_error("there is no picture number " + std::to_string(number) +
                             " (the pictures are numbered 0-38)");
  }
  return {round_to_pixel(x - 7.0f), round_to_pixel(y - 7.0f), mode};
}

void load_picture(App& app, int number) {
  const std::string name = picture_file_name(number);
  std::filesystem::path path;
  auto read = app.m.files.read(name, memory_image_header_bytes + picture_buffer_bytes, &path);
  if (const auto* error = std::get_if<platform::FileError>(&read)) {
    platform::run_time_error("picture " + name + ": " + error->message);
  }
  const std::vector<std::uint8_t>& file = std::get<std::vector<std::uint8_t>>(read);
  // The message names the folder too: a file in the current folder hides the installed one.
  const auto fault = [&name, &path](const std::string& what) {
    platform::run_time_error("picture file " + name + " (in " + path.parent_path().string() + ") " +
                             what);
  };

  // This test must come first, because the marker and length are read from bytes 0, 5 and 6.
  if (file.size() < memory_image_header_bytes) {
    fault("is " + std::to_string(file.size()) + " bytes long, too short for the 7-byte header");
  }
  if (file[0] != memory_image_marker) {
    fault("is not a memory-image file: it starts with " + hex_byte(file[0]) + " instead of 0xFD");
  }
  // The length is stored low byte first: 0x42 then 0x06 gives 0x0642, or 1602 bytes.
  const std::size_t length = static_cast<std::size_t>(file[5] | (file[6] << 8));
  if (length > picture_buffer_bytes) {
    fault("holds " + std::to_string(length) + " bytes, more than the " +
          std::to_string(picture_buffer_bytes) + " of the picture buffer");
  }
  if (file.size() < memory_image_header_bytes + length) {
    fault("is " + std::to_string(file.size()) + " bytes long, shorter than the " +
          std::to_string(memory_image_header_bytes + length) + " its header announces");
  }
  const std::span<const std::uint8_t> block(file.data() + memory_image_header_bytes, length);
  // The last check before the buffer is touched, so a rejected file does not overwrite the picture
  // already held.
  if (const auto bad = platform::check_block(block)) fault("has a bad block: " + *bad);

  auto& buffer = app.s.picture_buffer;
  // The loop below ORs bytes into the words, so they must start at zero; this also clears the tail
  // of a longer earlier picture.
  buffer.fill(0);
  for (std::size_t i = 0; i < length; ++i) {
    const std::uint16_t byte = block[i];
    // Even bytes fill the low half and odd ones the high half: 0x34, 0x12 becomes 0x1234.
    buffer[i / 2] = static_cast<std::uint16_t>(buffer[i / 2] | (i % 2 == 0 ? byte : byte << 8));
  }
}

void put_picture(App& app, int x, int y, platform::PutMode mode) {
  // Draws whatever the buffer holds, so a load must come first. The check covers the whole buffer,
  // not just the length loaded.
  const auto bytes = buffer_bytes(app.s.picture_buffer);
  if (const auto bad = platform::check_block(bytes)) {
    platform::run_time_error("the picture buffer holds no picture that can be drawn: " + *bad);
  }
  app.m.screen.put_block(x, y, bytes, mode);
}

// Replaces the buffer's contents on each call. Loading comes first, so a number out of range is
// reported before a place is worked out.
void draw_picture(App& app, int number, float x, float y, int slot) {
  load_picture(app, number);
  const Placement place = picture_placement(number, x, y, slot, app.s.challenge_tries);
  put_picture(app, place.x, place.y, place.mode);
}

}  // namespace pictures
