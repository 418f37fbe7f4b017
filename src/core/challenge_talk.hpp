// What the children say while a challenge problem is on screen: the lines of the control side,
// each with its row, colour and text in the standard and the vertex form (fruit or snacks). The
// challenge prints them all; a dialog that covered some of them prints those again.
#pragma once

#include <array>

#include "machine/seam/types.hpp"
#include "texts/text_id.hpp"

struct App;

namespace core {

struct TalkLine {
  int row;
  int colour;
  texts::TextId standard;
  texts::TextId vertex;
  platform::LineEnd end;
};

// All from column 52; the last line goes on with the girl's kiss in red.
inline constexpr int talk_column = 52;
inline constexpr std::array<TalkLine, 7> talk_lines = {{
    {3, 7, texts::TextId::talk_standard_header, texts::TextId::talk_vertex_header,
     platform::LineEnd::yes},
    {10, 2, texts::TextId::talk_10, texts::TextId::talk_10, platform::LineEnd::yes},
    {11, 2, texts::TextId::talk_standard_11, texts::TextId::talk_vertex_11, platform::LineEnd::yes},
    {12, 2, texts::TextId::talk_standard_12, texts::TextId::talk_vertex_12, platform::LineEnd::yes},
    {16, 6, texts::TextId::talk_standard_16, texts::TextId::talk_vertex_16, platform::LineEnd::yes},
    {17, 6, texts::TextId::talk_standard_17, texts::TextId::talk_vertex_17, platform::LineEnd::yes},
    {18, 6, texts::TextId::talk_standard_18, texts::TextId::talk_vertex_18, platform::LineEnd::no},
}};

// Prints the talk lines of rows `first_row` to `last_row` for the current form (the last line
// with the kiss after it), then sets the text colour back to 7.
void print_talk(App& app, int first_row, int last_row);

}  // namespace core
