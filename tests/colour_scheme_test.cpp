// The two colour schemes as a pupil's eyes see them. The RGB of every role (the current
// function, the three slots, the afterimages, the challenge target, the backgrounds of the two
// forms) is read from headless screenshots; protan, deutan and tritan vision are simulated with
// the matrices of Machado, Oliveira and Fernandes (2009) at full severity, applied to linear RGB;
// and every pair of roles is compared in CIEDE2000. In the clear scheme every pair is at least
// 20 apart for all four kinds of vision; the figures of both schemes are printed. The clear
// scheme also draws each slot's curve in its own dot pattern and names the slots by letter in
// the help texts, while the usual scheme keeps its colours exactly.
#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/colours.hpp"
#include "core/slots.hpp"
#include "session_fixture.hpp"

namespace {

using platform::ColourScheme;

// ---- Colour science ---------------------------------------------------------------------

struct Lab {
  double l = 0;
  double a = 0;
  double b = 0;
};

double to_linear(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double to_encoded(double linear) {
  linear = std::clamp(linear, 0.0, 1.0);
  return linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

using Rgb = std::array<double, 3>;  // 0-1, gamma encoded (sRGB)

Rgb rgb_of(std::uint32_t rgb) {
  return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}

Lab lab_of(const Rgb& rgb) {
  const double r = to_linear(rgb[0]);
  const double g = to_linear(rgb[1]);
  const double b = to_linear(rgb[2]);
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  auto f = [](double t) {
    constexpr double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
  };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double degrees(double radians) {
  return radians * 180 / std::numbers::pi;
}
double radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

// CIEDE2000 (Sharma, Wu and Dalal 2005), kL = kC = kH = 1.
double delta_e_2000(const Lab& one, const Lab& two) {
  const double c1 = std::hypot(one.a, one.b);
  const double c2 = std::hypot(two.a, two.b);
  const double c_mean7 = std::pow((c1 + c2) / 2, 7);
  const double g = 0.5 * (1 - std::sqrt(c_mean7 / (c_mean7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * one.a;
  const double a2 = (1 + g) * two.a;
  const double c1p = std::hypot(a1, one.b);
  const double c2p = std::hypot(a2, two.b);
  auto hue = [](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(one.b, a1);
  const double h2 = hue(two.b, a2);
  const double dl = two.l - one.l;
  const double dc = c2p - c1p;
  double dh = 0;
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double d_big_h = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh / 2));
  const double l_mean = (one.l + two.l) / 2;
  const double c_mean_p = (c1p + c2p) / 2;
  double h_mean = h1 + h2;
  if (c1p * c2p != 0) {
    if (std::fabs(h1 - h2) <= 180) {
      h_mean = (h1 + h2) / 2;
    } else {
      h_mean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
  }
  const double t = 1 - 0.17 * std::cos(radians(h_mean - 30)) +
                   0.24 * std::cos(radians(2 * h_mean)) + 0.32 * std::cos(radians(3 * h_mean + 6)) -
                   0.20 * std::cos(radians(4 * h_mean - 63));
  const double d_theta = 30 * std::exp(-std::pow((h_mean - 275) / 25, 2));
  const double c_mean_p7 = std::pow(c_mean_p, 7);
  const double rc = 2 * std::sqrt(c_mean_p7 / (c_mean_p7 + std::pow(25.0, 7)));
  const double sl =
      1 + 0.015 * (l_mean - 50) * (l_mean - 50) / std::sqrt(20 + (l_mean - 50) * (l_mean - 50));
  const double sc = 1 + 0.045 * c_mean_p;
  const double sh = 1 + 0.015 * c_mean_p * t;
  const double rt = -std::sin(radians(2 * d_theta)) * rc;
  return std::sqrt(std::pow(dl / sl, 2) + std::pow(dc / sc, 2) + std::pow(d_big_h / sh, 2) +
                   rt * (dc / sc) * (d_big_h / sh));
}

enum class Vision { normal, protan, deutan, tritan };
constexpr std::array<Vision, 4> visions = {Vision::normal, Vision::protan, Vision::deutan,
                                           Vision::tritan};
const char* vision_name(Vision v) {
  constexpr const char* names[] = {"normal", "protan", "deutan", "tritan"};
  return names[static_cast<int>(v)];
}

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes 2009, severity 1.0.
const std::map<Vision, Matrix> simulation = {
    {Vision::protan,
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {Vision::deutan,
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {Vision::tritan,
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

Rgb seen_as(const Rgb& rgb, Vision vision) {
  if (vision == Vision::normal) return rgb;
  const Matrix& m = simulation.at(vision);
  const Rgb linear = {to_linear(rgb[0]), to_linear(rgb[1]), to_linear(rgb[2])};
  Rgb out{};
  for (std::size_t i = 0; i < 3; ++i) {
    out[i] = to_encoded(m[i][0] * linear[0] + m[i][1] * linear[1] + m[i][2] * linear[2]);
  }
  return out;
}

double seen_difference(std::uint32_t one, std::uint32_t two, Vision vision) {
  return delta_e_2000(lab_of(seen_as(rgb_of(one), vision)), lab_of(seen_as(rgb_of(two), vision)));
}

// The formula against pairs of Sharma, Wu and Dalal's test data (their table 1).
TEST(ColourScience, CiedeTwoThousandMatchesThePublishedPairs) {
  struct Pair {
    Lab one;
    Lab two;
    double expected;
  };
  const Pair pairs[] = {
      {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
      {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
      {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
      {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
      {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
      {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
  };
  for (const Pair& p : pairs) {
    EXPECT_NEAR(delta_e_2000(p.one, p.two), p.expected, 5e-5);
    EXPECT_NEAR(delta_e_2000(p.two, p.one), p.expected, 5e-5);
  }
}

// ---- The roles on the screen --------------------------------------------------------------

struct Picture {
  unsigned width = 0;
  unsigned height = 0;
  std::vector<png_byte> rgb;
  std::uint32_t at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
  }
};

std::optional<Picture> read_picture(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string data = bytes.str();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, data.data(), data.size()) == 0) return std::nullopt;
  image.format = PNG_FORMAT_RGB;
  Picture out{image.width, image.height, std::vector<png_byte>(PNG_IMAGE_SIZE(image))};
  if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

const char* scheme_option(ColourScheme scheme) {
  return scheme == ColourScheme::clear ? "clear" : "standard";
}

// A session in `scheme` that ends with a screenshot; the screen after it is the one shot.
std::unique_ptr<session::Session> shot_session(const std::string& name, ColourScheme scheme,
                                               const std::string& script) {
  return std::make_unique<session::Session>(
      name + "_" + scheme_option(scheme), script + "move 630 390\nwait 100\nshot roles\n",
      [scheme](app::RunOptions& options, platform::HeadlessHost&) {
        options.colour_scheme = scheme;
      });
}

// The screenshot's RGB of the first graph pixel in colour `colour` with no text over it.
std::optional<std::uint32_t> role_rgb(const session::Session& session, int colour) {
  const auto picture = read_picture(session.out_dir() / "roles.png");
  if (!picture) return std::nullopt;
  const auto& screen = session.screen();
  for (int y = 40; y <= 396; ++y) {
    for (int x = 3; x <= 399; ++x) {
      const platform::TextCell& cell = screen.cell(y / 16 + 1, x / 8 + 1);
      if (cell.character != U' ' || (cell.colour & 8) != 0) continue;
      if (screen.pixel(x, y) == colour) return picture->at(x, y);
    }
  }
  return std::nullopt;
}

constexpr int kinds_of_role = 8;
constexpr const char* role_names[kinds_of_role] = {
    "current function", "green slot",       "light blue slot",     "red slot",
    "afterimage",       "challenge target", "standard background", "vertex background"};

// Three slots (a = 1, 1.5, 2) with afterimages on, the current function stepped on to a = 3.
const std::string slots_script =
    "click 520 342\nwait 500\n"
    "click 440 232\nwait 500\nclick 550 56\nwait 200\n"
    "click 440 248\nwait 500\nclick 550 56\nwait 200\n"
    "click 440 263\nwait 500\nclick 550 56\nwait 200\nclick 550 56\nwait 200\n";

// The screen's RGB of every role in `scheme`, in the order of role_names.
// `test` names the sessions' output folders, so that tests running side by side keep apart.
std::array<std::uint32_t, kinds_of_role> roles_on_screen(ColourScheme scheme,
                                                         const std::string& test) {
  std::array<std::uint32_t, kinds_of_role> rgb{};
  const auto slots = shot_session(test + "_slots", scheme, slots_script);
  const auto vertex = shot_session(test + "_vertex", scheme, "click 460 372\nwait 1000\n");
  const auto target =
      shot_session(test + "_target", scheme, "clock 10:46:07.000\nclick 580 340\nwait 1500\n");
  struct Where {
    const session::Session* session;
    int colour;
  };
  const Where where[kinds_of_role] = {
      {slots.get(), core::colour::yellow},     {slots.get(), core::colour::green},
      {slots.get(), core::colour::light_blue}, {slots.get(), core::colour::red},
      {slots.get(), core::colour::afterimage}, {target.get(), core::colour::red},
      {slots.get(), core::colour::background}, {vertex.get(), core::colour::background},
  };
  EXPECT_EQ(vertex->state().current_form, core::Form::vertex);
  EXPECT_NE(target->state().challenge_prize, 0);
  for (int i = 0; i < kinds_of_role; ++i) {
    const auto found = role_rgb(*where[i].session, where[i].colour);
    EXPECT_TRUE(found) << role_names[i] << " is nowhere on the screen";
    rgb[static_cast<std::size_t>(i)] = found.value_or(0);
  }
  return rgb;
}

// The smallest difference over the pairs of distinct roles for one kind of vision; prints the
// table of every pair. The red slot and the challenge target are the same colour (red) and are
// told apart by the game itself, not by colour: that pair is left out.
double smallest_difference(const std::array<std::uint32_t, kinds_of_role>& rgb, Vision vision,
                           ColourScheme scheme) {
  double smallest = 1e9;
  std::printf("%s scheme, %s vision (CIEDE2000):\n", scheme_option(scheme), vision_name(vision));
  for (int i = 0; i < kinds_of_role; ++i) {
    for (int j = i + 1; j < kinds_of_role; ++j) {
      if (i == 3 && j == 5) continue;
      const double d = seen_difference(rgb[static_cast<std::size_t>(i)],
                                       rgb[static_cast<std::size_t>(j)], vision);
      std::printf("  %-20s %-20s %6.1f\n", role_names[i], role_names[j], d);
      smallest = std::min(smallest, d);
    }
  }
  std::printf("  smallest %.1f\n", smallest);
  return smallest;
}

TEST(ColourSchemes, TheRolesColoursAsTheScreenShowsThem) {
  struct Case {
    ColourScheme scheme;
    std::array<std::uint32_t, kinds_of_role> expected;
  };
  const Case cases[] = {
      {ColourScheme::standard,
       {0xFFFF00, 0x00FF00, 0x00FFFF, 0xFF0000, 0x0000FF, 0xFF0000, 0x000055, 0x770000}},
      {ColourScheme::clear,
       {0xFFE518, 0x3D9883, 0x83FBFF, 0xED280B, 0x1034BC, 0xED280B, 0x000020, 0x480E01}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(scheme_option(c.scheme));
    const auto rgb = roles_on_screen(c.scheme, "role_colours");
    for (int i = 0; i < kinds_of_role; ++i) {
      EXPECT_EQ(rgb[static_cast<std::size_t>(i)], c.expected[static_cast<std::size_t>(i)])
          << role_names[i];
    }
  }
}

TEST(ColourSchemes, TheClearSchemeKeepsEveryPairApartForEveryEye) {
  for (const ColourScheme scheme : {ColourScheme::standard, ColourScheme::clear}) {
    const auto rgb = roles_on_screen(scheme, "role_differences");
    for (const Vision vision : visions) {
      const double smallest = smallest_difference(rgb, vision, scheme);
      if (scheme == ColourScheme::clear) {
        EXPECT_GE(smallest, 20.0) << vision_name(vision) << " vision";
      }
    }
  }
  // The fault the clear scheme mends: the usual yellow and green are one line for protan eyes.
  EXPECT_LT(seen_difference(0xFFFF00, 0x00FF00, Vision::protan), 5.0);
}

// The current function stays a yellow in the clear scheme: CIELAB hue between 80 and 100
// degrees and light.
TEST(ColourSchemes, TheClearCurrentFunctionIsStillYellow) {
  const Lab yellow = lab_of(rgb_of(platform::shown_palette_rgb(ColourScheme::clear, 6, 0xFF0)));
  const double hue = degrees(std::atan2(yellow.b, yellow.a));
  EXPECT_GT(hue, 80);
  EXPECT_LT(hue, 100);
  EXPECT_GT(yellow.l, 85);
}

// Colour numbers other than the roles', and palette entries the program has changed, keep
// their usual RGB in the clear scheme.
TEST(ColourSchemes, OnlyTheRolesColoursChange) {
  for (int entry = 0; entry < 16; ++entry) {
    const auto code = platform::start_palette[static_cast<std::size_t>(entry)];
    const bool role = entry >= 1 && entry <= 6 && entry != 5;
    EXPECT_EQ(platform::shown_palette_rgb(ColourScheme::standard, entry, code),
              platform::palette_rgb(code));
    EXPECT_EQ(platform::shown_palette_rgb(ColourScheme::clear, entry, code) !=
                  platform::palette_rgb(code),
              role)
        << "entry " << entry;
  }
  // Entry 0 as the ceremony's and the explanation's backgrounds, entry 2 changed by a program.
  EXPECT_EQ(platform::shown_palette_rgb(ColourScheme::clear, 0, 0x032),
            platform::palette_rgb(0x032));
  EXPECT_EQ(platform::shown_palette_rgb(ColourScheme::clear, 0, 0x2A3),
            platform::palette_rgb(0x2A3));
  EXPECT_EQ(platform::shown_palette_rgb(ColourScheme::clear, 2, 0x123),
            platform::palette_rgb(0x123));
  for (int hue = 0; hue < 8; ++hue) {
    EXPECT_EQ(platform::shown_text_hue_rgb(ColourScheme::standard, hue),
              platform::text_hue_rgb(hue));
  }
}

// ---- Cues beside colour --------------------------------------------------------------------

// Three horizontal lines registered (c = 2, 4, 6 in green, light blue, red) and the current one
// at c = 8: along each line's pixel row, column x is plotted exactly where the slot's pattern
// has '#' at x mod its length (the curve starts at column 0), solid for the current function;
// the usual scheme draws every slot solid.
TEST(ColourSchemes, EachSlotHasItsOwnDotPatternInTheClearScheme) {
  std::string script = session::clicks("520 56", 2) + "wait 300\n";
  for (const char* register_button : {"440 232", "440 248", "440 263"}) {
    script += session::clicks("550 86", 4) + "wait 300\n" + session::command(register_button);
  }
  script += session::clicks("550 86", 4) + "wait 300\nmove 630 390\n";
  for (const ColourScheme scheme : {ColourScheme::standard, ColourScheme::clear}) {
    SCOPED_TRACE(scheme_option(scheme));
    session::Session s(std::string("slot_patterns_") + scheme_option(scheme), script,
                       [scheme](app::RunOptions& options, platform::HeadlessHost&) {
                         options.colour_scheme = scheme;
                       });
    ASSERT_EQ(s.state().current_fn.c_or_q, 8.0f);
    struct Line {
      int row;
      int colour;
      std::string_view pattern;
    };
    const Line lines[] = {
        {160, core::colour::green, core::slot_table[0].clear_pattern},
        {120, core::colour::light_blue, core::slot_table[1].clear_pattern},
        {80, core::colour::red, core::slot_table[2].clear_pattern},
        {40, core::colour::yellow, "#"},
    };
    for (const Line& line : lines) {
      const std::string_view pattern = scheme == ColourScheme::clear ? line.pattern : "#";
      int plotted = 0;
      for (int x = 3; x <= 398; ++x) {
        if (x >= 190 && x <= 210) continue;  // the y axis and its labels
        const bool expected = pattern[static_cast<std::size_t>(x) % pattern.size()] == '#';
        const int shown = s.screen().pixel(x, line.row);
        EXPECT_EQ(shown == line.colour, expected) << "row " << line.row << " column " << x;
        if (!expected) {
          EXPECT_EQ(shown, core::colour::background) << "column " << x;
        }
        plotted += shown == line.colour ? 1 : 0;
      }
      EXPECT_GT(plotted, 0);
    }
  }
}

// The help text of a registration button names the slot by its letter in the clear scheme, in
// the slot's colour as well; the usual scheme keeps its mark.
TEST(ColourSchemes, TheHelpTextsNameTheSlotsByLetterInTheClearScheme) {
  struct Case {
    ColourScheme scheme;
    texts::Language language;
    const char* position;
    std::string_view mark;
    int colour;
  };
  const Case cases[] = {
      {ColourScheme::clear, texts::Language::english, "440 232", "Ｇ", core::colour::green},
      {ColourScheme::clear, texts::Language::english, "440 248", "Ｂ", core::colour::light_blue},
      {ColourScheme::clear, texts::Language::english, "440 263", "Ｒ", core::colour::red},
      {ColourScheme::standard, texts::Language::english, "440 232", "■", core::colour::green},
      {ColourScheme::clear, texts::Language::japanese, "440 232", "緑色", core::colour::green},
      // 移動's help names the slot that keeps the old function.
      {ColourScheme::clear, texts::Language::english, "460 342", "Ｇ", core::colour::green},
      {ColourScheme::standard, texts::Language::english, "460 342", "■", core::colour::green},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(scheme_option(c.scheme)) + " " + c.position);
    session::Session s(std::string("slot_letters_") + scheme_option(c.scheme),
                       std::string("move ") + c.position + "\nwait 300\n",
                       [&c](app::RunOptions& options, platform::HeadlessHost&) {
                         options.colour_scheme = c.scheme;
                         options.language = c.language;
                       });
    bool found = false;
    for (int row = 9; row <= 13 && !found; ++row) {
      const std::string line = s.text(row, 52, 28);
      const auto at = line.find(c.mark);
      if (at == std::string::npos) continue;
      found = true;
      // The mark's column: count the cells before it.
      const int column = 52 + platform::text_width(line.substr(0, at));
      EXPECT_EQ(s.screen().cell(row, column).colour & 7, c.colour);
    }
    EXPECT_TRUE(found) << "no " << c.mark << " in the help text";
  }
}

}  // namespace
