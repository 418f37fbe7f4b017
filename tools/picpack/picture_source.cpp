// Parser of the picture text sources and the packing into memory-image picture files.
#include "picture_source.hpp"

#include <charconv>
#include <cstddef>

#include "machine/screen/block.hpp"

namespace picpack {
namespace {

// Removes '\r' at the end only, which lets files with CRLF line ends parse like the others; a line
// holding just "\r" becomes empty and so counts as blank. The result is a view into the caller's
// text.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// A newline at the very end adds no empty line: "a\n" gives one line, "a\n\nb" gives three with an
// empty one in the middle. The views point into `text`, which must outlive them.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The whole string must be the number: "12x" stops before the end and is refused, as are an empty
// string, a leading '+' and a value too large for int. Both limits are inclusive.
std::optional<int> parse_int(std::string_view s, int lowest, int highest) {
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || value < lowest || value > highest) {
    return std::nullopt;
  }
  return value;
}

bool is_valid_name(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  for (const char ch : name) {
    const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
    if (!ok) return false;
  }
  return true;
}

// The two levels of optional mean different things: an empty outer one is an unknown character, an
// empty inner one is '.'. For '.' the outer one must be built in place, since a plain std::nullopt
// would report an error.
std::optional<SourcePixel> pixel_from_char(char ch) {
  if (ch == '.') return std::optional<SourcePixel>(std::in_place, std::nullopt);
  if (ch >= '0' && ch <= '9') return SourcePixel{static_cast<std::uint8_t>(ch - '0')};
  if (ch >= 'A' && ch <= 'F') return SourcePixel{static_cast<std::uint8_t>(ch - 'A' + 10)};
  if (ch >= 'a' && ch <= 'f') return SourcePixel{static_cast<std::uint8_t>(ch - 'a' + 10)};
  return std::nullopt;
}

SourceError error_in(std::string_view label, const std::string& what) {
  return SourceError{std::string(label) + ": " + what};
}

}  // namespace

// Reads the header first, then the grid, and stops at the first error. The name is copied into the
// result, so nothing in it refers to `text` afterwards. On success `pixels` holds exactly width *
// height entries, which PictureSource::at relies on.
std::variant<PictureSource, SourceError> parse_source(std::string_view text,
                                                      std::string_view file_label) {
  const std::vector<std::string_view> lines = split_lines(text);
  PictureSource source;
  bool have_name = false;
  bool have_number = false;
  bool have_background = false;

  // Header: "key: value" lines (and '#' comments) up to the first blank line.
  std::size_t line_index = 0;
  // Leaves `line_index` on the blank line, or at the end of the text if there is none; the grid
  // loop then starts one further on and finds no rows.
  for (; line_index < lines.size(); ++line_index) {
    const std::string_view line = trim(lines[line_index]);
    if (line.empty()) break;
    // Comments belong to the header only; in the grid a line with '#' is an error.
    if (line.front() == '#') continue;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      return error_in(file_label, "header line " + std::to_string(line_index + 1) + " \"" +
                                      std::string(line) + "\" is not of the form \"key: value\"");
    }
    const std::string_view key = trim(line.substr(0, colon));
    const std::string_view value = trim(line.substr(colon + 1));
    // Keys may come in any order, and a repeated key replaces the earlier value.
    if (key == "name") {
      if (!is_valid_name(value)) {
        return error_in(file_label, "the name \"" + std::string(value) +
                                        "\" is not 1-8 capital letters and digits");
      }
      source.name = std::string(value);
      have_name = true;
    } else if (key == "number") {
      const std::optional<int> number = parse_int(value, 0, 38);
      if (!number) {
        return error_in(file_label,
                        "the number \"" + std::string(value) + "\" is not a whole number 0-38");
      }
      source.number = *number;
      have_number = true;
    } else if (key == "background") {
      const std::optional<int> background = parse_int(value, 0, 15);
      if (!background) {
        return error_in(file_label, "the background \"" + std::string(value) +
                                        "\" is not a colour number 0-15");
      }
      source.background = *background;
      have_background = true;
    } else {
      return error_in(file_label, "unknown header key \"" + std::string(key) + "\"");
    }
  }
  if (!have_name || !have_number || !have_background) {
    return error_in(file_label,
                    "the header must give name, number and background before the blank line");
  }
  const std::string label = source.name;

  // Grid: every following non-empty line is one row of pixels.
  for (++line_index; line_index < lines.size(); ++line_index) {
    const std::string_view row = trim(lines[line_index]);
    if (row.empty()) continue;
    // Counts rows of pixels from 1, leaving out blank lines, so it can differ from the line number
    // in the file.
    const int row_number = source.height + 1;
    if (source.height == 0) {
      // The first row fixes the width for all later ones. It is at least 1, because empty rows
      // were skipped above.
      source.width = static_cast<int>(row.size());
    } else if (static_cast<int>(row.size()) != source.width) {
      return error_in(label, "row " + std::to_string(row_number) + " has " +
                                 std::to_string(row.size()) + " pixels, the first row has " +
                                 std::to_string(source.width));
    }
    for (std::size_t column = 0; column < row.size(); ++column) {
      const std::optional<SourcePixel> pixel = pixel_from_char(row[column]);
      // Tests the outer optional only; a '.' passes and is stored as a pixel without a value.
      if (!pixel) {
        return error_in(label, "row " + std::to_string(row_number) + ", column " +
                                   std::to_string(column + 1) + ": unknown character '" +
                                   std::string(1, row[column]) + "'");
      }
      source.pixels.push_back(*pixel);
    }
    ++source.height;
  }
  if (source.height == 0) return error_in(label, "there are no pixel rows after the header");
  return source;
}

