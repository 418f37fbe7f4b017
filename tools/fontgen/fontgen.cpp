// Build-time generator of the text layer's glyph table.
//
// Reads the two Shinonome 16-dot bitmap fonts (gzipped PCF): the JIS X 0208 full-width font with
// 16x16 glyphs and the JIS X 0201 half-width font with 8x16 glyphs. Every glyph is placed in its
// text cell, its font code is turned into Shift-JIS bytes and mapped to Unicode through CP932 (so
// the code points match what a CP932 decoder gives for the program's texts), and the result is
// written as a C++ source file: one bitmap blob plus an index sorted by code point. The two
// user-defined characters of the program's texts are drawn here as '#'/'.' pictures.
//
// Usage: fontgen <full-width font.pcf.gz> <half-width font.pcf.gz> <output.cpp>

#include <iconv.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int cell_rows = 16;
// A decompressed font larger than this is not one of ours; refuse it rather than eat memory.
constexpr std::size_t max_font_bytes = 64u * 1024u * 1024u;

// A problem with one input or output file; the message is shown after the file name.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string hex(unsigned value, int digits) {
  std::array<char, 16> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%0*X", digits, value);
  return buffer.data();
}

// ---------------------------------------------------------------------------------------------
// Reading the gzipped file

class GzFile {
 public:
  explicit GzFile(const std::string& path) : file_(gzopen(path.c_str(), "rb")) {}
  ~GzFile() {
    if (file_ != nullptr) gzclose(file_);
  }
  GzFile(const GzFile&) = delete;
  GzFile& operator=(const GzFile&) = delete;
  gzFile get() const { return file_; }

 private:
  gzFile file_;
};

// The whole decompressed content of a gzip file (a plain file is read as it stands).
std::vector<std::uint8_t> read_gzip_file(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    throw FileError("the file does not exist or is not a regular file");
  }
  const GzFile file(path);
  if (file.get() == nullptr) {
    throw FileError("the file cannot be opened");
  }
  std::vector<std::uint8_t> content;
  std::array<std::uint8_t, 65536> chunk{};
  for (;;) {
    const int got = gzread(file.get(), chunk.data(), static_cast<unsigned>(chunk.size()));
    if (got < 0) {
      int code = 0;
      const char* message = gzerror(file.get(), &code);
      throw FileError(std::string("the gzip data is corrupt (") + message + ")");
    }
    if (got == 0) break;
    content.insert(content.end(), chunk.begin(), chunk.begin() + got);
    if (content.size() > max_font_bytes) {
      throw FileError("the decompressed font is larger than " + std::to_string(max_font_bytes) +
                      " bytes");
    }
  }
  int code = 0;
  const char* message = gzerror(file.get(), &code);
  if (code != Z_OK) {
    throw FileError(std::string("the gzip data is corrupt (") + message + ")");
  }
  return content;
}

// ---------------------------------------------------------------------------------------------
// PCF structure

enum class PcfTableType : std::uint32_t {
  accelerators = 1u << 1,
  metrics = 1u << 2,
  bitmaps = 1u << 3,
  bdf_encodings = 1u << 5,
  bdf_accelerators = 1u << 8,
};

constexpr std::uint32_t pcf_format_mask = 0xFFFFFF00u;
constexpr std::uint32_t pcf_default_format = 0x000u;
constexpr std::uint32_t pcf_accel_w_inkbounds = 0x100u;
constexpr std::uint32_t pcf_compressed_metrics = 0x100u;
constexpr std::uint32_t pcf_byte_order_msb = 1u << 2;
constexpr std::uint32_t pcf_bit_order_msb = 1u << 3;
constexpr std::uint16_t no_glyph = 0xFFFF;

std::uint32_t glyph_pad_bytes(std::uint32_t format) {
  return 1u << (format & 3u);
}
std::uint32_t scan_unit_bytes(std::uint32_t format) {
  return 1u << ((format >> 4) & 3u);
}

struct TocEntry {
  std::uint32_t type;
  std::uint32_t format;
  std::uint32_t size;
  std::uint32_t offset;
};

enum class ByteOrder { lsb_first, msb_first };

// Bounds-checked reading of integers from one region of the font file.
class Reader {
 public:
  Reader(std::span<const std::uint8_t> data, ByteOrder order, std::string what)
      : data_(data), order_(order), what_(std::move(what)) {}

  std::size_t remaining() const { return data_.size() - position_; }

