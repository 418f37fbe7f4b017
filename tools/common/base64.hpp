// Base64 (RFC 4648, with padding), for the build tools that put binary data into the browser
// page's JavaScript: the start screen and the page's glyphs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

inline std::string base64(const std::vector<std::uint8_t>& bytes) {
  static constexpr char digits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) |
                            (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0U) |
                            (left > 2 ? std::uint32_t{bytes[i + 2]} : 0U);
    out += digits[(n >> 18) & 63];
    out += digits[(n >> 12) & 63];
    out += left > 1 ? digits[(n >> 6) & 63] : '=';
    out += left > 2 ? digits[n & 63] : '=';
  }
  return out;
}

}  // namespace tools
