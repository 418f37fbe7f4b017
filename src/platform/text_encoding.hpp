// Character handling of the text layer: UTF-8 decoding and the Shift-JIS column widths.
//
// Program texts are written in UTF-8, but the screen lays them out as the old machine did in
// Shift-JIS: a character that is one byte there (ASCII, half-width katakana) takes one column,
// every other character two. The two user-defined characters (superscript two and the
// registration button) are double-width as well.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Decodes UTF-8; a malformed byte becomes U+FFFD so that nothing is ever read past the text.
std::u32string decode_utf8(std::string_view text);

// Appends the UTF-8 encoding of one code point.
void append_utf8(std::string& out, char32_t code_point);

// Columns a character takes on the text screen (1 or 2).
int shift_jis_columns(char32_t code_point);

// Columns a whole UTF-8 text takes.
int text_width(std::string_view text);

}  // namespace platform
