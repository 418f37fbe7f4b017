// Printing a number through a picture string such as "###.#" or "####.######".
//
// Each '#' is a digit position and '.' the decimal point; the number is rounded to the picture's
// decimals and right-aligned in the positions before the point, a minus sign taking one of them;
// a zero integer part is printed as 0. Characters outside the number field (leading or trailing
// spaces, a trailing comma) are printed as they stand. A number that needs more positions than
// the field has is printed in full after a "%". A value that rounds to zero is printed without a
// minus sign, so the screen never shows "-0.0".
#pragma once

#include <string>
#include <string_view>

namespace platform {

// A picture may have at most this many decimals (a single has about seven significant digits);
// one with more is refused with a run-time error.
inline constexpr int max_picture_decimals = 60;

std::string format_picture(float value, std::string_view picture);

}  // namespace platform
