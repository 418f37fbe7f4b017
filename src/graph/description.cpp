// The description of the yellow graph; its words come from the text catalogue.
#include "graph/description.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace graph {

using texts::TextId;

// The table is built for all languages on the first call and kept for the program's life. It is
// filled in the order of texts::languages but indexed by the enum's value, so the two orders must
// agree.
const DescriptionWords& description_words(texts::Language language) {
  static const auto words = [] {
    std::array<DescriptionWords, texts::languages.size()> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
      const platform::TextCatalogue& t = platform::catalogue_of(texts::languages[i].language);
      out[i] = {
          .opens_up = t(TextId::describe_opens_up),
          .opens_down = t(TextId::describe_opens_down),
          .line = t(TextId::describe_line),
          .horizontal_line = t(TextId::describe_horizontal_line),
          .the_x_axis = t(TextId::describe_the_x_axis),
          .vertex = t(TextId::describe_vertex),
          .two_crossings = t(TextId::describe_two_crossings),
          .near_crossings = t(TextId::describe_near_crossings),
          .one_touch = t(TextId::describe_one_touch),
          .one_crossing = t(TextId::describe_one_crossing),
          .no_crossing = t(TextId::describe_no_crossing),
          .y_crossing = t(TextId::describe_y_crossing),
          .separator = t(TextId::describe_separator),
          .minus = t(TextId::describe_minus),
      };
    }
    return out;
  }();
  return words[static_cast<std::size_t>(language)];
}

namespace {

// A coefficient as the panel shows it, in tenths: a whole number.
double tenths(float v) {
  // Rounding removes the single-precision error, so later tests against 0 are exact: 0.1f becomes
  // 1, and 0.04 becomes 0 and counts as no coefficient.
  return std::round(static_cast<double>(v) * 10.0);
}

// Values are copied straight to the output and not searched for markers again. A "{" that does not
// begin "{1}" or "{2}" stays as ordinary text.
std::string fill(std::string_view pattern, const std::string& first,
                 const std::string& second = {}) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' &&
        (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
      out += pattern[i + 1] == '1' ? first : second;
      i += 2;
    } else {
      out += pattern[i];
    }
  }
  return out;
}

// The crossings of a parabola with the x axis: centre ± sqrt(spread); `spread_sign` decides
// how many there are (exactly, from the shown coefficients).
std::string crossings(double centre, double spread, double spread_sign,
                      const DescriptionWords& words) {
  // The sign is tested before the root is taken, so std::sqrt gets no negative spread.
  if (spread_sign < 0) return std::string(words.no_crossing);
  if (spread_sign == 0) return fill(words.one_touch, description_number(centre, words.minus));
  const double r = std::sqrt(spread);
  const std::string left = description_number(centre - r, words.minus);
  const std::string right = description_number(centre + r, words.minus);
  // Compares the rounded texts, not the values: centre 1 with r = 0.04 gives 0.96 and 1.04, both
  // said as "1", so the sentence for near crossings names the number once.
  if (left == right) return fill(words.near_crossings, left);
  return fill(words.two_crossings, left, right);
}

}  // namespace

std::string description_number(double value, std::string_view minus) {
  if (!std::isfinite(value)) return "?";
  // Rounds before printing because "%.1f" alone may round a tie down: 0.25 becomes 2.5, then 3,
  // then "0.3", where printf would commonly give "0.2".
  const double rounded = std::round(std::fabs(value) * 10.0) / 10.0;
  char buffer[400];  // room for any double in "%.1f"
  std::snprintf(buffer, sizeof buffer, "%.1f", rounded);
  std::string digits = buffer;
  if (digits.size() >= 2 && digits.compare(digits.size() - 2, 2, ".0") == 0) {
    digits.resize(digits.size() - 2);
  }
  // The sign is added after rounding, so -0.04 has become "0" by now and gets no minus.
  if (value < 0 && digits != "0") return std::string(minus) + digits;
  return digits;
}

// Works in whole tenths throughout, collects the sentences in speaking order and joins them at the
// end. Each formula below must therefore divide out the factors of 10 that its products carry.
std::string describe_graph(const core::Coefficients& fn, core::Form form,
                           const DescriptionWords& words) {
  const double a = tenths(fn.a);
  const double second = tenths(fn.b_or_p);
  const double third = tenths(fn.c_or_q);
  auto number = [&](double v) { return description_number(v, words.minus); };
  std::vector<std::string> sentences;
  // The value at x = 0, in tenths of the shown values.
  double y_at_zero = third / 10.0;

  if (a == 0) {
    // In the vertex form a = 0 leaves y = q, whatever p is.
    const double slope = form == core::Form::standard ? second : 0.0;
    if (slope != 0) {
      sentences.push_back(fill(words.line, number(slope / 10.0)));
      // Both numbers are in tenths, so the quotient needs no scaling: y = 2x - 1 gives 10 / 20 =
      // 0.5.
      sentences.push_back(fill(words.one_crossing, number(-third / slope)));
    } else if (third != 0) {
      sentences.push_back(fill(words.horizontal_line, number(third / 10.0)));
      sentences.push_back(std::string(words.no_crossing));
    } else {
      sentences.push_back(std::string(words.the_x_axis));
    }
  } else {
    sentences.push_back(std::string(a > 0 ? words.opens_up : words.opens_down));
    if (form == core::Form::standard) {
      // x = (−B ± √(B² − 4AC)) / 2A in tenths; the tenths cancel.
      const double b = second;
      const double c = third;
      // Whole numbers make this exact while the products fit a double's 53 bits. For x² - 2x + 1
      // it is 400 - 4 * 10 * 10 = 0, a single touch.
      const double discriminant = b * b - 4 * a * c;
      const double xv = -b / (2 * a);
      // This is c - b² / 4a; b² carries a factor of 100 and a one of 10, which turns the 4 into
      // 40. For x² - 2x - 1 it gives -1 - 400 / 400 = -2.
      const double yv = c / 10.0 - (b * b) / (40 * a);
      sentences.push_back(fill(words.vertex, number(xv), number(yv)));
      // The spread is the square of the distance from the vertex to a crossing. For x² - 2x - 1 it
      // is 800 / 400 = 2, so the crossings are 1 ± 1.414, said as -0.4 and 2.4.
      sentences.push_back(
          crossings(xv, discriminant / (4 * a * a), discriminant == 0 ? 0 : discriminant, words));
    } else {
      // y = a(x − p)² + q: x = p ± √(−q / a).
      const double p = second / 10.0;
      const double q = third;
      // Positive when q and a have opposite signs, which is when the curve meets the axis twice: a
      // = 1 and q = -4 give 40 / 10 = 4, so p ± 2.
      const double spread = -q / a;
      sentences.push_back(fill(words.vertex, number(p), number(q / 10.0)));
      sentences.push_back(crossings(p, spread, q == 0 ? 0 : spread, words));
      // The product of three values in tenths is 1000 times too large, while q alone is 10 times:
      // a = 1, p = 2, q = -4 gives 4000 / 1000 - 4 = 0.
      y_at_zero = a * second * second / 1000.0 + q / 10.0;
    }
  }
  // Said in every case, also for a horizontal line and for the x axis itself, where the value is
  // 0.
  sentences.push_back(fill(words.y_crossing, number(y_at_zero)));

  std::string out;
  for (std::size_t i = 0; i < sentences.size(); ++i) {
    if (i > 0) out += words.separator;
    out += sentences[i];
  }
  return out;
}

}  // namespace graph
