// The glyphs of the browser page's own texts (its buttons and notices), made at build time so
// that the page draws them with the program's glyphs before the program has loaded, on a device
// without a Japanese font as well.
//
//   wakuwaku_page_glyphs OUT_FILE TEXT_FILE...
//
// Every character of the text files that the fonts have, and every printable ASCII character,
// goes into OUT_FILE as one JavaScript statement:
//   var wakuwakuGlyphs = { codes: [...], columns: '1212...', bits: 'BASE64' };
// codes ascending; columns[i] is the width of glyph i in 8-pixel columns; bits holds every
// glyph's 16 rows one after another (columns bytes a row, the leftmost pixel the top bit).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base64.hpp"
#include "machine/screen/font.hpp"

namespace {

// The code points of a UTF-8 text; a malformed sequence is skipped a byte at a time.
void collect(const std::string& text, std::set<char32_t>& out) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      code = lead & 0x07u;
    } else {
      ++at;
      continue;
    }
    if (at + static_cast<std::size_t>(extra) >= text.size()) break;
    bool good = true;
    for (int i = 1; i <= extra; ++i) {
      const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
      if ((next & 0xC0) != 0x80) {
        good = false;
        break;
      }
      code = (code << 6) | (next & 0x3Fu);
    }
    if (!good) {
      ++at;
      continue;
    }
    at += static_cast<std::size_t>(extra) + 1;
    if (code >= 0x20) out.insert(code);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: wakuwaku_page_glyphs OUT_FILE TEXT_FILE...\n");
    return 2;
  }
  std::set<char32_t> wanted;
  for (char32_t c = 0x20; c < 0x7F; ++c) wanted.insert(c);
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "wakuwaku_page_glyphs: cannot read %s\n", argv[i]);
      return 1;
    }
    collect(std::string(std::istreambuf_iterator<char>(in), {}), wanted);
  }
  std::string codes;
  std::string columns;
  std::vector<std::uint8_t> bits;
  for (const char32_t code : wanted) {
    const platform::Glyph* glyph = platform::find_glyph(code);
    if (glyph == nullptr) continue;
    if (!codes.empty()) codes += ',';
    codes += std::to_string(static_cast<std::uint32_t>(code));
    columns += static_cast<char>('0' + glyph->columns);
    for (const std::uint8_t byte : platform::glyph_bytes(*glyph)) bits.push_back(byte);
  }
  const std::string out_path = argv[1];
  const std::string part = out_path + ".part";
  {
    std::ofstream out(part, std::ios::binary);
    out << "var wakuwakuGlyphs = { codes: [" << codes << "], columns: '" << columns << "', bits: '"
        << tools::base64(bits) << "' };\n";
    if (!out.flush()) {
      std::fprintf(stderr, "wakuwaku_page_glyphs: cannot write %s\n", part.c_str());
      return 1;
    }
  }
  if (std::rename(part.c_str(), out_path.c_str()) != 0) {
    std::fprintf(stderr, "wakuwaku_page_glyphs: cannot write %s\n", out_path.c_str());
    return 1;
  }
  return 0;
}
