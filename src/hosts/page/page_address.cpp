// The page's address, read from the page's script.
#include "hosts/page/page_address.hpp"

#include <emscripten.h>

#include <vector>

// clang-format off
// Copies location.search as UTF-8 into `out` and gives its length in bytes, or minus its length
// when `capacity` is too small.
EM_JS(int, web_address_query, (char* out, int capacity), {
  var bytes = new TextEncoder().encode(String(location.search || ''));
  if (bytes.length > capacity) return -bytes.length;
  HEAPU8.set(bytes, out);
  return bytes.length;
});
// clang-format on

namespace platform {

std::string page_address_query() {
  std::vector<char> buffer(4096);
  int length = web_address_query(buffer.data(), static_cast<int>(buffer.size()));
  if (length < 0) {
    buffer.resize(static_cast<std::size_t>(-length));
    length = web_address_query(buffer.data(), static_cast<int>(buffer.size()));
  }
  if (length <= 0) return {};
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

}  // namespace platform