  std::span<const std::uint8_t> take(std::size_t count) {
    if (count > remaining()) {
      throw FileError("the " + what_ + " is cut short (needs " + std::to_string(count) +
                      " more bytes at offset " + std::to_string(position_) + ", has " +
                      std::to_string(remaining()) + ")");
    }
    const auto part = data_.subspan(position_, count);
    position_ += count;
    return part;
  }

  std::uint8_t u8() { return take(1)[0]; }

  std::uint16_t u16() {
    const auto b = take(2);
    return order_ == ByteOrder::msb_first ? static_cast<std::uint16_t>((b[0] << 8) | b[1])
                                          : static_cast<std::uint16_t>((b[1] << 8) | b[0]);
  }

  std::int16_t i16() { return static_cast<std::int16_t>(u16()); }

  std::uint32_t u32() {
    const auto b = take(4);
    const std::uint32_t b0 = b[0], b1 = b[1], b2 = b[2], b3 = b[3];
    return order_ == ByteOrder::msb_first ? (b0 << 24) | (b1 << 16) | (b2 << 8) | b3
                                          : (b3 << 24) | (b2 << 16) | (b1 << 8) | b0;
  }

  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }

 private:
  std::span<const std::uint8_t> data_;
  ByteOrder order_;
  std::string what_;
  std::size_t position_ = 0;
};

std::vector<TocEntry> read_toc(std::span<const std::uint8_t> file) {
  Reader reader(file, ByteOrder::lsb_first, "table of contents");
  const auto magic = reader.take(4);
  if (magic[0] != 0x01 || magic[1] != 'f' || magic[2] != 'c' || magic[3] != 'p') {
    throw FileError("not a PCF font (the file does not start with the PCF signature)");
  }
  const std::uint32_t count = reader.u32();
  if (count > 64) {
    throw FileError("the table of contents lists " + std::to_string(count) +
                    " tables, more than a PCF font has");
  }
  std::vector<TocEntry> toc;
  for (std::uint32_t i = 0; i < count; ++i) {
    TocEntry entry{};
    entry.type = reader.u32();
    entry.format = reader.u32();
    entry.size = reader.u32();
    entry.offset = reader.u32();
    if (entry.offset > file.size()) {
      throw FileError("table " + std::to_string(i) + " starts at offset " +
                      std::to_string(entry.offset) + ", past the end of the file (" +
                      std::to_string(file.size()) + " bytes)");
    }
    // bdftopcf states the accelerators table 28 bytes larger than it writes, so the last table
    // may claim to run past the end; its content is bounds-checked when it is read.
    entry.size =
        static_cast<std::uint32_t>(std::min<std::size_t>(entry.size, file.size() - entry.offset));
    toc.push_back(entry);
  }
  return toc;
}

std::optional<TocEntry> find_table(const std::vector<TocEntry>& toc, PcfTableType type) {
  for (const TocEntry& entry : toc) {
    if (entry.type == static_cast<std::uint32_t>(type)) return entry;
  }
  return std::nullopt;
}

TocEntry require_table(const std::vector<TocEntry>& toc, PcfTableType type, const char* name) {
  const auto entry = find_table(toc, type);
  if (!entry) throw FileError(std::string("the font has no ") + name + " table");
  return *entry;
}

// Opens a table: checks that its leading format word matches the table of contents and returns a
// reader positioned after it, in the table's byte order.
Reader open_table(std::span<const std::uint8_t> file, const TocEntry& entry, const char* name) {
  const auto bytes = file.subspan(entry.offset, entry.size);
  Reader format_reader(bytes, ByteOrder::lsb_first, std::string(name) + " table");
  const std::uint32_t format = format_reader.u32();
  if (format != entry.format) {
    throw FileError(std::string("the ") + name +
                    " table's format word does not match the table of contents");
  }
  const ByteOrder order =
      (format & pcf_byte_order_msb) != 0 ? ByteOrder::msb_first : ByteOrder::lsb_first;
  Reader reader(bytes, order, std::string(name) + " table");
  reader.take(4);
  return reader;
}

struct Metrics {
  int left_bearing;
  int right_bearing;
  int width;
  int ascent;
  int descent;
};

