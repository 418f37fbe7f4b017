// The browser page's start screen, made at build time. The program is started on a host that
// stands where the page stands when it opens (the pointer in the middle of the screen, no button
// held, no key, no sound) and its first frame is written as a small run-length picture. The page
// draws that picture the moment it is read, while the program itself is still being unpacked and
// compiled; the program's own first frame then paints the same pixels over it.
//
//   wakuwaku_first_frame DATA_FOLDER OUT_FILE
//
// OUT_FILE gets one JavaScript object literal with the picture of every language, in base64 by
// the language's code: {"ja": "...", "en": "..."}. The page draws the one of its language.
//
// The picture: one byte with the number of colours (at most 16), three bytes (red, green, blue)
// for each, then the pixels row by row as runs. A run is one byte, the colour's number times 16
// plus the length 1-14; a length of 15 means 15 plus a little-endian base-128 number that
// follows (seven bits a byte, the top bit set on every byte but the last).
//
// The languages' start screens differ only in their words, so every language after the first is
// written as its difference from the first one's: its first byte has the top bit set (128 plus
// the number of colours, at most 15), and a run of the colour number one past its colours leaves
// the first picture's pixels as they are.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/run.hpp"
#include "base64.hpp"
#include "machine/platform.hpp"
#include "machine/seam/host.hpp"
#include "machine/seam/program_end.hpp"
#include "machine/seam/types.hpp"

namespace {

// Where the page's pointer is before the pupil touches it.
constexpr int start_x = platform::screen_width / 2;
constexpr int start_y = platform::screen_height / 2;

class FirstFrameHost : public platform::Host {
 public:
  double now_seconds() override { return now_; }
  double time_of_day_seconds() override { return 12 * 3600.0; }
  void wait_until(double t) override { now_ = std::max(now_, t); }
  std::optional<platform::HostEventKind> next_event() override { return std::nullopt; }
  platform::PointerState read_pointer() override { return {x_, y_, false, false}; }
  void warp_pointer(int x, int y) override {
    x_ = x;
    y_ = y;
  }
  bool wants_frames() const override { return true; }
  // The first frame is all that is wanted: the program ends there.
  void present(std::span<const std::uint32_t> frame) override {
    frame_.assign(frame.begin(), frame.end());
    // Blinking text would make the first frame depend on how soon the page shows it.
    blinks_ = machine_ != nullptr && machine_->screen.has_blinking_text();
    throw platform::ProgramEnd{0, {}};
  }
  void play(const platform::Tone&) override {}
  int tones_pending() override { return 0; }

  void attach(const platform::Platform& machine) { machine_ = &machine; }
  const std::vector<std::uint32_t>& frame() const { return frame_; }
  bool blinks() const { return blinks_; }

 private:
  const platform::Platform* machine_ = nullptr;
  bool blinks_ = false;
  double now_ = 0;
  int x_ = start_x;
  int y_ = start_y;
  std::vector<std::uint32_t> frame_;
};

// The frame as the page's picture, or an empty result with `error` set. With a `base` frame,
// the picture of the difference: the pixels that equal the base's are one run of the colour
// "as the base" (the number one past the colours).
std::vector<std::uint8_t> run_length_picture(const std::vector<std::uint32_t>& frame,
                                             std::string& error,
                                             const std::vector<std::uint32_t>* base = nullptr) {
  const auto same = [&](std::size_t i) { return base != nullptr && (*base)[i] == frame[i]; };
  std::vector<std::uint32_t> colours;
  for (std::size_t i = 0; i < frame.size(); ++i) {
    const std::uint32_t rgb = frame[i];
    if (same(i) || std::find(colours.begin(), colours.end(), rgb) != colours.end()) continue;
    if (colours.size() == (base != nullptr ? 15u : 16u)) {
      error = "the first frame has more than 16 colours";
      return {};
    }
    colours.push_back(rgb);
  }
  std::vector<std::uint8_t> out{
      static_cast<std::uint8_t>(colours.size() | (base != nullptr ? 0x80u : 0u))};
  for (const std::uint32_t rgb : colours) {
    out.push_back(static_cast<std::uint8_t>(rgb >> 16));
    out.push_back(static_cast<std::uint8_t>(rgb >> 8));
    out.push_back(static_cast<std::uint8_t>(rgb));
  }
  // The colour number of a pixel: the base's marker, else its place among the colours.
  const auto colour_of = [&](std::size_t i) {
    if (same(i)) return colours.size();
    return static_cast<std::size_t>(std::find(colours.begin(), colours.end(), frame[i]) -
                                    colours.begin());
  };
  for (std::size_t at = 0; at < frame.size();) {
    const std::size_t colour = colour_of(at);
    std::size_t end = at + 1;
    while (end < frame.size() && colour_of(end) == colour) ++end;
    std::size_t length = end - at;
    if (length < 15) {
      out.push_back(static_cast<std::uint8_t>(colour * 16 + length));
    } else {
      out.push_back(static_cast<std::uint8_t>(colour * 16 + 15));
      length -= 15;
      while (length >= 128) {
        out.push_back(static_cast<std::uint8_t>(0x80 | (length & 0x7f)));
        length >>= 7;
      }
      out.push_back(static_cast<std::uint8_t>(length));
    }
    at = end;
  }
  return out;
}

// The first frame of the program in `language`; empty with `error` set when there is none.
std::vector<std::uint32_t> first_frame(const char* data_folder, texts::Language language,
                                       std::string& error) {
  FirstFrameHost host;
  app::RunOptions options;
  options.data_folders = {data_folder};
  options.language = language;
  options.attach = [&host](platform::Platform& machine) { host.attach(machine); };
  const app::RunResult result = app::run_program(host, options);
  if (!result.message.empty()) {
    error = "the program ended before its first frame: " + result.message;
    return {};
  }
  const std::size_t pixels =
      static_cast<std::size_t>(platform::screen_width) * platform::screen_height;
  if (host.frame().size() != pixels) {
    error = "the program ended without showing a frame";
    return {};
  }
  if (host.blinks()) {
    error = "the first frame has blinking text";
    return {};
  }
  return host.frame();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: wakuwaku_first_frame DATA_FOLDER OUT_FILE\n");
    return 2;
  }
  std::string out = "{";
  std::vector<std::uint32_t> first;
  for (const texts::LanguageInfo& info : texts::languages) {
    std::string error;
    const std::vector<std::uint32_t> frame = first_frame(argv[1], info.language, error);
    std::vector<std::uint8_t> picture;
    if (!frame.empty()) {
      picture = run_length_picture(frame, error, first.empty() ? nullptr : &first);
      if (first.empty()) first = frame;
    }
    if (picture.empty()) {
      std::fprintf(stderr, "wakuwaku_first_frame: %s\n", error.c_str());
      return 1;
    }
    out += (&info == &texts::languages.front() ? "\"" : ", \"") + std::string(info.code()) +
           "\": \"" + tools::base64(picture) + "\"";
  }
  out += "}\n";
  std::ofstream file(argv[2], std::ios::binary);
  file << out;
  file.close();
  if (!file) {
    std::fprintf(stderr, "wakuwaku_first_frame: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
