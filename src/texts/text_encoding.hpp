// Character handling of the text layer: UTF-8 decoding and the Shift-JIS column widths.
//
// Program texts are written in UTF-8, but the text layer lays them out in Shift-JIS cells: a
// character that is one byte there (ASCII, half-width katakana) takes one column, and so does a
// Latin letter with an accent; every other character two. The two user-defined characters
// (superscript two and the registration button) are double-width as well.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Decodes UTF-8; a malformed byte becomes U+FFFD so that nothing is ever read past the text.
std::u32string decode_utf8(std::string_view text);

// Decodes the character that starts at byte `i` of `text` and moves `i` past it; a malformed
// byte gives U+FFFD and moves on by one byte, a sequence cut off by the end of the text gives
// U+FFFD and moves to the end. The same characters as decode_utf8, without building a string.
char32_t next_utf8(std::string_view text, std::size_t& i);

// A piece of outside text (a script line, a music string) made safe to show in a message on a
// terminal: at most `max_chars` characters, control characters and malformed bytes written as
// escapes (\t, \r, \n, \xNN, \u{NNNN}), a cut marked with "...".
std::string message_excerpt(std::string_view text, std::size_t max_chars = 80);

// Appends the UTF-8 encoding of one code point.
void append_utf8(std::string& out, char32_t code_point);

// Whether a character is a letter of the Latin alphabets beyond ASCII (Portuguese, Spanish,
// Vietnamese: ã, ç, ñ, ơ, ư, ế and the like, and Spanish's ¡ and ¿). None of them is in the
// Japanese fonts except × and ÷, which stay full-width as the Japanese fonts draw them; the others
// come from a font of 8x16 cells and take one column, as ASCII letters do.
inline bool is_narrow_latin(char32_t cp) {
  if (cp == 0xA1 || cp == 0xBF) return true;                       // ¡ ¿
  if (cp >= 0xC0 && cp <= 0x24F) return cp != 0xD7 && cp != 0xF7;  // Latin-1 letters, Extended-A/B
  return cp >= 0x1E00 && cp <= 0x1EFF;                             // Latin Extended Additional
}

// Columns a character takes on the text screen (1 or 2).
inline int shift_jis_columns(char32_t cp) {
  if (cp >= 0x20 && cp <= 0x7E) return 1;      // ASCII
  if (cp >= 0xFF61 && cp <= 0xFF9F) return 1;  // half-width katakana
  if (is_narrow_latin(cp)) return 1;
  return 2;
}

// Columns a whole UTF-8 text takes.
int text_width(std::string_view text);

}  // namespace platform
