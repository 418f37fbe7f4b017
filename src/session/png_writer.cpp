// PNG output for screenshots and contact sheets: encoded in memory, then written whole.
#include "session/png_writer.hpp"

#include <png.h>

#include "machine/files/output_file.hpp"

namespace platform {
namespace {

// Packs pixels into 24-bit PNG data in memory and then hands the finished bytes to the output
// writer. libpng passes each piece it produces to the append callback, which finds its target
// vector through the io pointer set by the encoder. A failed encoding therefore ends before the
// output file is touched.
void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// With a null flush callback libpng would use its default one, which treats the io pointer as a
// FILE.
void no_flush(png_structp) {}

}  // namespace

std::vector<std::uint8_t> encode_png(std::span<const std::uint32_t> pixels, int width, int height,
                                     std::string& error) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    error = "cannot start the PNG encoder";
    return {};
  }
  // Built before setjmp, so that a jump back from libpng does not skip its destructor.
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  // An error in the libpng calls below jumps back here, and setjmp then returns non-zero.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot encode the PNG data";
    return {};
  }
  png_set_write_fn(png, &out, &append_bytes, &no_flush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(x)];
      // The top byte is dropped and red comes first: 0x00123456 is stored as 12 34 56.
      row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>((p >> 16) & 0xFF);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>((p >> 8) & 0xFF);
      row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(p & 0xFF);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string write_png(const std::string& path, std::span<const std::uint32_t> pixels, int width,
                      int height) {
  std::string error;
  const std::vector<std::uint8_t> bytes = encode_png(pixels, width, height, error);
  // A finished PNG holds at least its signature, so no bytes means that encoding failed.
  if (bytes.empty()) return "cannot write " + path + ": " + error;
  return write_output_file(path, bytes);
}

}  // namespace platform
