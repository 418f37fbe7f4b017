// picsheet: renders every packed picture on the colour it is drawn on into one PNG for review.
//
// Usage: picsheet OUTPUT.png DATA_DIR SCALE SOURCE.txt...
// Each source gives a picture's name, number and background; the pixels come from the packed
// DATA_DIR/NAME.GRA, so the sheet shows what the program will put on the screen: every stored
// value XORed onto the background (0 leaves the background), through the program's palette.
// The pictures are laid out by number, eight to a row, each cell labelled with its number.
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "machine/screen/block.hpp"
#include "picture_source.hpp"

namespace {

// Palette as the program sets it, 12-bit codes 0xGRB.
constexpr std::array<int, 16> palette_codes = {0x005, 0x00F, 0xF00, 0xF0F, 0x0F0, 0x0FF,
                                               0xFF0, 0xFFF, 0xFF0, 0x77F, 0x30C, 0x064,
                                               0x15B, 0x7FF, 0xF96, 0xFF0};

struct Rgb {
  std::uint8_t r, g, b;
};

// Expands a 4-bit colour number to 8-bit RGB. Only the low four bits of `colour` count. Red comes
// from the middle digit of the code and green from the top one; multiplying by 17 spreads 0-15
// evenly over 0-255. Colour 10 has the code 0x30C, so it becomes red 0, green 51, blue 204.
Rgb palette_rgb(int colour) {
  const int code = palette_codes[static_cast<std::size_t>(colour & 0x0F)];
  const auto level = [](int n) { return static_cast<std::uint8_t>(17 * n); };
  return Rgb{level((code >> 4) & 0xF), level((code >> 8) & 0xF), level(code & 0xF)};
}

// 3 x 5 digits for the cell labels, one row of three bits per entry, top row first.
constexpr std::array<std::array<std::uint8_t, 5>, 10> digit_rows = {{
    {7, 5, 5, 5, 7},
    {2, 6, 2, 2, 7},
    {7, 1, 7, 4, 7},
    {7, 1, 7, 1, 7},
    {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7},
    {7, 1, 1, 1, 1},
    {7, 5, 7, 5, 7},
    {7, 5, 7, 1, 7},
}};

constexpr int columns = 8;
constexpr int cell_width = 64;
constexpr int cell_height = 72;
constexpr int label_height = 9;

// Pixels are stored row after row, so `pixels` must hold width * height entries before the first
// call of set().
struct Sheet {
  int width;
  int height;
  std::vector<Rgb> pixels;

  // Clips at the edges of the sheet, not at those of a cell; a point outside is dropped silently.
  void set(int x, int y, Rgb colour) {
    if (x >= 0 && y >= 0 && x < width && y < height) {
      pixels[static_cast<std::size_t>(y * width + x)] = colour;
    }
  }
};

// Digits advance by 4 pixels, 3 for the shape and 1 as a gap. The number must not be negative,
// because a '-' has no row in the digit table; parse_source only lets 0-38 through.
void draw_number(Sheet& sheet, int x, int y, int number) {
  const std::string digits = std::to_string(number);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const auto& rows = digit_rows[static_cast<std::size_t>(digits[i] - '0')];
    for (int row = 0; row < 5; ++row) {
      for (int bit = 0; bit < 3; ++bit) {
        // Bit value 4 is the left pixel of a digit row, 1 the right one: a row of 5 sets the outer
        // two.
        if (rows[static_cast<std::size_t>(row)] & (4 >> bit)) {
          sheet.set(x + static_cast<int>(i) * 4 + bit, y + row, Rgb{255, 255, 255});
        }
      }
    }
  }
}

struct Entry {
  picpack::PictureSource source;
  std::vector<std::uint8_t> block;
};

// Returns nothing on success and the message on failure. `entry` may already hold the source when
// the .GRA file fails, so the caller must not use it after a fault.
std::optional<std::string> read_entry(const std::filesystem::path& source_path,
                                      const std::filesystem::path& data_dir, Entry& entry) {
  std::ifstream in(source_path, std::ios::binary);
  if (!in) return "cannot read " + source_path.string();
  std::ostringstream text;
  text << in.rdbuf();
  auto parsed = picpack::parse_source(text.str(), source_path.string());
  if (auto* error = std::get_if<picpack::SourceError>(&parsed)) return error->message;
  entry.source = std::move(std::get<picpack::PictureSource>(parsed));

  const std::filesystem::path gra = data_dir / (entry.source.name + ".GRA");
  std::ifstream file(gra, std::ios::binary);
  if (!file) return "cannot read " + gra.string();
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  // The size test comes first, so that bytes 0, 5 and 6 exist when they are read.
  if (bytes.size() < picpack::memory_image_header_bytes ||
      bytes[0] != picpack::memory_image_marker) {
    return gra.string() + " is not a memory-image file";
  }
  // The length is stored low byte first: 0x42, 0x06 means 1602. Bytes beyond that length are
  // tolerated and left out of the block.
  const std::size_t length =
      static_cast<std::size_t>(bytes[5]) | (static_cast<std::size_t>(bytes[6]) << 8);
  if (bytes.size() < picpack::memory_image_header_bytes + length) {
    return gra.string() + " is shorter than its length field";
  }
  entry.block.assign(
      bytes.begin() + picpack::memory_image_header_bytes,
      bytes.begin() + static_cast<std::ptrdiff_t>(picpack::memory_image_header_bytes + length));
  // The block is checked here because draw_entry takes its width, height and pixels without
  // further tests.
  if (auto fault = platform::check_block(entry.block)) return gra.string() + ": " + *fault;
  return std::nullopt;
}

