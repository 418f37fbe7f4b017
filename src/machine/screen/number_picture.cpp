// Number pictures: prints a single-precision value through a picture string such as "##.#".
#include "machine/screen/number_picture.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "machine/seam/program_end.hpp"
#include "texts/text_encoding.hpp"

namespace platform {
namespace {

// The decimal digits of |value| rounded half away from zero to `decimals` places, as
// integer part and fraction part. Works on the exact binary value of the single: its digits are
// written out far beyond the last one kept, so the rounding below sees the exact value.
void round_decimal(double magnitude, int decimals, std::string& integer_part,
                   std::string& fraction_part) {
  // 39 integer digits, the point and up to 61 decimals fit.
  std::array<char, 128> buffer{};
  const int precision = std::max(60, decimals + 1);
  const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", precision, magnitude);
  if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) {
    run_time_error("cannot format the number " + std::to_string(magnitude));
  }
  const std::string_view digits(buffer.data(), static_cast<std::size_t>(length));
  const std::size_t point = digits.find('.');
  const std::string_view int_digits = digits.substr(0, point);
  const std::string_view frac_digits = digits.substr(point + 1);
  const bool round_up = frac_digits[static_cast<std::size_t>(decimals)] >= '5';
  std::string all;
  all.reserve(int_digits.size() + static_cast<std::size_t>(decimals) + 1);
  all.append(int_digits);
  all.append(frac_digits.substr(0, static_cast<std::size_t>(decimals)));
  if (round_up) {
    int i = static_cast<int>(all.size()) - 1;
    while (i >= 0) {
      if (all[static_cast<std::size_t>(i)] == '9') {
        all[static_cast<std::size_t>(i)] = '0';
        --i;
      } else {
        ++all[static_cast<std::size_t>(i)];
        break;
      }
    }
    if (i < 0) all.insert(all.begin(), '1');
  }
  integer_part = all.substr(0, all.size() - static_cast<std::size_t>(decimals));
  fraction_part = all.substr(all.size() - static_cast<std::size_t>(decimals));
  const std::size_t first = integer_part.find_first_not_of('0');
  integer_part = (first == std::string::npos) ? "0" : integer_part.substr(first);
}

}  // namespace

std::string format_picture(float value, std::string_view picture) {
  // Locate the number field: the run of '#' with at most one '.' among them.
  const std::size_t start = picture.find_first_of("#.");
  if (start == std::string_view::npos) return std::string(picture);
  std::size_t end = start;
  int int_positions = 0;
  int decimals = 0;
  bool seen_point = false;
  while (end < picture.size()) {
    const char c = picture[end];
    if (c == '#') {
      (seen_point ? decimals : int_positions) += 1;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
    ++end;
  }
  if (decimals > max_picture_decimals) {
    run_time_error("number picture \"" + message_excerpt(picture) + "\" has " +
                   std::to_string(decimals) + " decimals; at most " +
                   std::to_string(max_picture_decimals) + " can be printed");
  }

  std::string field;
  if (!std::isfinite(value)) {
    field = std::isnan(value) ? "NaN" : (value < 0 ? "-Inf" : "Inf");
    field = "%" + field;
  } else {
    std::string integer_part;
    std::string fraction_part;
    round_decimal(std::fabs(static_cast<double>(value)), decimals, integer_part, fraction_part);
    const bool is_zero =
        integer_part == "0" && fraction_part.find_first_not_of('0') == std::string::npos;
    const bool negative = value < 0 && !is_zero;
    std::string number = (negative ? "-" : "") + integer_part;
    if (seen_point) number += "." + fraction_part;
    const int width = int_positions + (seen_point ? 1 + decimals : 0);
    if (static_cast<int>(number.size()) > width) {
      field = "%" + number;
    } else {
      field = std::string(static_cast<std::size_t>(width) - number.size(), ' ') + number;
    }
  }
  return std::string(picture.substr(0, start)) + field + std::string(picture.substr(end));
}

}  // namespace platform