std::vector<Metrics> read_metrics(std::span<const std::uint8_t> file,
                                  const std::vector<TocEntry>& toc) {
  const TocEntry entry = require_table(toc, PcfTableType::metrics, "metrics");
  Reader reader = open_table(file, entry, "metrics");
  std::vector<Metrics> metrics;
  const std::uint32_t kind = entry.format & pcf_format_mask;
  if (kind == pcf_compressed_metrics) {
    const std::uint16_t count = reader.u16();
    for (std::uint16_t i = 0; i < count; ++i) {
      Metrics m{};
      m.left_bearing = reader.u8() - 0x80;
      m.right_bearing = reader.u8() - 0x80;
      m.width = reader.u8() - 0x80;
      m.ascent = reader.u8() - 0x80;
      m.descent = reader.u8() - 0x80;
      metrics.push_back(m);
    }
  } else if (kind == pcf_default_format) {
    const std::uint32_t count = reader.u32();
    if (count > reader.remaining() / 12) {
      throw FileError("the metrics table claims " + std::to_string(count) +
                      " glyphs but is too short for them");
    }
    for (std::uint32_t i = 0; i < count; ++i) {
      Metrics m{};
      m.left_bearing = reader.i16();
      m.right_bearing = reader.i16();
      m.width = reader.i16();
      m.ascent = reader.i16();
      m.descent = reader.i16();
      reader.u16();  // attributes
      metrics.push_back(m);
    }
  } else {
    throw FileError("the metrics table has the unknown format " + hex(entry.format, 8));
  }
  return metrics;
}

struct Bitmaps {
  std::uint32_t format;
  std::vector<std::uint32_t> offsets;
  std::vector<std::uint8_t> data;  // MSB-first bits, bytes in pixel order
};

// Puts the bitmap data into the order we use: the leftmost pixel in the most significant bit of
// the first byte. Swapping within scan units is needed when byte order and bit order differ.
void normalise_bit_order(std::vector<std::uint8_t>& data, std::uint32_t format) {
  const bool msb_bits = (format & pcf_bit_order_msb) != 0;
  const bool msb_bytes = (format & pcf_byte_order_msb) != 0;
  if (!msb_bits) {
    for (std::uint8_t& byte : data) {
      std::uint8_t reversed = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if ((byte & (1u << bit)) != 0)
          reversed = static_cast<std::uint8_t>(reversed | (0x80u >> bit));
      }
      byte = reversed;
    }
  }
  const std::uint32_t unit = scan_unit_bytes(format);
  if (msb_bits != msb_bytes && unit > 1) {
    if (data.size() % unit != 0) {
      throw FileError("the bitmap data is not a whole number of " + std::to_string(unit) +
                      "-byte scan units");
    }
    for (std::size_t i = 0; i < data.size(); i += unit) {
      std::reverse(data.begin() + static_cast<std::ptrdiff_t>(i),
                   data.begin() + static_cast<std::ptrdiff_t>(i + unit));
    }
  }
}

Bitmaps read_bitmaps(std::span<const std::uint8_t> file, const std::vector<TocEntry>& toc) {
  const TocEntry entry = require_table(toc, PcfTableType::bitmaps, "bitmaps");
  if ((entry.format & pcf_format_mask) != pcf_default_format) {
    throw FileError("the bitmaps table has the unknown format " + hex(entry.format, 8));
  }
  Reader reader = open_table(file, entry, "bitmaps");
  Bitmaps bitmaps{};
  bitmaps.format = entry.format;
  const std::uint32_t count = reader.u32();
  if (count > reader.remaining() / 4) {
    throw FileError("the bitmaps table claims " + std::to_string(count) +
                    " glyphs but is too short for their offsets");
  }
  for (std::uint32_t i = 0; i < count; ++i) bitmaps.offsets.push_back(reader.u32());
  std::array<std::uint32_t, 4> sizes{};
  for (std::uint32_t& size : sizes) size = reader.u32();
  const std::uint32_t data_size = sizes[entry.format & 3u];
  const auto data = reader.take(data_size);
  bitmaps.data.assign(data.begin(), data.end());
  normalise_bit_order(bitmaps.data, entry.format);
  return bitmaps;
}

