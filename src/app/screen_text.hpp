// The text layer as words for a pupil who does not see the screen: the text a screen reader's
// braille display gets (the screen's own characters); texts/spoken_text.hpp writes it for the ear.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "texts/catalogue.hpp"
#include "texts/spoken_text.hpp"

namespace platform {
class Screen;
}

namespace app {

// One row of the text layer between two columns (1-80, both included) as characters, a
// double-width character once, trailing spaces removed. The graph's scale labels and axis names
// (while they stand on the screen) and the registration buttons are left out: read as text they
// are noise before anything useful.
std::string mirror_row(
    const platform::Screen& screen, int row, int first_column, int last_column,
    const platform::TextCatalogue& texts = platform::catalogue_of(texts::Language::japanese));

// The screen text for the ear is the texts room's (see texts/spoken_text.hpp).
using texts::spoken_text;
using texts::spoken_words;
using texts::SpokenWords;

}  // namespace app
