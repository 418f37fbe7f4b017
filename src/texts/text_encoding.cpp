// UTF-8 decoding and Shift-JIS widths for the text layer.
#include "texts/text_encoding.hpp"

namespace platform {

// Precondition: `i` is inside the text, since the lead byte is read unchecked. The lead's top bits
// give the number of continuation bytes and the first payload bits. A byte of 0x80 to 0xBF cannot
// start a character and falls to the last branch.
char32_t next_utf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++i;
    return U'\uFFFD';
  }
  // The last byte needed is at `i + extra`, so equality is already too short: E3 81 alone has size
  // 2 and extra 2.
  if (i + static_cast<std::size_t>(extra) >= text.size()) {
    i = text.size();  // truncated sequence at the end of the text
    return U'\uFFFD';
  }
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is decoded afresh: E3 41 42
      // gives U+FFFD, A, B.
      ++i;
      return U'\uFFFD';
    }
    // For E3 81 82, cp goes 0x3, 0xC1, 0x3042.
    cp = (cp << 6) | (next & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string out;
  // A character takes at least one byte, so the byte count is enough room.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) out.push_back(next_utf8(text, i));
  return out;
}

std::string message_excerpt(std::string_view text, std::size_t max_chars) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  std::size_t shown = 0;
  for (std::size_t i = 0; i < text.size();) {
    // Tested only while text remains, so a text of exactly `max_chars` characters gets no dots. An
    // escape counts as one character.
    if (shown == max_chars) {
      out += "...";
      break;
    }
    // The start is kept to tell a malformed byte (one byte consumed) from a genuine U+FFFD, which
    // takes three.
    const std::size_t start = i;
    const char32_t cp = next_utf8(text, i);
    ++shown;
    if (cp == U'\t') {
      out += "\\t";
    } else if (cp == U'\r') {
      out += "\\r";
    } else if (cp == U'\n') {
      out += "\\n";
    } else if (cp == U'\\') {
      // Doubled so that a backslash in the text cannot be mistaken for an escape.
      out += "\\\\";
    } else if (cp < 0x20 || cp == 0x7F ||
               (cp == U'\uFFFD' && i - start == 1 &&
                static_cast<unsigned char>(text[start]) >= 0x80)) {
      // Control characters and bytes that are not UTF-8 as their byte value.
      const auto byte = static_cast<unsigned char>(text[start]);
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 15];
    } else if ((cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029 ||
               (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF) {
      // Other control characters and the invisible ones that reorder or hide text.
      out += "\\u{";
      // Four digits suffice, as this branch goes no higher than 0xFEFF.
      for (int shift = 12; shift >= 0; shift -= 4) out += hex[(cp >> shift) & 15];
      out += '}';
    } else {
      out.append(text.substr(start, i - start));
    }
  }
  return out;
}

// The inverse of next_utf8, for code points up to 0x10FFFF: 0x3042 becomes E3 81 82.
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

// A malformed byte counts two columns, because U+FFFD is not in a narrow range.
int text_width(std::string_view text) {
  int width = 0;
  for (std::size_t i = 0; i < text.size();) width += shift_jis_columns(next_utf8(text, i));
  return width;
}

}  // namespace platform