// Font code (byte1 << 8 | byte2) to glyph index, for every code that has a glyph.
std::map<unsigned, std::uint16_t> read_encodings(std::span<const std::uint8_t> file,
                                                 const std::vector<TocEntry>& toc) {
  const TocEntry entry = require_table(toc, PcfTableType::bdf_encodings, "encodings");
  if ((entry.format & pcf_format_mask) != pcf_default_format) {
    throw FileError("the encodings table has the unknown format " + hex(entry.format, 8));
  }
  Reader reader = open_table(file, entry, "encodings");
  const int min_byte2 = reader.i16();
  const int max_byte2 = reader.i16();
  const int min_byte1 = reader.i16();
  const int max_byte1 = reader.i16();
  reader.i16();  // default character
  if (min_byte2 < 0 || max_byte2 > 255 || min_byte2 > max_byte2 || min_byte1 < 0 ||
      max_byte1 > 255 || min_byte1 > max_byte1) {
    throw FileError("the encodings table has an impossible code range");
  }
  std::map<unsigned, std::uint16_t> glyph_of_code;
  for (int byte1 = min_byte1; byte1 <= max_byte1; ++byte1) {
    for (int byte2 = min_byte2; byte2 <= max_byte2; ++byte2) {
      const std::uint16_t index = reader.u16();
      if (index != no_glyph) glyph_of_code[static_cast<unsigned>((byte1 << 8) | byte2)] = index;
    }
  }
  return glyph_of_code;
}

struct FontBounds {
  int ascent;
  int descent;
};

FontBounds read_font_bounds(std::span<const std::uint8_t> file, const std::vector<TocEntry>& toc) {
  auto entry = find_table(toc, PcfTableType::bdf_accelerators);
  if (!entry) entry = find_table(toc, PcfTableType::accelerators);
  if (!entry) throw FileError("the font has no accelerators table (font ascent and descent)");
  const std::uint32_t kind = entry->format & pcf_format_mask;
  if (kind != pcf_default_format && kind != pcf_accel_w_inkbounds) {
    throw FileError("the accelerators table has the unknown format " + hex(entry->format, 8));
  }
  Reader reader = open_table(file, *entry, "accelerators");
  reader.take(8);  // flags and padding
  FontBounds bounds{};
  bounds.ascent = reader.i32();
  bounds.descent = reader.i32();
  return bounds;
}

// ---------------------------------------------------------------------------------------------
// Glyphs in text cells

enum class CellWidth { half = 1, full = 2 };

int cell_pixels(CellWidth width) {
  return 8 * static_cast<int>(width);
}

// One glyph placed in its cell: 16 rows of 1 or 2 bytes, MSB leftmost.
struct CellGlyph {
  CellWidth width;
  std::vector<std::uint8_t> bits;
};

struct FontGlyph {
  unsigned code;  // the font's own encoding
  CellGlyph glyph;
};

std::size_t row_bytes(int width_pixels, std::uint32_t format) {
  const std::size_t pad = glyph_pad_bytes(format);
  const std::size_t bytes = (static_cast<std::size_t>(width_pixels) + 7) / 8;
  return (bytes + pad - 1) / pad * pad;
}

CellGlyph place_in_cell(const Metrics& m, const Bitmaps& bitmaps, std::uint16_t index,
                        const FontBounds& bounds, CellWidth width, unsigned code) {
  const int glyph_width = m.right_bearing - m.left_bearing;
  const int glyph_rows = m.ascent + m.descent;
  if (glyph_width < 0 || glyph_rows < 0) {
    throw FileError("glyph " + hex(code, 4) + " has negative dimensions");
  }
  const std::size_t stride = row_bytes(glyph_width, bitmaps.format);
  const std::size_t offset = bitmaps.offsets[index];
  if (offset > bitmaps.data.size() ||
      stride * static_cast<std::size_t>(glyph_rows) > bitmaps.data.size() - offset) {
    throw FileError("the bitmap of glyph " + hex(code, 4) + " lies outside the bitmap data");
  }
  const int columns = static_cast<int>(width);
  CellGlyph cell{width,
                 std::vector<std::uint8_t>(static_cast<std::size_t>(cell_rows * columns), 0)};
  for (int row = 0; row < glyph_rows; ++row) {
    for (int x = 0; x < glyph_width; ++x) {
      const std::uint8_t byte = bitmaps.data[offset + static_cast<std::size_t>(row) * stride +
                                             static_cast<std::size_t>(x / 8)];
      if ((byte & (0x80u >> (x % 8))) == 0) continue;
      const int cell_x = m.left_bearing + x;
      const int cell_y = bounds.ascent - m.ascent + row;
      if (cell_x < 0 || cell_x >= cell_pixels(width) || cell_y < 0 || cell_y >= cell_rows) {
        throw FileError("glyph " + hex(code, 4) + " has ink outside its " +
                        std::to_string(cell_pixels(width)) + "x16 cell");
      }
      std::uint8_t& target = cell.bits[static_cast<std::size_t>(cell_y * columns + cell_x / 8)];
      target = static_cast<std::uint8_t>(target | (0x80u >> (cell_x % 8)));
    }
  }
  return cell;
}

