// icongen: renders the program's icon from its text sources into a PNG of one size.
//
// Usage: icongen OUTPUT.png SIZE SOURCE.txt...
// A source is drawn like the pictures: comment lines starting with '#', a `size: N` header, a
// blank line, then N rows of N characters, '.' transparent and 0-9, A-F (a-f) the program's
// colour numbers 0-15. The icon of SIZE pixels is the largest source whose size divides SIZE,
// enlarged by whole pixels, so every size stays sharp.
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The program's palette, 12-bit codes 0xGRB.
constexpr std::array<int, 16> palette_codes = {0x005, 0x00F, 0xF00, 0xF0F, 0x0F0, 0x0FF,
                                               0xFF0, 0xFFF, 0xFF0, 0x77F, 0x30C, 0x064,
                                               0x15B, 0x7FF, 0xF96, 0xFF0};

struct Source {
  std::string file;
  int size = 0;
  std::vector<std::optional<int>> pixels;  // row after row, empty for transparent
};

int colour_number(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Reads one source; prints what is wrong and gives nullopt on a malformed one.
std::optional<Source> read_source(const std::string& file) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "icongen: cannot read %s\n", file.c_str());
    return std::nullopt;
  }
  Source s;
  s.file = file;
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "icongen: %s line %d: %s\n", file.c_str(), number, why.c_str());
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line[0] == '#') continue;
    if (line.empty()) break;
    if (line.rfind("size: ", 0) != 0) return fail("expected `size: N`");
    s.size = std::atoi(line.c_str() + 6);
    if (s.size < 1 || s.size > 512) return fail("size must be 1-512");
  }
  if (s.size == 0) return fail("no `size: N` header");
  while (static_cast<int>(s.pixels.size()) < s.size * s.size && std::getline(in, line)) {
    ++number;
    if (static_cast<int>(line.size()) != s.size) return fail("row length differs from the size");
    for (char c : line) {
      if (c == '.') {
        s.pixels.emplace_back();
      } else if (const int n = colour_number(c); n >= 0) {
        s.pixels.emplace_back(n);
      } else {
        return fail(std::string("unknown character '") + c + "'");
      }
    }
  }
  if (static_cast<int>(s.pixels.size()) != s.size * s.size) return fail("too few rows");
  return s;
}

bool write_rgba_png(const std::string& path, const std::vector<std::uint8_t>& rgba, int size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  const auto side = static_cast<png_uint_32>(size);
  png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < size; ++y) {
    png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * side * 4);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(file) == 0;
}

// The icon as a C++ source of the window's icon (hosts/window/window_icon.hpp).
bool write_icon_source(const std::string& path, const std::vector<std::uint8_t>& rgba, int size) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  std::fprintf(file,
               "// Written by icongen from assets/icon/: the window's icon, %d x %d RGBA.\n"
               "#include \"hosts/window/window_icon.hpp\"\n\n"
               "namespace platform {\n\nnamespace {\nconstexpr std::uint8_t pixels[] = {",
               size, size);
  for (std::size_t i = 0; i < rgba.size(); ++i) {
    std::fprintf(file, "%s%u,", i % 16 == 0 ? "\n    " : " ", static_cast<unsigned>(rgba[i]));
  }
  std::fprintf(file,
               "\n};\n}  // namespace\n\nWindowIcon window_icon() {\n  return {pixels, %d};\n}\n\n"
               "}  // namespace platform\n",
               size);
  return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // --maskable: the picture at half the size, in the middle of an opaque black square, so that
  // it stays whole inside the circle (80 % of the side) that a maskable icon may be cut to.
  const bool maskable = argc > 1 && std::string(argv[1]) == "--maskable";
  if (maskable) {
    --argc;
    ++argv;
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: icongen [--maskable] OUTPUT.png|OUTPUT.cpp SIZE SOURCE.txt...\n");
    return 2;
  }
  const std::string output = argv[1];
  const int size = std::atoi(argv[2]);
  if (size < 1 || size > 1024) {
    std::fprintf(stderr, "icongen: size %s must be 1-1024\n", argv[2]);
    return 2;
  }
  const int drawn = maskable ? size / 2 : size;
  std::optional<Source> chosen;
  for (int i = 3; i < argc; ++i) {
    auto source = read_source(argv[i]);
    if (!source) return 1;
    if (drawn % source->size == 0 && (!chosen || source->size > chosen->size)) chosen = source;
  }
  if (!chosen || (maskable && size % 4 != 0)) {
    std::fprintf(stderr, "icongen: no source's size divides %d\n", drawn);
    return 1;
  }
  const int scale = drawn / chosen->size;
  const int margin = (size - drawn) / 2;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) *
                                 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                              static_cast<std::size_t>(x)) *
                             4;
      if (maskable) rgba[at + 3] = 255;  // black ground
      const int px = x - margin;
      const int py = y - margin;
      if (px < 0 || py < 0 || px >= drawn || py >= drawn) continue;
      const auto& pixel =
          chosen->pixels[static_cast<std::size_t>((py / scale) * chosen->size + px / scale)];
      if (!pixel) continue;  // transparent (or the black ground)
      const int code = palette_codes[static_cast<std::size_t>(*pixel)];
      rgba[at] = static_cast<std::uint8_t>(17 * ((code >> 4) & 0xF));
      rgba[at + 1] = static_cast<std::uint8_t>(17 * ((code >> 8) & 0xF));
      rgba[at + 2] = static_cast<std::uint8_t>(17 * (code & 0xF));
      rgba[at + 3] = 255;
    }
  }
  const bool source = output.size() > 4 && output.compare(output.size() - 4, 4, ".cpp") == 0;
  if (!(source ? write_icon_source(output, rgba, size) : write_rgba_png(output, rgba, size))) {
    std::fprintf(stderr, "icongen: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
