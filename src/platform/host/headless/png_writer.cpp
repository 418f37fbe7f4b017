// PNG output for screenshots and contact sheets.
#include "platform/host/headless/png_writer.hpp"

#include <png.h>

#include <cstdio>
#include <vector>

namespace platform {

// Encodes the picture one row at a time through a single reused RGB buffer; `pixels` must hold
// width * height values, row after row without padding.
std::string write_png(const std::string& path, std::span<const std::uint32_t> pixels, int width,
                      int height) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return "cannot write " + path;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (png == nullptr || info == nullptr) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return "cannot start the PNG encoder for " + path;
  }
  // Built before setjmp, so a jump back from libpng skips no constructor and the error return
  // still frees the buffer.
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  // With no error handler installed, libpng reports a fault in the calls below by jumping back
  // here with a non-zero value.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return "cannot write the PNG data of " + path;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                     static_cast<std::size_t>(x)];
      // PNG wants the bytes in red, green, blue order: 0x00112233 becomes 0x11, 0x22, 0x33.
      row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>((p >> 16) & 0xFF);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>((p >> 8) & 0xFF);
      row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(p & 0xFF);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered bytes may reach the disk only now, so a full disk can first show here.
  if (std::fclose(file) != 0) return "cannot finish writing " + path;
  return {};
}

}  // namespace platform