// The number alone fixes the cell: 11 goes to column 3, row 1, with its corner at (192, 72).
void draw_entry(Sheet& sheet, const Entry& entry) {
  const int cell_x = (entry.source.number % columns) * cell_width;
  const int cell_y = (entry.source.number / columns) * cell_height;
  const Rgb background = palette_rgb(entry.source.background);
  // Stops one pixel short at the sides and the bottom, so the sheet's grey stays visible as a line
  // between cells.
  for (int y = label_height; y < cell_height - 1; ++y) {
    for (int x = 1; x < cell_width - 1; ++x) sheet.set(cell_x + x, cell_y + y, background);
  }
  draw_number(sheet, cell_x + 2, cell_y + 2, entry.source.number);

  // The size comes from the packed block, not from the text source, so a stale .GRA file shows up
  // as it is.
  const int width = platform::block_width(entry.block);
  const int height = platform::block_height(entry.block);
  // Centres the picture in the area below the label: one of 48 x 48 starts 8 pixels from the
  // cell's left and 9 + 7 = 16 from its top.
  const int left = cell_x + (cell_width - width) / 2;
  const int top = cell_y + label_height + (cell_height - label_height - height) / 2;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int stored = platform::block_pixel(entry.block, x, y);
      sheet.set(left + x, top + y, palette_rgb(stored ^ entry.source.background));
    }
  }
}

bool write_png(const std::filesystem::path& path, const Sheet& sheet, int scale) {
  std::FILE* out = std::fopen(path.string().c_str(), "wb");
  if (out == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // setjmp gives 0 on the first pass; an error in a later libpng call jumps back here with another
  // value, so this branch cleans up for those too. The null tests must come first, since
  // png_jmpbuf needs a valid `png`.
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    return false;
  }
  png_init_io(png, out);
  const int width = sheet.width * scale;
  const int height = sheet.height * scale;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division repeats each sheet pixel scale x scale times: at scale 3, output columns
      // 0-2 all read sheet column 0.
      const Rgb c = sheet.pixels[static_cast<std::size_t>((y / scale) * sheet.width + x / scale)];
      row[static_cast<std::size_t>(x) * 3] = c.r;
      row[static_cast<std::size_t>(x) * 3 + 1] = c.g;
      row[static_cast<std::size_t>(x) * 3 + 2] = c.b;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may reach the disk only on closing, so a failure here also counts as a failed
  // write.
  return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: picsheet OUTPUT.png DATA_DIR SCALE SOURCE.txt...\n";
    return 1;
  }
  const std::filesystem::path output = argv[1];
  const std::filesystem::path data_dir = argv[2];
  // atoi yields 0 for text that is not a number, which the clamp turns into scale 1.
  const int scale = std::clamp(std::atoi(argv[3]), 1, 8);

  std::map<int, Entry> entries;
  for (int i = 4; i < argc; ++i) {
    Entry entry;
    if (auto fault = read_entry(argv[i], data_dir, entry)) {
      std::cerr << "picsheet: " << *fault << '\n';
      return 1;
    }
    // Copied out first, because the entry is moved into the map below and the message still needs
    // its number.
    const int number = entry.source.number;
    if (!entries.emplace(number, std::move(entry)).second) {
      std::cerr << "picsheet: two sources have the number " << number << '\n';
      return 1;
    }
  }

  // The map is ordered by number and holds at least one entry, as the argument check demands a
  // source. The highest number sets the rows: 7 needs one, 8 needs two. Numbers without a source
  // leave grey cells.
  const int rows = (entries.rbegin()->first / columns) + 1;
  Sheet sheet{columns * cell_width, rows * cell_height, {}};
  sheet.pixels.assign(static_cast<std::size_t>(sheet.width * sheet.height), Rgb{48, 48, 48});
  for (const auto& [number, entry] : entries) draw_entry(sheet, entry);
  if (!write_png(output, sheet, scale)) {
    std::cerr << "picsheet: cannot write " << output.string() << '\n';
    return 1;
  }
  return 0;
}
