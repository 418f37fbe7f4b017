// UTF-8 decoding and Shift-JIS widths for the text layer.
#include "platform/text_encoding.hpp"

namespace platform {

// Converts text between UTF-8 bytes and code points and measures it in screen columns. The decoder
// takes the sequence length from the high bits of the lead byte and folds in the continuation
// bytes; damaged input yields U+FFFD instead of an error. Widths are counted on decoded code
// points, so a replacement character takes two columns.
std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      cp = lead & 0x07;
    } else {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Checked before the loop below, so that text[i + k] stays inside the text.
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(U'\uFFFD');  // truncated sequence at the end of the text
      break;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: for E3 81 82, cp goes from 3 to 0xC1 to 0x3042.
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Only the lead byte is passed over, so an ASCII letter that broke the sequence is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// The shortest form is chosen by range: U+00B2 gives 0xC0 | 2 and 0x80 | 0x32, the bytes C2 B2.
void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

int shift_jis_columns(char32_t cp) {
  if (cp >= 0x20 && cp <= 0x7E) return 1;      // ASCII
  if (cp >= 0xFF61 && cp <= 0xFF9F) return 1;  // half-width katakana
  return 2;
}

int text_width(std::string_view text) {
  int width = 0;
  for (char32_t cp : decode_utf8(text)) width += shift_jis_columns(cp);
  return width;
}

}  // namespace platform