// Checks the size before any pixel, then stores the pixels row by row in the order encode_block
// receives them. Relies on `pixels` matching width and height, as parse_source leaves them.
std::variant<std::vector<std::uint8_t>, SourceError> pack_block(const PictureSource& source) {
  const std::size_t bytes = platform::block_bytes(source.width, source.height);
  if (bytes > max_block_bytes) {
    return error_in(source.name, std::to_string(source.width) + " x " +
                                     std::to_string(source.height) + " pixels make a block of " +
                                     std::to_string(bytes) + " bytes, more than the " +
                                     std::to_string(max_block_bytes) + " the picture buffer holds");
  }
  std::vector<std::uint8_t> stored;
  stored.reserve(source.pixels.size());
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      const SourcePixel& pixel = source.at(x, y);
      if (!pixel) {
        stored.push_back(0);
        continue;
      }
      // The coordinates in this message count from 0, unlike the rows and columns in the messages
      // of parse_source.
      if (*pixel == source.background) {
        return error_in(source.name, "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                         ") has the background colour " +
                                         std::to_string(source.background) +
                                         ", which cannot show; use '.' there");
      }
      // Never 0 here, as equal colours were refused above, so 0 is left to mean '.'. Colour 12 on
      // background 5 is stored as 9, and 9 XOR 5 gives 12 again on the screen.
      stored.push_back(static_cast<std::uint8_t>(*pixel ^ source.background));
    }
  }
  return platform::encode_block(source.width, source.height, stored);
}

// The length field has 16 bits, so a block must stay below 65536 bytes; the limit in pack_block
// keeps its blocks far under that.
std::vector<std::uint8_t> memory_image(const std::vector<std::uint8_t>& block) {
  std::vector<std::uint8_t> file;
  file.reserve(memory_image_header_bytes + block.size());
  const std::size_t length = block.size();
  file.push_back(memory_image_marker);
  file.insert(file.end(), {0, 0, 0, 0});  // segment and offset of the saved image: unused
  // Low byte first, at offsets 5 and 6, where picsheet reads it: a length of 300 is written as 44,
  // 1.
  file.push_back(static_cast<std::uint8_t>(length & 0xFF));
  file.push_back(static_cast<std::uint8_t>((length >> 8) & 0xFF));
  file.insert(file.end(), block.begin(), block.end());
  return file;
}

}  // namespace picpack
