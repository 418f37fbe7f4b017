// The cup ceremony and the graduation certificate.
#include "challenge/ceremony.hpp"

#include <cmath>
#include <string>
#include <string_view>

#include "challenge/challenge.hpp"
#include "core/app.hpp"
#include "core/colours.hpp"
#include "core/result.hpp"
#include "core/screen_frame.hpp"
#include "pictures/pictures.hpp"
#include "texts/text_id.hpp"
#include "tunes/effects.hpp"

namespace challenge {

using pictures::draw_picture;
using pictures::load_picture;
using pictures::put_picture;
namespace {

using platform::LineEnd;
using platform::PutMode;

constexpr int certificate_every = 7;
constexpr int first_show_picture = 21;      // DH32
constexpr int second_show_picture = 22;     // DH232
constexpr int certificate_boy = 37;         // DD332
constexpr int certificate_girl = 36;        // DH332
constexpr int certificate_girl_final = 38;  // DH432
// The line that asks for a click, on the dark ground under the sheet and its border.
constexpr int hold_line_row = 25;
constexpr int hold_line_column = 27;

// One line of the certificate and the music strings handed to the player after it.
struct CertificateLine {
  int row;
  int column;
  texts::TextId text;
  int first_music;
  int last_music;
};

// Two strings of music lead to each line after the heading; the fifteenth follows the last.
constexpr CertificateLine certificate_lines[] = {
    {3, 32, texts::TextId::certificate_heading, 1, 2},
    {6, 25, texts::TextId::certificate_1, 3, 4},
    {8, 25, texts::TextId::certificate_2, 5, 6},
    {10, 25, texts::TextId::certificate_3, 7, 8},
    {12, 25, texts::TextId::certificate_4, 9, 10},
    {14, 25, texts::TextId::certificate_5, 11, 12},
    {16, 25, texts::TextId::certificate_6, 13, 14},
    {18, 25, texts::TextId::certificate_7, 15, 15},
};

// The nearest whole pixel of a non-negative position.
int to_pixel(float v) {
  return static_cast<int>(std::lround(v));
}

// The show's frame: a ring of colour 7 between two outlines in colour 10 round the screen.
void draw_show_frame(App& app) {
  core::draw_screen_frame(app);
}

// Fifteen rounds of the five scattered pictures, each at a fresh random place; pictures that
// reach outside the frame are clipped.
void scatter_pictures(App& app) {
  for (int round = 0; round < 15; ++round) {
    for (int number = 16; number <= 20; ++number) {
      load_picture(app, number);
      const float r1 = next_random(app.s.random_state);
      const float r2 = next_random(app.s.random_state);
      put_picture(app, to_pixel(r1 * 600.0f), to_pixel(r2 * 360.0f), PutMode::bit_or);
    }
  }
}

// The border of the certificate: the children along the top and bottom edges, the fruit and
// the snacks down the sides.
void draw_certificate_border(App& app) {
  for (int i = 0; i <= 4; ++i) {
    for (int d = 2; d <= 3; ++d) {
      const auto x = static_cast<float>(60 * i + 30 * d + 125);
      draw_picture(app, d, x, 10.0f, 0);
      draw_picture(app, d, x, 360.0f, 0);
    }
  }
  for (int c = 4; c <= 9; ++c) {
    draw_picture(app, c, 160.0f, static_cast<float>(30 * c - 100), 0);
    draw_picture(app, c, 480.0f, static_cast<float>(30 * c + 80), 0);
  }
  for (int d = 23; d <= 28; ++d) {
    draw_picture(app, d, 480.0f, static_cast<float>(30 * d - 670), 0);
    draw_picture(app, d, 160.0f, static_cast<float>(30 * d - 490), 0);
  }
}

// The lines appear as the music plays in the background: handing a string to the player waits
// only while its queue is full, so the music sets the pace.
void write_certificate_text(App& app) {
  auto& screen = app.m.screen;
  for (const CertificateLine& line : certificate_lines) {
    screen.locate(line.row, line.column);
    screen.print(app.m.text(line.text), LineEnd::yes);
    for (int n = line.first_music; n <= line.last_music; ++n) {
      tunes::play_certificate_music(app.m, n);
    }
  }
}

void flash_greeting(App& app, int colour, double pause_seconds) {
  auto& screen = app.m.screen;
  screen.locate(20, 34);
  screen.set_text_colour(colour);
  screen.print(app.m.text(texts::TextId::certificate_congratulation), LineEnd::yes);
  app.m.pause(pause_seconds);
}

// The finished certificate stays until the pupil has seen it and says so with a click of either
// button or a key, as the line under the sheet asks. A button still down from before (the last
// catch, a click during the music) is let go first: only a press made on the finished
// certificate ends it.
void hold_certificate(App& app) {
  auto& m = app.m;
  m.screen.set_text_colour(7);
  m.screen.locate(hold_line_row, hold_line_column);
  m.screen.print(m.text(texts::TextId::certificate_hold), LineEnd::no);
  int row = 0;
  int column = 0;
  int left = 0;
  int right = 0;
  do {
    m.mouse.read_pointer(row, column, left, right);
  } while (left != 0 || right != 0);
  m.keyboard.take_key_hit();
  for (;;) {
    m.mouse.read_pointer(row, column, left, right);
    if (left != 0 || right != 0 || m.keyboard.take_key_hit()) return;
  }
}

}  // namespace

void cup_ceremony(App& app) {
  auto& screen = app.m.screen;
  screen.set_clip(core::whole_screen);
  ++app.s.series_completed;
  if (app.s.series_completed == certificate_every) {
    show_certificate(app);
    return;
  }
  load_picture(app, first_show_picture);
  screen.clear();
  draw_show_frame(app);
  screen.set_clip(core::inside_frame);
  put_picture(app, 320, 200, PutMode::copy);
  app.m.timed_wait(1.0);
  // The scatter continues the generator's sequence without reading the clock.
  scatter_pictures(app);
  app.m.timed_wait(1.0);
  screen.clear();
  load_picture(app, second_show_picture);
  put_picture(app, 320, 200, PutMode::copy);
  tunes::play_certificate_beep(app.m, 1.0f);
  app.m.timed_wait(1.0);
  screen.clear();
}

void show_certificate(App& app) {
  auto& screen = app.m.screen;
  tunes::play_celebration_warble(app.m);
  screen.clear();
  screen.set_palette(0, 0x032);
  screen.fill_box(160, 0, 480, 370, 0);
  screen.fill_box(175, 20, 465, 350, 7);
  screen.set_text_colour(0);
  // Outside a problem the small pictures are XOR-drawn, so the girl can be replaced below.
  app.s.challenge_tries = 0;
  draw_certificate_border(app);
  write_certificate_text(app);

  for (int colour = 7; colour >= 0; --colour) {
    flash_greeting(app, colour, platform::pause_count_5000);
  }
  for (int colour = 1; colour <= 4; ++colour) {
    flash_greeting(app, colour, platform::pause_count_10000);
  }

  draw_picture(app, certificate_boy, 205.0f, 310.0f, 0);
  draw_picture(app, certificate_girl, 415.0f, 310.0f, 0);
  app.m.timed_wait(1.0);
  tunes::play_certificate_beep(app.m, 0.5f);
  draw_picture(app, certificate_girl, 415.0f, 310.0f, 0);
  draw_picture(app, certificate_girl_final, 415.0f, 310.0f, 0);
  app.m.timed_wait(1.0);
  screen.set_text_colour(2);
  screen.locate(21, 34);
  screen.print(app.m.text(texts::TextId::certificate_signature), LineEnd::yes);
  app.s.series_completed = 0;
  // The finished certificate, read out as it stands, with the line that says how to go on.
  std::string said;
  for (const CertificateLine& line : certificate_lines) {
    said += app.m.text(line.text);
    said += ' ';
  }
  said += app.m.text(texts::TextId::certificate_congratulation);
  said += ' ';
  said += app.m.text(texts::TextId::certificate_signature);
  said += ' ';
  said += app.m.text(texts::TextId::certificate_hold);
  core::say_result(app, said);
  hold_certificate(app);
  screen.set_text_colour(7);
}

}  // namespace challenge