// All glyphs of one font file, placed in cells of the given width.
std::vector<FontGlyph> read_font(const std::string& path, CellWidth width) {
  const std::vector<std::uint8_t> file = read_gzip_file(path);
  const std::vector<TocEntry> toc = read_toc(file);
  const std::vector<Metrics> metrics = read_metrics(file, toc);
  const Bitmaps bitmaps = read_bitmaps(file, toc);
  const auto glyph_of_code = read_encodings(file, toc);
  const FontBounds bounds = read_font_bounds(file, toc);
  if (bounds.ascent + bounds.descent != cell_rows) {
    throw FileError("not a 16-dot font (ascent " + std::to_string(bounds.ascent) + " + descent " +
                    std::to_string(bounds.descent) + ")");
  }
  if (metrics.size() != bitmaps.offsets.size()) {
    throw FileError("the metrics table has " + std::to_string(metrics.size()) +
                    " glyphs but the bitmaps table " + std::to_string(bitmaps.offsets.size()));
  }
  std::vector<FontGlyph> glyphs;
  for (const auto& [code, index] : glyph_of_code) {
    if (index >= metrics.size()) {
      throw FileError("code " + hex(code, 4) + " refers to glyph " + std::to_string(index) +
                      " of only " + std::to_string(metrics.size()));
    }
    glyphs.push_back({code, place_in_cell(metrics[index], bitmaps, index, bounds, width, code)});
  }
  if (glyphs.empty()) throw FileError("the font has no glyphs");
  return glyphs;
}

// ---------------------------------------------------------------------------------------------
// Font codes to Unicode through CP932

class Cp932Decoder {
 public:
  Cp932Decoder() : handle_(iconv_open("UTF-32LE", "CP932")) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error("iconv cannot convert from CP932 to UTF-32LE on this system");
    }
  }
  ~Cp932Decoder() { iconv_close(handle_); }
  Cp932Decoder(const Cp932Decoder&) = delete;
  Cp932Decoder& operator=(const Cp932Decoder&) = delete;

  // The code point of one Shift-JIS character, or nothing when CP932 has none for it.
  std::optional<char32_t> decode(std::span<const std::uint8_t> sjis) const {
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    std::array<char, 4> in{};
    std::copy(sjis.begin(), sjis.end(), in.begin());
    std::array<unsigned char, 8> out{};
    char* in_pointer = in.data();
    char* out_pointer = reinterpret_cast<char*>(out.data());
    std::size_t in_left = sjis.size();
    std::size_t out_left = out.size();
    if (iconv(handle_, &in_pointer, &in_left, &out_pointer, &out_left) ==
        static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    if (in_left != 0 || out.size() - out_left != 4) return std::nullopt;
    const char32_t code_point = static_cast<char32_t>(out[0] | (out[1] << 8) | (out[2] << 16)) |
                                (static_cast<char32_t>(out[3]) << 24);
    if (code_point == U'\uFFFD') return std::nullopt;
    return code_point;
  }

 private:
  iconv_t handle_;
};

// Shift-JIS bytes of a JIS X 0208 code (both bytes 0x21-0x7E).
std::array<std::uint8_t, 2> jis_to_sjis(unsigned jis) {
  const unsigned row = jis >> 8;
  const unsigned cell = jis & 0xFFu;
  const unsigned lead = ((row + 1) >> 1) + (row <= 0x5E ? 0x70u : 0xB0u);
  unsigned trail = 0;
  if ((row & 1u) != 0) {
    trail = cell + (cell >= 0x60 ? 0x20u : 0x1Fu);
  } else {
    trail = cell + 0x7Eu;
  }
  return {static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)};
}

bool is_jis_x0208_code(unsigned code) {
  const unsigned row = code >> 8;
  const unsigned cell = code & 0xFFu;
  return row >= 0x21 && row <= 0x7E && cell >= 0x21 && cell <= 0x7E;
}

bool is_jis_x0201_code(unsigned code) {
  return (code >= 0x20 && code <= 0x7E) || (code >= 0xA1 && code <= 0xDF);
}

struct Mapping {
  std::map<char32_t, CellGlyph> glyphs;
  int outside = 0;     // font codes outside the JIS X 0208 / JIS X 0201 character ranges
  int unmapped = 0;    // font codes CP932 has no character for
  int duplicates = 0;  // font codes whose code point another glyph already took
};

// Adds a font's glyphs under their CP932 code points. The first glyph for a code point stays;
// passing the half-width font first makes it win for ASCII and half-width katakana.
void add_font(Mapping& mapping, const std::vector<FontGlyph>& glyphs, CellWidth width,
              const Cp932Decoder& decoder) {
  for (const FontGlyph& font_glyph : glyphs) {
    std::optional<char32_t> code_point;
    if (width == CellWidth::full && is_jis_x0208_code(font_glyph.code)) {
      code_point = decoder.decode(jis_to_sjis(font_glyph.code));
    } else if (width == CellWidth::half && is_jis_x0201_code(font_glyph.code)) {
      const std::array<std::uint8_t, 1> byte{static_cast<std::uint8_t>(font_glyph.code)};
      code_point = decoder.decode(byte);
    } else {
      ++mapping.outside;
      continue;
    }
    if (!code_point) {
      ++mapping.unmapped;
      continue;
    }
    if (!mapping.glyphs.emplace(*code_point, font_glyph.glyph).second) ++mapping.duplicates;
  }
}

// ---------------------------------------------------------------------------------------------
// The user-defined characters

using GlyphPicture = std::array<std::string_view, cell_rows>;

// Superscript two (user-defined character 0xEB9F): a small "2" raised into the upper half of the
// cell, drawn like the font's own digits with one-pixel strokes, a round shoulder, a straight
// diagonal and a flat foot.
constexpr GlyphPicture superscript_two_picture = {
    "................",  //
    "......####......",  //
    ".....#....#.....",  //
    ".....#....#.....",  //
    ".........#......",  //
    "........#.......",  //
    ".......#........",  //
    "......#.........",  //
    ".....######.....",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
    "................",  //
};

// Registration button (user-defined character 0xEBAA): a rounded push button with a filled
// diamond on its face and a heavier lower-right edge, so it reads as "press here".
constexpr GlyphPicture registration_button_picture = {
    "................",  //
    "..###########...",  //
    ".#...........#..",  //
    "#......#......#.",  //
    "#.....###.....##",  //
    "#....#####....##",  //
    "#...#######...##",  //
    "#..#########..##",  //
    "#...#######...##",  //
    "#....#####....##",  //
    "#.....###.....##",  //
    "#......#......##",  //
    ".#...........###",  //
    "..#############.",  //
    "...###########..",  //
    "................",  //
};

CellGlyph picture_to_glyph(const GlyphPicture& picture, const char* name) {
  CellGlyph glyph{CellWidth::full, std::vector<std::uint8_t>(cell_rows * 2, 0)};
  for (int y = 0; y < cell_rows; ++y) {
    const std::string_view row = picture[static_cast<std::size_t>(y)];
    if (row.size() != 16 || row.find_first_not_of("#.") != std::string_view::npos) {
      throw std::runtime_error(std::string("the picture of the ") + name + " has a bad row " +
                               std::to_string(y) + " (want 16 of '#' or '.')");
    }
    for (int x = 0; x < 16; ++x) {
      if (row[static_cast<std::size_t>(x)] != '#') continue;
      std::uint8_t& byte = glyph.bits[static_cast<std::size_t>(y * 2 + x / 8)];
      byte = static_cast<std::uint8_t>(byte | (0x80u >> (x % 8)));
    }
  }
  return glyph;
}

// The drawn characters replace whatever a font might give at the same code point.
void add_user_defined(Mapping& mapping) {
  mapping.glyphs.insert_or_assign(U'\u00B2',
                                  picture_to_glyph(superscript_two_picture, "superscript two"));
  mapping.glyphs.insert_or_assign(
      U'\uE0AA', picture_to_glyph(registration_button_picture, "registration button"));
}

// ---------------------------------------------------------------------------------------------
// Output

struct TableSize {
  std::size_t glyphs;
  std::size_t bitmap_bytes;
  std::size_t index_bytes;
};

TableSize table_size(const Mapping& mapping) {
  TableSize size{mapping.glyphs.size(), 0, 0};
  for (const auto& entry : mapping.glyphs) size.bitmap_bytes += entry.second.bits.size();
  size.index_bytes = size.glyphs * (sizeof(char32_t) + sizeof(std::uint8_t));
  return size;
}

std::string generated_source(const Mapping& mapping, const std::string& full_font,
                             const std::string& half_font) {
  const TableSize size = table_size(mapping);
  std::string out;
  out += "// Glyph table of the text layer, generated by tools/fontgen from\n";
  out += "// " + std::filesystem::path(full_font).filename().string() + " and " +
         std::filesystem::path(half_font).filename().string() + ". Do not edit.\n\n";
  out += "#include \"glyph_table.hpp\"\n\n";
  out += "namespace platform::glyph_table {\nnamespace {\n\n";
  out += "constexpr std::size_t count = " + std::to_string(size.glyphs) + ";\n\n";
  out += "constexpr char32_t code_point_list[count] = {\n";
  int in_line = 0;
  for (const auto& entry : mapping.glyphs) {
    out += (in_line == 0 ? "    " : " ");
    out += "0x" + hex(static_cast<unsigned>(entry.first), 4) + ",";
    if (++in_line == 10) {
      out += "\n";
      in_line = 0;
    }
  }
  if (in_line != 0) out += "\n";
  out += "};\n\n";
  out += "constexpr std::uint8_t column_list[count] = {\n";
  in_line = 0;
  for (const auto& entry : mapping.glyphs) {
    out += (in_line == 0 ? "    " : " ");
    out += std::to_string(static_cast<int>(entry.second.width)) + ",";
    if (++in_line == 32) {
      out += "\n";
      in_line = 0;
    }
  }
  if (in_line != 0) out += "\n";
  out += "};\n\n";
  out += "constexpr std::uint8_t bitmap_blob[" + std::to_string(size.bitmap_bytes) + "] = {\n";
  for (const auto& [code_point, glyph] : mapping.glyphs) {
    out += "    // U+" + hex(static_cast<unsigned>(code_point), 4) + "\n    ";
    for (std::size_t i = 0; i < glyph.bits.size(); ++i) {
      out += "0x" + hex(glyph.bits[i], 2) + (i + 1 < glyph.bits.size() ? ", " : ",\n");
    }
  }
  out += "};\n\n}  // namespace\n\n";
  out += "Data data() { return {code_point_list, column_list, bitmap_blob}; }\n\n";
  out += "}  // namespace platform::glyph_table\n";
  return out;
}

// Writes through a temporary file so that a failed run leaves no half-written table behind.
void write_file(const std::string& path, const std::string& content) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) throw FileError("the file cannot be created");
    file << content;
    file.close();
    if (!file) throw FileError("the file cannot be written");
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) throw FileError("the file cannot be put in place (" + error.message() + ")");
}

std::vector<FontGlyph> read_font_or_report(const std::string& path, CellWidth width) {
  try {
    return read_font(path, width);
  } catch (const FileError& error) {
    throw std::runtime_error("font " + path + ": " + error.what() +
                             " (the Debian package xfonts-shinonome provides the fonts)");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: fontgen <full-width font.pcf.gz> <half-width font.pcf.gz> <output.cpp>\n";
    return 2;
  }
  const std::string full_font = argv[1];
  const std::string half_font = argv[2];
  const std::string output = argv[3];
  try {
    const std::vector<FontGlyph> full_glyphs = read_font_or_report(full_font, CellWidth::full);
    const std::vector<FontGlyph> half_glyphs = read_font_or_report(half_font, CellWidth::half);
    const Cp932Decoder decoder;
    Mapping mapping;
    add_font(mapping, half_glyphs, CellWidth::half, decoder);
    add_font(mapping, full_glyphs, CellWidth::full, decoder);
    add_user_defined(mapping);
    try {
      write_file(output, generated_source(mapping, full_font, half_font));
    } catch (const FileError& error) {
      throw std::runtime_error("output " + output + ": " + error.what());
    }
    const TableSize size = table_size(mapping);
    std::cout << "fontgen: " << size.glyphs << " glyphs, " << size.bitmap_bytes
              << " bytes of bitmaps + " << size.index_bytes
              << " bytes of index = " << size.bitmap_bytes + size.index_bytes << " bytes ("
              << mapping.outside << " font codes outside the JIS ranges, " << mapping.unmapped
              << " font codes without a CP932 character, " << mapping.duplicates
              << " duplicate code points skipped)\n";
  } catch (const std::exception& error) {
    std::cerr << "fontgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
